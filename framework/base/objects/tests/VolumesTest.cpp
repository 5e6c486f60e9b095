/*
 * Checks volume queries against a mount table written by the test instead of the machine's own.
 * The fixture builds the table, the block device folders and the disk labels in a temporary
 * folder, points the platform layer at them, and sets the system paths again afterwards. Its tests
 * then question the shared FNFileSystem by kind mask, path or device. The remaining tests need no
 * fixture: they parse mount text directly, create and resolve links, and launch a script through
 * shellOpen.
 */
#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/IVirtualVolumes.h"
#include "platform/files/Volumes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

using namespace Quillmark;
namespace fs = std::filesystem;

namespace {

// A mount table, block devices and labels of this shape:
//   /            ext4    /dev/sda1  fixed
//   /media/data  vfat    /dev/sdb1  removable, labelled "DATA DISK", disk 8:16
//   /media/cd    iso9660 /dev/sr0   optical, a whole disk, 11:0
//   /mnt/share   nfs4    server:/share
//   /run/user    tmpfs   tmpfs
//   /proc        proc    proc       unknown
class VolumesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        m_root = testing::TempDir() + "volumes_" + std::to_string(::getpid());
        fs::remove_all(m_root);
        fs::create_directories(m_root + "/block/sda");
        fs::create_directories(m_root + "/block/sdb");
        fs::create_directories(m_root + "/block/sr0");
        fs::create_directories(m_root + "/labels");
        std::ofstream(m_root + "/block/sda/removable") << "0\n";
        std::ofstream(m_root + "/block/sdb/removable") << "1\n";
        std::ofstream(m_root + "/block/sdb/dev") << "8:16\n";
        std::ofstream(m_root + "/block/sr0/dev") << "11:0\n";
        // The link points to nothing that exists; its target only has to end in the device name
        // sdb1. The label holds a literal backslash and x20, the escaped form of a blank.
        fs::create_symlink("../../sdb1", m_root + "/labels/DATA\\x20DISK");
        // Only the first line has an optional field, shared:1, before the dash, so the type and
        // the source do not sit in a fixed column.
        std::ofstream(m_root + "/mountinfo")
            << "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
               "30 22 8:17 / /media/data rw,nosuid - vfat /dev/sdb1 rw\n"
               "31 22 11:0 / /media/cd ro - iso9660 /dev/sr0 ro\n"
               "32 22 0:40 / /mnt/share rw - nfs4 server:/share rw\n"
               "33 22 0:41 / /run/user rw - tmpfs tmpfs rw\n"
               "34 22 0:5 / /proc rw - proc proc rw\n";
        platform::setVolumeSources(m_root + "/mountinfo", m_root + "/block", m_root + "/labels");
    }
    void TearDown() override
    {
        // The sources are shared by the whole process, so later tests would otherwise read from
        // the folder removed here.
        platform::setVolumeSources("/proc/self/mountinfo", "/sys/block", "/dev/disk/by-label");
        fs::remove_all(m_root);
    }

    // Joins the native paths in list order, so the expected strings fix the order of the volumes
    // as well as their choice.
    static std::string rootsOf(uint32 mask)
    {
        OPtr<CmLinkedList> list = adoptRef(new CmLinkedList);
        // With ownership the list gives up the references to its paths when it goes, which is why
        // listVolumes below adds one for it.
        list->setOwnership(CmContainer::kOwned);
        EXPECT_TRUE(FNFileSystem::instance().collectVolumes(*list, mask));
        std::string roots;
        for (int32 i = 0; i < list->count(); ++i) {
            std::string text;
            static_cast<FNPath*>(list->at(i))->getNativePath(text);
            roots += (roots.empty() ? "" : " ") + text;
        }
        return roots;
    }

    std::string m_root;
};

OPtr<FNPath> nativePath(const char* text, uint16 kind = FPath::kFile)
{
    OPtr<FNPath> path = adoptRef(new FNPath(kind));
    path->setNativePath(text, kind);
    return path;
}

// Virtual volumes with one root, as the archive manager lists its mounted archives.
class OneVirtualVolume : public IVirtualVolumes {
public:
    FFileSystem* findFileSystem(FPath&, FPath*&) override { return nullptr; }
    void listVolumes(CmContainer& list) override
    {
        OPtr<FNPath> root = nativePath("/virtual/root", FPath::kFolder);
        // The local pointer drops its own reference on return, so the list needs one of its own.
        // It is added only after a successful add; otherwise nobody would release it.
        if (list.add(root))
            root->addRef();
    }
};

} // namespace

