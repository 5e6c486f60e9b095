#include "base/runtime/listeners/VolumeListeners.h"

#include "base/core/object/OPtr.h"
#include "base/objects/files/FNPath.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "platform/files/Volumes.h"
#include "platform/tests/support/EventLoopRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/mount.h>

using namespace Quillmark;
namespace fs = std::filesystem;

namespace {

class VolumeRecordingListener : public CmObject {
public:
    int32 handleMessage(FMessage& message) override
    {
        std::string root;
        if (auto* path = static_cast<FNPath*>(message.getObject("kRootPath")))
            path->getNativePath(root);
        heard.push_back(std::string(message.getName()) + " " + root);
        return 1;
    }
    std::vector<std::string> heard;
};

class VolumeListenersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = testing::TempDir() + "volume_listeners_" + std::to_string(::getpid());
        fs::create_directories(m_root + "/block/sdb");
        fs::create_directories(m_root + "/labels");
        std::ofstream(m_root + "/block/sdb/removable") << "1\n";
        writeTable("");
        platform::setVolumeSources(m_root + "/mountinfo", m_root + "/block", m_root + "/labels");
    }
    void TearDown() override
    {
        platform::setVolumeSources("/proc/self/mountinfo", "/sys/block", "/dev/disk/by-label");
        fs::remove_all(m_root);
    }
    void writeTable(const std::string& extra)
    {
        std::ofstream(m_root + "/mountinfo") << "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                             << extra;
    }
    std::string m_root;
};

} // namespace

TEST_F(VolumeListenersTest, RemovableAndOpticalMountsReachEveryListener)
{
    VolumeListeners listeners;
    VolumeRecordingListener first;
    VolumeRecordingListener second;
    EXPECT_FALSE(listeners.isWatching());
    EXPECT_TRUE(listeners.addVolumeListener(&first));
    EXPECT_TRUE(listeners.isWatching());
    EXPECT_TRUE(listeners.addVolumeListener(&second));

    platform::MountChanges changes;
    changes.added = platform::parseMountInfo("30 22 8:17 / /media/usb rw - vfat /dev/sdb1 rw\n"
                                             "31 22 11:0 / /media/cd ro - iso9660 /dev/sr0 ro\n"
                                             "32 22 0:40 / /mnt/share rw - nfs4 server:/s rw\n");
    listeners.mountsChanged(changes);
    // The device is gone by the time it is unmounted: its kind is remembered.
    fs::remove_all(m_root + "/block/sdb");
    platform::MountChanges removal;
    removal.removed = { changes.added[0] };
    listeners.mountsChanged(removal);
    FMessenger::instance()->dispatchMessages();
    std::vector<std::string> expected { "VolMount /media/usb", "VolMount /media/cd", "VolUnmount /media/usb" };
    EXPECT_EQ(first.heard, expected);
    EXPECT_EQ(second.heard, expected);

    EXPECT_FALSE(listeners.broadcastVolumeChange("Other", nullptr));
    EXPECT_TRUE(listeners.removeVolumeListener(&first));
    EXPECT_TRUE(listeners.isWatching());
    EXPECT_TRUE(listeners.removeVolumeListener(&second));
    EXPECT_FALSE(listeners.isWatching());
    EXPECT_FALSE(listeners.removeVolumeListener(&second));
    // A new listener starts a fresh watch.
    EXPECT_TRUE(listeners.addVolumeListener(&first));
    EXPECT_TRUE(listeners.isWatching());
    listeners.removeVolumeListener(&first);
}

TEST_F(VolumeListenersTest, TheWatchDiffsTheTableItReads)
{
    std::vector<platform::MountChanges> seen;
    platform::MountWatch watch([&](const platform::MountChanges& changes) { seen.push_back(changes); });
    watch.check();
    EXPECT_TRUE(seen.empty());
    writeTable("31 22 11:0 / /media/cd ro - iso9660 /dev/sr0 ro\n");
    watch.check();
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_EQ(seen[0].added.size(), 1u);
    EXPECT_EQ(seen[0].added[0].mountPoint, "/media/cd");
    writeTable("");
    watch.check();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].removed.size(), 1u);
}

// The kernel's own table, in a mount namespace of this test program: a mount made there
// wakes the event loop.
TEST(VolumeWatch, TheEventLoopHearsTheKernelsMountTable)
{
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "no mount namespace here";
    std::string point = testing::TempDir() + "watched_mount_" + std::to_string(::getpid());
    fs::create_directories(point);
    std::vector<std::string> added;
    platform::MountWatch watch([&](const platform::MountChanges& changes) {
        for (const platform::MountEntry& entry : changes.added)
            added.push_back(entry.mountPoint);
    });
    ASSERT_EQ(mount("none", point.c_str(), "tmpfs", 0, nullptr), 0);
    TestSupport::runLoopUntil([&] { return !added.empty(); });
    umount(point.c_str());
    fs::remove_all(point);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0], fs::weakly_canonical(point).string());
}
