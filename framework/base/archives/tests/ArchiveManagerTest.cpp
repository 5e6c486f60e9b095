/*
 * Exercises the manager that maps names and ids to mounted file systems: counted mounts, lookup
 * without regard to letter case, virtual paths served by their volume, and ejection of idle
 * volumes. TestVolume plays a removable file system with two files, and ListIterator supplies its
 * listing. Tests own the reference from creating a volume and release it at their end, separately
 * from unmounting it.
 */
#include "base/archives/tests/ArchiveTestSupport.h"
#include "base/core/object/FUID.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/files/FPath.h"
#include "base/archives/files/ArchiveEntry.h"
#include "base/archives/files/FArchiveManager.h"
#include "base/objects/files/FFileIterator.h"
#include "base/objects/files/FRemovableFileSystem.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using ArchiveTest::fullText;

namespace {

// Lists fixed entries of a volume's root.
class ListIterator : public FFileIterator {
public:
    explicit ListIterator(std::vector<std::u16string> entries)
        : m_entries(std::move(entries))
    {
    }
    // m_index is one past the entry last handed out, so 0 means next() has not run since the start
    // or a rewind. After the end this still gives the last entry.
    FPath* current() override { return m_index > 0 ? &m_path : nullptr; }
    // Every call refills the same m_path, so a path returned earlier changes with the next
    // successful call; a caller that wants to keep it must copy it.
    FPath* next() override
    {
        if (m_index >= m_entries.size())
            return nullptr;
        m_path.setPath(m_entries[m_index++].c_str(), FPath::kFile);
        return &m_path;
    }
    void rewind() override { m_index = 0; }

private:
    std::vector<std::u16string> m_entries;
    size_t m_index = 0;
    FPath m_path;
};

// A removable volume that holds the files \a.wav and \b.wav and counts its ejections.
class TestVolume : public FRemovableFileSystem {
public:
    // The match is exact and knows nothing of archive roots, so a virtual path is found only if it
    // arrives with its volume part removed, as \a.wav.
    bool exists(FPath* path) override
    {
        std::u16string text = fullText(*path);
        return text == u"\\a.wav" || text == u"\\b.wav";
    }
    // The folder and the flags are ignored; the caller gets a new iterator and has to release it.
    FFileIterator* newIterator(FPath*, int32) override
    {
        return new ListIterator({ u"\\a.wav", u"\\b.wav" });
    }
    void eject() override { ++ejections; }

    int32 ejections = 0;
};

// A fixed id that differs from FUID(), which mount() is expected to refuse.
constexpr FUID kVolumeId { 0x12345678, 0x9ABCDEF0, 0x0FEDCBA9, 0x87654321 };

// The manager is a shared instance. It is given up after each test because a test may end with
// volumes still mounted, as the last one does with Twice and Fixed.
class ArchiveManagerTest : public ::testing::Test {
protected:
    void SetUp() override { m_manager = FArchiveManager::instance(); }
    void TearDown() override { FArchiveManager::releaseInstance(); }

    FArchiveManager* m_manager = nullptr;
};

TEST_F(ArchiveManagerTest, CountsMountsOfOneKey)
{
    auto* volume = new TestVolume;
    // Four 32-bit words make 32 hex digits, plus the terminating zero.
    char8 key[33];
    kVolumeId.toString(key);
    EXPECT_TRUE(m_manager->mount(volume, "archive", kVolumeId));
    // The second mount of the same key adds no new entry but raises the use count to 2.
    EXPECT_TRUE(m_manager->mount(volume, "archive", kVolumeId));
    ArchiveEntry* entry = m_manager->lookup(key);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getUseCount(), 2);
    EXPECT_EQ(entry->getFileSystem(), volume);
    String lower(key);
    EXPECT_EQ(m_manager->lookup(lower.toLower()), entry);

    // Without the last argument set, one unmount takes back one mount: the count falls from 2 to 1
    // and false says the volume is still there.
    EXPECT_FALSE(m_manager->unmount("archive", kVolumeId, false));
    EXPECT_EQ(entry->getUseCount(), 1);
    // The name has to match as well as the id; this call leaves the count at 1, so the next one
    // removes the entry.
    EXPECT_FALSE(m_manager->unmount("other", kVolumeId, false));
    EXPECT_TRUE(m_manager->unmountText("archive", key, false));
    EXPECT_FALSE(m_manager->contains(key));

    EXPECT_TRUE(m_manager->mount(volume, "archive", kVolumeId));
    EXPECT_TRUE(m_manager->mount(volume, "archive", kVolumeId));
    // With the last argument true, both mounts go in a single call.
    EXPECT_TRUE(m_manager->unmount("archive", kVolumeId, true));
    EXPECT_FALSE(m_manager->contains(key));

    // An empty name, an empty id and an empty key text are each refused.
    EXPECT_FALSE(m_manager->mount(volume, "", kVolumeId));
    EXPECT_FALSE(m_manager->mount(volume, "archive", FUID()));
    EXPECT_FALSE(m_manager->mountPath(volume, "archive", ""));
    volume->release();
}