TEST_F(VolumesTest, KindMasksSelectVolumes)
{
    EXPECT_EQ(rootsOf(4), "/media/data");
    EXPECT_EQ(rootsOf(2), "/");
    EXPECT_EQ(rootsOf(8 | 32), "/media/cd /mnt/share");
    EXPECT_EQ(rootsOf(16), "/run/user");
    EXPECT_EQ(rootsOf(FNFileSystem::kUnknownVolumesOnly), "/proc");
    // 126 is 2 + 4 + 8 + 16 + 32 + 64. The last bit adds nothing while no virtual volumes are set,
    // and /proc shows up only under the separate mask for unknown volumes.
    EXPECT_EQ(rootsOf(126), "/ /media/data /media/cd /mnt/share /run/user");

    OneVirtualVolume virtualVolumes;
    FNFileSystem::setVirtualVolumes(&virtualVolumes);
    EXPECT_EQ(rootsOf(64), "/virtual/root");
    // Virtual volumes come before the mounted ones, and without bit 64 they are left out.
    EXPECT_EQ(rootsOf(64 | 4), "/virtual/root /media/data");
    EXPECT_EQ(rootsOf(4), "/media/data");
    EXPECT_EQ(rootsOf(FNFileSystem::kUnknownVolumesOnly), "/proc");
    // The object lives on this test's stack, so it must be unset before the test returns.
    FNFileSystem::setVirtualVolumes(nullptr);

    FNFileSystem& files = FNFileSystem::instance();
    EXPECT_EQ(files.getVolumeKind(nativePath("/media/data/mix/a.wav")), 4);
    // "/media/database" begins with the text "/media/data" but is not inside that folder. Mount
    // points must match whole path parts, so the path belongs to "/" and its kind is 2.
    EXPECT_EQ(files.getVolumeKind(nativePath("/media/database")), 2);
    OPtr<FNPath> root = adoptRef(files.getRoot(nativePath("/media/cd/track.wav")));
    ASSERT_TRUE(root);
    std::string text;
    root->getNativePath(text);
    EXPECT_EQ(text, "/media/cd");
}

TEST_F(VolumesTest, NamesFromLabelsOrKinds)
{
    FNFileSystem& files = FNFileSystem::instance();
    String name;
    ASSERT_TRUE(files.getVolumeName(nativePath("/media/data/song.wav"), name));
    // The path leads to /dev/sdb1 and from there to the label link. "DATA\x20DISK" is unescaped,
    // and only its first letter stays a capital.
    EXPECT_TRUE(name == "Data disk");
    ASSERT_TRUE(files.getVolumeName(nativePath("/home/user/file"), name));
    // The device sda1 has no label, so the name comes from the kind of volume. For the tmpfs mount
    // below there is no such name either, and the call fails.
    EXPECT_TRUE(name == "Harddisk");
    ASSERT_TRUE(files.getVolumeName(nativePath("/mnt/share/x"), name));
    EXPECT_TRUE(name == "Network Drive");
    EXPECT_FALSE(files.getVolumeName(nativePath("/run/user/1"), name));
    EXPECT_TRUE(files.isFat32(nativePath("/media/data/a")));
    EXPECT_FALSE(files.isFat32(nativePath("/etc")));
}

TEST_F(VolumesTest, DeviceNumberOfTheWholeDisk)
{
    FNFileSystem& files = FNFileSystem::instance();
    String text(u"unchanged");
    ASSERT_TRUE(files.getVolumeDeviceNumber(nativePath("/media/data/song.wav"), text));
    // The number is major * 256 + minor of the whole disk: 8 * 256 + 16 = 2064. The mount table
    // lists the partition as 8:17, which would give 2065, so the value has to come from the dev
    // file of sdb.
    EXPECT_TRUE(text == "2064"); // 8:16
    ASSERT_TRUE(files.getVolumeDeviceNumber(nativePath("/media/cd/track.wav"), text));
    EXPECT_TRUE(text == "2816"); // 11:0
    // Set again so that the last check can show that none of the three failing calls touched the
    // text.
    text.assign(u"unchanged");
    EXPECT_FALSE(files.getVolumeDeviceNumber(nativePath("/mnt/share/x"), text));
    EXPECT_FALSE(files.getVolumeDeviceNumber(nativePath("/run/user/1"), text));
    EXPECT_FALSE(files.getVolumeDeviceNumber(nativePath("/home/user/file"), text)); // sda: no dev file
    EXPECT_TRUE(text == "unchanged");
}