TEST_F(ArchiveManagerTest, ServesTheVolumesOfVirtualPaths)
{
    auto* volume = new TestVolume;
    EXPECT_TRUE(m_manager->mountPath(volume, "archive", "Mixes"));
    EXPECT_TRUE(m_manager->contains("Mixes"));
    // The volume was mounted as Mixes; mixes here and MIXES below must reach it too.
    FPath file(u"archive:\\\\mixes\\a.wav", FPath::kFile);
    EXPECT_EQ(m_manager->getFileSystem(&file), volume);
    EXPECT_TRUE(m_manager->isMounted(&file));
    EXPECT_TRUE(m_manager->isMountedText(u"archive:\\\\MIXES\\a.wav"));
    EXPECT_FALSE(m_manager->isMountedText(u"archive:\\\\Takes\\a.wav"));
    FPath other(u"archive:\\\\Takes\\a.wav", FPath::kFile);
    EXPECT_EQ(m_manager->getFileSystem(&other), nullptr);

    // The native file system hands virtual paths to the volume.
    EXPECT_TRUE(FNFileSystem::instance().exists(&file));
    FPath missing(u"archive:\\\\Mixes\\c.wav", FPath::kFile);
    EXPECT_FALSE(FNFileSystem::instance().exists(&missing));

    FPath root(u"archive:\\\\Mixes\\", FPath::kFolder);
    FFileIterator* iterator = m_manager->newIterator(&root);
    ASSERT_NE(iterator, nullptr);
    std::vector<std::u16string> listed;
    while (FPath* entry = iterator->next())
        listed.push_back(fullText(*entry));
    iterator->release();
    // The iterator yields \a.wav, and the manager puts the archive root in front. The root is
    // spelled in upper case whatever the case used for mounting.
    EXPECT_EQ(listed, (std::vector<std::u16string> { u"archive:\\\\MIXES\\a.wav", u"archive:\\\\MIXES\\b.wav" }));

    CmArray volumes(0, 4);
    // The listed paths are new objects, which the array must own to release them.
    volumes.setOwnership(CmContainer::kOwned);
    m_manager->listVolumes(volumes);
    ASSERT_EQ(volumes.count(), 1);
    EXPECT_EQ(fullText(*static_cast<FPath*>(volumes.at(0))), u"archive:\\\\MIXES");
    // The native file system lists the archive roots as the volumes of kind 64.
    CmArray collected(0, 4);
    collected.setOwnership(CmContainer::kOwned);
    EXPECT_TRUE(FNFileSystem::instance().collectVolumes(collected, FNFileSystem::kVirtualVolume));
    ASSERT_EQ(collected.count(), 1);
    EXPECT_EQ(fullText(*static_cast<FPath*>(collected.at(0))), u"archive:\\\\MIXES");
    FNPath* volumePath = m_manager->getVolumePath("mixes");
    ASSERT_NE(volumePath, nullptr);
    EXPECT_TRUE(volumePath->isFolder());
    // getVolumePath hands its result over to the caller.
    volumePath->release();

    EXPECT_TRUE(m_manager->unmountFileSystem(volume));
    // The first call removed the mount, so there is nothing left for a second one to find.
    EXPECT_FALSE(m_manager->unmountFileSystem(volume));
    // The volume object still lives here; the path fails because its mount is gone.
    EXPECT_FALSE(FNFileSystem::instance().exists(&file));
    volume->release();
}

// Each volume covers one reason to stay: Busy has an open stream, Twice is mounted two times, and
// Fixed is not removable.
TEST_F(ArchiveManagerTest, EjectsOnlyVolumesThatNobodyUses)
{
    auto* busy = new TestVolume;
    auto* twice = new TestVolume;
    auto* fixed = new FFileSystem;
    m_manager->mountPath(busy, "archive", "Busy");
    m_manager->mountPath(twice, "archive", "Twice");
    m_manager->mountPath(twice, "archive", "Twice");
    m_manager->mountPath(fixed, "archive", "Fixed");
    // Counts a stream as open on the volume without opening a file.
    busy->retainStream();

    m_manager->ejectUnused();
    EXPECT_TRUE(m_manager->contains("Busy"));
    EXPECT_TRUE(m_manager->contains("Twice"));
    EXPECT_TRUE(m_manager->contains("Fixed"));
    EXPECT_EQ(busy->ejections + twice->ejections, 0);

    // With its stream gone and a single mount, Busy is now free to be ejected, while Twice still
    // has a use count of 2.
    busy->releaseStream();
    m_manager->ejectUnused();
    EXPECT_FALSE(m_manager->contains("Busy"));
    EXPECT_EQ(busy->ejections, 1);
    EXPECT_TRUE(m_manager->contains("Twice"));
    busy->release();
    twice->release();
    fixed->release();
}

} // namespace