TEST(Volumes, MountTableChanges)
{
    // The third line does not have the form of a mount entry and is skipped, which leaves two. The
    // parser receives a backslash followed by 040, the octal code of a blank, and turns it into
    // "My Disk".
    std::vector<platform::MountEntry> before = platform::parseMountInfo(
        "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
        "30 22 8:17 / /media/My\\040Disk rw - vfat /dev/sdb1 rw\n"
        "broken line\n");
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before[1].mountPoint, "/media/My Disk");
    std::vector<platform::MountEntry> now = platform::parseMountInfo(
        "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
        "31 22 11:0 / /media/cd ro - iso9660 /dev/sr0 ro\n");
    // The root mount is the same in both tables, so it appears in neither list; only the disk that
    // went and the one that came are reported.
    platform::MountChanges changes = platform::diffMounts(before, now);
    ASSERT_EQ(changes.added.size(), 1u);
    EXPECT_EQ(changes.added[0].mountPoint, "/media/cd");
    ASSERT_EQ(changes.removed.size(), 1u);
    EXPECT_EQ(changes.removed[0].source, "/dev/sdb1");
}

TEST(Volumes, ShellLinksAreSymbolicLinks)
{
    std::string root = testing::TempDir() + "links_" + std::to_string(::getpid());
    fs::remove_all(root);
    fs::create_directories(root);
    std::ofstream(root + "/target.txt") << "x";
    FNFileSystem& files = FNFileSystem::instance();
    OPtr<FNPath> target = nativePath((root + "/target.txt").c_str());
    OPtr<FNPath> link = nativePath((root + "/shortcut").c_str());
    ASSERT_TRUE(files.createShellLink(*target, *link));
    // The second call finds the link of the first already there and must still succeed. The suffix
    // .lnk is added to the given name.
    ASSERT_TRUE(files.createShellLink(*target, *link));
    EXPECT_TRUE(fs::is_symlink(root + "/shortcut.lnk"));

    OPtr<FNPath> resolved = nativePath((root + "/shortcut.LNK").c_str());
    // The link now ends in capitals, so resolving it shows that the case of the suffix does not
    // matter. The path object itself is changed to the target.
    fs::rename(root + "/shortcut.lnk", root + "/shortcut.LNK");
    ASSERT_TRUE(files.resolveShellLink(*resolved));
    std::string text;
    resolved->getNativePath(text);
    EXPECT_EQ(text, root + "/target.txt");
    OPtr<FNPath> notALink = nativePath((root + "/target.url").c_str());
    EXPECT_FALSE(files.resolveShellLink(*notALink));
    fs::remove_all(root);
}

TEST(Volumes, ShellOpenHandsOverExactlyTheTarget)
{
    std::string root = testing::TempDir() + "opener_" + std::to_string(::getpid());
    fs::remove_all(root);
    fs::create_directories(root);
    std::string record = root + "/arguments";
    // The script writes each argument on its own line and then their number. It fills a .tmp file
    // and renames it at the end, so the waiting loop below never sees a half-written record.
    std::ofstream(root + "/xdg-open") << "#!/bin/sh\n"
                                         "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
            + record + ".tmp\"\n"
                       "printf '%s\\n' \"$#\" >> \""
            + record + ".tmp\"\n"
                       "mv \""
            + record + ".tmp\" \"" + record + "\"\n";
    fs::permissions(root + "/xdg-open", fs::perms::owner_all);
    std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The test folder comes first, so its xdg-open is found before an installed one. The old path
    // stays behind it, because the script still needs mv.
    setenv("PATH", (root + ":" + savedPath).c_str(), 1);

    // A shell given this text unquoted would split it at the blanks and run the part in $(...),
    // which creates the file "injected". One unchanged argument and no such file show that the
    // name was passed on as it is.
    std::string awkward = root + "/a file; $(touch " + root + "/injected) 'quoted'.wav";
    std::ofstream(awkward) << "x";
    OPtr<FNPath> target = nativePath(awkward.c_str());
    EXPECT_TRUE(FNFileSystem::instance().shellOpen(*target));
    // The script runs in another process, so its record may appear only after shellOpen has
    // returned. If it never does, the loop ends after ten seconds, both strings stay empty and the
    // checks fail instead of hanging.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(record) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    setenv("PATH", savedPath.c_str(), 1);
    std::ifstream in(record);
    std::string argument;
    std::string count;
    std::getline(in, argument);
    std::getline(in, count);
    EXPECT_EQ(argument, awkward);
    EXPECT_EQ(count, "1");
    EXPECT_FALSE(fs::exists(root + "/injected"));
    fs::remove_all(root);
}
