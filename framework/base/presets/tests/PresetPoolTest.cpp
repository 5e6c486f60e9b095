/*
 * Takes preset pools through saving, loading, merging, sharing and failure on real files in a
 * temporary folder. The number passed to getPresetList picks the kind of a new list: 0 for one in
 * memory, which is saved in the common RAMPresets.xml, 1 for one with its own .pxml file, and 2
 * for a folder list that stores each preset as a file. The helpers fill and expectFilled belong
 * together: one builds a known pool, the other checks what must be left of it after a save and a
 * load. Tests that use FPresetPool::instance() share that pool with the rest of the process and
 * give back the folder lists they open.
 */
#include "base/objects/tests/AttributeTestSupport.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/streams/CmObjectArchive.h"
#include "base/presets/FFilePresetList.h"
#include "base/presets/FPresetList.h"
#include "base/presets/FPresetPool.h"
#include "base/preferences/FDefaultPool.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "platform/tests/support/WaitedFifo.h"
#include "platform/tests/support/WatchedDebugOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace Quillmark;
using Test::TestShape;

namespace {

// Lives outside the fixture because gtest makes a new fixture for each test, while a registered
// callback may outlast it. The test compares with the count taken beforehand, not with 0.
int callbackRuns = 0;

class PresetPoolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = m_temporary.path();
    }

    std::string native(const std::string& relative) const { return m_root + "/" + relative; }
    // The kind defaults to a folder, so a path to a file has to pass kFile. An empty argument
    // gives the temporary root itself.
    OPtr<FNPath> path(const std::string& relative, uint16 kind = FPath::kFolder) const
    {
        String text(native(relative).c_str());
        return adoptRef(new FNPath(text.wideText(), kind));
    }
    // Asks the standard library and not the framework's file system, so the check does not depend
    // on the code under test.
    bool exists(const std::string& relative) const
    {
        return std::filesystem::exists(native(relative));
    }
    // A missing file reads as an empty string, so take the text for a comparison only after a save
    // that is known to have worked.
    std::string read(const std::string& relative) const
    {
        std::ifstream in(native(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void write(const std::string& relative, const std::string& text) const
    {
        // An output stream does not create folders, so the parents are made first. The stream
        // below is a temporary and closes at the end of its statement, so the full text is on disk
        // when the function returns.
        std::filesystem::create_directories(std::filesystem::path(native(relative)).parent_path());
        std::ofstream(native(relative), std::ios::binary) << text;
    }

    TestSupport::TemporaryFolder m_temporary { "qm-presets" };
    std::string m_root;
};

// Gives -1 when there is no object or it has another class. Use it for lists that hold their
// objects in memory: what a folder list returns is adopted by the caller, and this helper would
// not release it.
int64 widthOf(FPresetList& list, int32 index)
{
    auto* shape = static_cast<TestShape*>(list.getPresetObject(index));
    return shape && shape->isA("TestShape") ? shape->width : -1;
}

// A pool with a list in memory holding two presets and a sub-list, an empty list in
// memory, an own-file list with one preset and an empty own-file list.
void fill(FPresetPool& pool)
{
    FPresetList* echo = pool.getPresetList(u"Echo", 0, nullptr);
    // The third argument says whether the preset can be modified, and position -1 appends, so Long
    // becomes index 1 and is the locked one that expectFilled looks for.
    echo->addPreset(new TestShape(1, 1, "short"), u"Short", true, -1);
    echo->addPreset(new TestShape(2, 2, "long"), u"Long", false, -1);
    echo->newSubList(u"Live")->addPreset(new TestShape(3, 3, "hall"), u"Hall", true, -1);
    // This list and Empty have no presets; they are here to show that a save leaves them out.
    pool.getPresetList(u"Unused", 0, nullptr);
    pool.getPresetList(u"Reverb", 1, nullptr)->addPreset(new TestShape(4, 4, "room"), u"Room", true, -1);
    pool.getPresetList(u"Empty", 1, nullptr);
}

void expectFilled(FPresetPool& pool)
{
    // Asked first because getPresetList creates a list that is missing. A fatal failure in this
    // helper ends only the helper, and the calling test goes on.
    ASSERT_TRUE(pool.hasRAMList(u"Echo"));
    FPresetList* echo = pool.getPresetList(u"Echo", 0, nullptr);
    EXPECT_EQ(echo->getKind(), FPresetList::kMemory);
    // Hall sits in the sub-list Live and is not counted here: two presets, not three.
    ASSERT_EQ(echo->countPresets(false), 2);
    EXPECT_EQ(ConstString(echo->getPresetName(1)).compare(ConstString(u"Long"), ConstString::kCaseSensitive), 0);
    EXPECT_EQ(widthOf(*echo, 1), 2);
    EXPECT_FALSE(echo->canModifyPreset(1));
    FPresetList* live = echo->findSubList(u"Live");
    ASSERT_TRUE(live);
    EXPECT_EQ(widthOf(*live, 0), 3);

    // Asks with 0 and still expects kOwnFile, since a list that exists keeps its kind. Had loading
    // missed it, a new list in memory would come back and the next check would fail.
    FPresetList* reverb = pool.getPresetList(u"Reverb", 0, nullptr);
    EXPECT_EQ(reverb->getKind(), FPresetList::kOwnFile);
    EXPECT_EQ(widthOf(*reverb, 0), 4);
    EXPECT_FALSE(pool.hasRAMList(u"Unused"));
    EXPECT_FALSE(pool.hasRAMList(u"Empty"));
}

TEST_F(PresetPoolTest, ListsInMemoryAreFoundByCaseSensitiveIDAndKeepTheirKind)
{
    FPresetPool pool;
    FPresetList* echo = pool.getPresetList(u"Echo", 0, nullptr);
    EXPECT_EQ(pool.getPresetList(u"Echo", 1, nullptr), echo);
    EXPECT_EQ(echo->getKind(), FPresetList::kMemory);
    // The lookup distinguishes case, so this call creates a second list beside Echo.
    EXPECT_NE(pool.getPresetList(u"echo", 0, nullptr), echo);
    EXPECT_EQ(pool.getRAMList(u"Delay", true)->getKind(), FPresetList::kOwnFile);
    // Kind 0 finds a list in memory even if it has its own file; kind 2 asks for folder lists
    // alone.
    EXPECT_TRUE(pool.hasList(u"Delay", 0));
    EXPECT_FALSE(pool.hasList(u"Delay", 2));
    EXPECT_FALSE(pool.hasRAMList(u"ECHO"));
}

TEST_F(PresetPoolTest, FolderListsAreSharedUntilTheLastShareIsGivenBack)
{
    FPresetPool& pool = FPresetPool::instance();
    OPtr<FNPath> base = path("");
    FPresetList* first = pool.getPresetList(u"AttDelay", 2, base);
    // The list is open already, so no base folder is needed. Each call takes a share of its own,
    // even though both return the same pointer, and each share needs its own releaseList.
    FPresetList* second = pool.getPresetList(u"AttDelay", 2, nullptr);
    ASSERT_EQ(first, second);
    EXPECT_EQ(first->getKind(), FPresetList::kFolder);
    EXPECT_TRUE(pool.hasList(u"AttDelay", 2));
    EXPECT_FALSE(pool.hasRAMList(u"AttDelay"));

    // A folder list writes the object into a file and keeps nothing.
    OPtr<TestShape> shape = adoptRef(new TestShape(5, 5, "a"));
    // The list only writes the object out, so the reference stays with the test and the same shape
    // can be stored again in the sub-list.
    EXPECT_GE(first->addPreset(shape, u"Front", true, -1), 0);
    EXPECT_TRUE(exists("Presets/AttDelay/Front.xml"));
    FPresetList* room = first->newSubList(u"Live Room");
    ASSERT_TRUE(room);
    EXPECT_GE(room->addPreset(shape, u"Stage", true, -1), 0);
    second->releaseList();
    first->releaseList();
    EXPECT_FALSE(pool.hasList(u"AttDelay", 2));

    // The pool has forgotten the list, so the folder must be given again and the content comes
    // from disk. The count is 1 for Front; Stage belongs to the sub-list.
    FPresetList* again = pool.getPresetList(u"AttDelay", 2, base);
    EXPECT_EQ(static_cast<FFilePresetList*>(again)->getPresetCount(), 1);
    // A folder list reads the object from its file for the caller, who owns the result, unlike a
    // list in memory, which lends the one it holds.
    OPtr<CmObject> object = adoptRef(again->getPresetObject(0));
    ASSERT_TRUE(object && object->isA("TestShape"));
    EXPECT_EQ(static_cast<TestShape*>(object.get())->width, 5);
    FPresetList* roomAgain = again->findSubList(u"Live Room");
    ASSERT_TRUE(roomAgain);
    OPtr<CmObject> stage = adoptRef(roomAgain->getPresetObject(0));
    EXPECT_TRUE(stage && stage->isA("TestShape"));
    again->releaseList();
}

TEST_F(PresetPoolTest, EveryPoolForgetsAFolderListWhenItsLastShareIsGivenBack)
{
    OPtr<FNPath> base = path("");
    FPresetPool& pool = FPresetPool::instance();
    OPtr<FPresetPool> named(adoptRef(static_cast<FPresetPool*>(CmObject::takeOver(
        ClassFactory::instance()->createObject("FPresetPool")))));
    ASSERT_TRUE(named);

    // The module's pool and its clone; a pool made by name and its clone.
    FPresetList* shared = pool.getPresetList(u"Shared", 2, base);
    FPresetList* own = named->getPresetList(u"Own", 2, base);
    // Cloned after the lists are opened, so that the clones know them too. Cloning takes no share:
    // one releaseList per list is enough below.
    OPtr<FPresetPool> poolClone(adoptRef(static_cast<FPresetPool*>(pool.clone())));
    OPtr<FPresetPool> namedClone(adoptRef(static_cast<FPresetPool*>(named->clone())));
    EXPECT_TRUE(poolClone->hasList(u"Shared", 2));
    EXPECT_TRUE(namedClone->hasList(u"Own", 2));

    shared->releaseList();
    own->releaseList();
    // The release is made on the list and names no pool, so it has to reach each pool that knows
    // the list, whether original or clone.
    for (FPresetPool* each : { &pool, poolClone.get(), named.get(), namedClone.get() }) {
        EXPECT_FALSE(each->hasList(u"Shared", 2));
        EXPECT_FALSE(each->hasList(u"Own", 2));
    }
}

TEST_F(PresetPoolTest, SavedListsLoadIntoAFreshPool)
{
    OPtr<FNPath> folder = path("Presets");
    {
        FPresetPool pool;
        fill(pool);
        EXPECT_TRUE(pool.save(*folder));
    }
    EXPECT_TRUE(exists("Presets/RAMPresets.xml"));
    EXPECT_TRUE(exists("Presets/Reverb.pxml"));
    EXPECT_FALSE(exists("Presets/Empty.pxml"));

    FPresetPool loaded;
    EXPECT_TRUE(loaded.load(*folder));
    expectFilled(loaded);

    // A stored own-file list of an ID that a list in memory has joins that list.
    FPresetPool merged;
    // The pool already has Reverb as a list in memory with Hall. Loading adds the stored Room,
    // which makes two presets, and the list stays in memory although the stored one had its own
    // file.
    merged.getPresetList(u"Reverb", 0, nullptr)->addPreset(new TestShape(6, 6, "hall"), u"Hall", true, -1);
    EXPECT_TRUE(merged.load(*folder));
    FPresetList* reverb = merged.getPresetList(u"Reverb", 1, nullptr);
    EXPECT_EQ(reverb->getKind(), FPresetList::kMemory);
    EXPECT_EQ(reverb->countPresets(false), 2);

    FPresetPool nothing;
    OPtr<FNPath> missing = path("Missing");
    EXPECT_FALSE(nothing.load(*missing));
}

// A stored file that is not a regular file (a FIFO) is not waited on, and one larger than
// the bound is not read; a line names each, the other lists load, and a save leaves both.
TEST_F(PresetPoolTest, StoredFilesThatAreNoRegularFilesOrTooLargeAreNotRead)
{
    OPtr<FNPath> folder = path("Presets");
    {
        FPresetPool pool;
        fill(pool);
        ASSERT_TRUE(pool.save(*folder));
    }
    // The name has to be free before the FIFO can be made under it. The pool was saved first so
    // that Reverb.pxml is there as the list that must still load.
    std::filesystem::remove(native("Presets/RAMPresets.xml"));
    // One byte above the bound: with 33554432 bytes allowed, the file has 33554433 spaces.
    write("Presets/Large.pxml", std::string(size_t(FPresetPool::kMaxFileBytes) + 1, ' '));
    TestSupport::WaitedFifo fifo(native("Presets/RAMPresets.xml"));
    ASSERT_TRUE(fifo.made());
    // Has to exist before the load, whose messages it collects.
    TestSupport::WatchedDebugOutput watch;
    FPresetPool loaded;
    EXPECT_TRUE(loaded.load(*folder));
    EXPECT_FALSE(fifo.end()) << "the load waited on the FIFO";
    const std::string said = watch.take();
    EXPECT_NE(said.find(native("Presets/RAMPresets.xml") + " is not a regular file: it is not read"), std::string::npos)
        << said;
    EXPECT_NE(said.find(native("Presets/Large.pxml") + " is larger than 33554432 bytes: its presets are not read"),
        std::string::npos)
        << said;
    EXPECT_FALSE(loaded.hasRAMList(u"Echo"));
    EXPECT_EQ(widthOf(*loaded.getPresetList(u"Reverb", 1, nullptr), 0), 4);

    // The save writes over neither refused file; the other lists are saved.
    loaded.getPresetList(u"Large", 1, nullptr)->addPreset(new TestShape(5, 5, "new"), u"New", true, -1);
    // Removed so that its presence after the save proves that Reverb was written, even though the
    // save as a whole reports failure because of the refused files.
    std::filesystem::remove(native("Presets/Reverb.pxml"));
    EXPECT_FALSE(loaded.save(*folder));
    EXPECT_TRUE(std::filesystem::is_fifo(native("Presets/RAMPresets.xml")));
    EXPECT_EQ(std::filesystem::file_size(native("Presets/Large.pxml")), uintmax_t(FPresetPool::kMaxFileBytes) + 1);
    EXPECT_TRUE(exists("Presets/Reverb.pxml"));
    const std::string refusals = watch.take();
    for (const char* name : { "Presets/RAMPresets.xml", "Presets/Large.pxml" })
        EXPECT_NE(refusals.find(native(name) + " was refused when it was read: it is not written over"), std::string::npos)
            << refusals;
}

TEST_F(PresetPoolTest, AFailedSaveLeavesThePreviousFilesAndReportsIt)
{
    OPtr<FNPath> folder = path("Presets");
    FPresetPool pool;
    fill(pool);
    ASSERT_TRUE(pool.save(*folder));
    std::string ramFile = read("Presets/RAMPresets.xml");
    std::string listFile = read("Presets/Reverb.pxml");

    // Objects that refuse to store themselves break off both documents part way.
    for (const char16* name : { u"Echo", u"Reverb" }) {
        // Echo goes into the common file and Reverb into its own, so one save meets a failure in
        // each kind of document.
        auto* broken = new TestShape(9, 9, "broken");
        broken->refuse = true;
        pool.getPresetList(name, 0, nullptr)->addPreset(broken, u"Broken", true, 0);
    }
    EXPECT_FALSE(pool.save(*folder));
    EXPECT_EQ(read("Presets/RAMPresets.xml"), ramFile);
    EXPECT_EQ(read("Presets/Reverb.pxml"), listFile);
    // The file under the final name may only be replaced by a complete document, and no partial
    // one may stay behind under the temporary name.
    EXPECT_FALSE(exists("Presets/RAMPresets.xml.tmp"));
    EXPECT_FALSE(exists("Presets/Reverb.pxml.tmp"));

    FPresetPool loaded;
    ASSERT_TRUE(loaded.load(*folder));
    expectFilled(loaded);
}

TEST_F(PresetPoolTest, AnEmptiedOwnFileListLosesItsFileAndFolderListsWriteNothing)
{
    OPtr<FNPath> folder = path("Presets");
    FPresetPool pool;
    FPresetList* reverb = pool.getPresetList(u"Reverb", 1, nullptr);
    reverb->addPreset(new TestShape(4, 4, "room"), u"Room", true, -1);
    ASSERT_TRUE(pool.save(*folder));
    ASSERT_TRUE(exists("Presets/Reverb.pxml"));
    reverb->removePreset(0);
    // An empty list is not written, so the save must also delete the earlier file; otherwise the
    // next load would bring Room back.
    EXPECT_TRUE(pool.save(*folder));
    EXPECT_FALSE(exists("Presets/Reverb.pxml"));

    // A pool of its own: the module's keeps the lists other tests loaded into it.
    FPresetPool folderOnly;
    OPtr<FNPath> other = path("Other");
    FPresetList* folderList = folderOnly.getPresetList(u"Notes", 2, other);
    // Having nothing to write is a success: the save returns true and makes no RAMPresets.xml.
    EXPECT_TRUE(folderOnly.save(*other));
    EXPECT_FALSE(exists("Other/RAMPresets.xml"));
    folderList->releaseList();
}

TEST_F(PresetPoolTest, StartCopiesTheModulePresetsIntoTheDataFolderAndLoadsThem)
{
    OPtr<FNPath> shipped = path("module/Presets");
    {
        FPresetPool pool;
        fill(pool);
        ASSERT_TRUE(pool.save(*shipped));
    }
    OPtr<FNPath> data = path("data/Presets");
    OPtr<FNPath> binary = path("module/Presets2.bin", FPath::kFile);
    int32 before = callbackRuns;
    FPresetPool::addLoadCallback([] { ++callbackRuns; });

    FPresetPool pool;
    // The data folder does not exist yet, so what the pool holds afterwards came from the shipped
    // folder by way of the copy. The binary file is absent as well, which must not disturb the
    // start.
    pool.start(*data, *shipped, *binary);
    EXPECT_TRUE(exists("data/Presets/Reverb.pxml"));
    expectFilled(pool);
    EXPECT_EQ(callbackRuns, before + 1);
}

TEST_F(PresetPoolTest, ADamagedDataFileStillCountsAsRead)
{
    OPtr<FNPath> shipped = path("module/Presets");
    {
        FPresetPool pool;
        fill(pool);
        ASSERT_TRUE(pool.save(*shipped));
    }
    // The text breaks off inside a tag. Since the file exists, the shipped one must not take its
    // place, and Echo stays missing although the module folder has it.
    write("data/Presets/RAMPresets.xml", "<Presets><rootObjects");
    OPtr<FNPath> data = path("data/Presets");
    OPtr<FNPath> binary = path("module/Presets2.bin", FPath::kFile);
    FPresetPool pool;
    pool.start(*data, *shipped, *binary);
    EXPECT_FALSE(pool.hasRAMList(u"Echo"));
}

TEST_F(PresetPoolTest, TheModulePoolLoadsAndSavesWithThePreferences)
{
    // Must be set before applyLoaded, because the module's pool finds its data folder through it.
    // The path below is the place it resolves to.
    setenv("XDG_CONFIG_HOME", native("config").c_str(), 1);
    OPtr<FNPath> data = path("config/quillmark/Presets");
    {
        FPresetPool pool;
        fill(pool);
        ASSERT_TRUE(pool.save(*data));
    }
    FDefaultPool& preferences = FDefaultPool::global();
    preferences.applyLoaded();
    FPresetPool& pool = FPresetPool::instance();
    // This also expects Unused and Empty to be absent, so other tests must not create lists in
    // memory under those IDs in the module's pool.
    expectFilled(pool);

    pool.getPresetList(u"Echo", 0, nullptr)->addPreset(new TestShape(7, 7, "new"), u"New", true, -1);
    // Saving the preferences saves the module's pool with them. A separate pool then reads the
    // folder and finds three presets: Short, Long and New.
    preferences.save(true);
    FPresetPool saved;
    ASSERT_TRUE(saved.load(*data));
    EXPECT_EQ(saved.getPresetList(u"Echo", 0, nullptr)->countPresets(false), 3);
    unsetenv("XDG_CONFIG_HOME");
}

// Writes the older binary file: one container of preset lists.
void writeBinaryFile(FNPath& file, CmObject* list)
{
    FNFileSystem& fileSystem = FNFileSystem::instance();
    FStream* stream = fileSystem.createStream(&file, FFileSystem::kWrite, nullptr);
    ASSERT_TRUE(stream);
    {
        // The inner block ends the archive before the stream it writes to is closed.
        CmObjectArchive archive(stream, true);
        stream->writeInt16(1);
        stream->writeInt32(3);
        // A class the reader does not take is passed over.
        OPtr<CmObject> stranger = adoptRef(new TestShape(1, 1, "not a list"));
        archive.writeObject(stranger);
        archive.writeObject(list);
        archive.writeObject(nullptr);
    }
    fileSystem.closeStream(stream);
}

TEST_F(PresetPoolTest, TheOlderBinaryFileIsDeletedOnlyOnceItsPresetsAreSaved)
{
    OPtr<FNPath> data = path("data/Presets");
    OPtr<FNPath> shipped = path("module/Presets");
    OPtr<FNPath> binary = path("module/Presets2.bin", FPath::kFile);
    OPtr<FPresetList> legacy = adoptRef(new FPresetList(u"Echo"));
    OPtr<FAttributes> state = adoptRef(new FAttributes);
    state->setInt64("gain", 7);
    // The list takes over one reference while state keeps its own, so a second one is needed.
    state->addRef();
    legacy->addPreset(state, u"Loud", true, -1);
    // A preset without an object that cannot be modified does not come across, so the pool ends up
    // with one preset and not two.
    legacy->addPreset(nullptr, u"Fixed", false, -1);
    writeBinaryFile(*binary, legacy);

    {
        FPresetPool pool;
        pool.start(*data, *shipped, *binary);
        FPresetList* echo = pool.getPresetList(u"Echo", 0, nullptr);
        ASSERT_EQ(echo->countPresets(false), 1);
        auto* object = static_cast<FAttributes*>(echo->getPresetObject(0));
        ASSERT_TRUE(object && object->isA("FAttributes"));
        EXPECT_EQ(object->getInt64Value("gain"), 7);
    }
    EXPECT_FALSE(exists("module/Presets2.bin"));
    // A fresh pool shows that the presets are really in the data folder, which is the condition
    // for deleting the binary file.
    FPresetPool reloaded;
    EXPECT_TRUE(reloaded.load(*data));
    EXPECT_TRUE(reloaded.hasRAMList(u"Echo"));

    // A damaged file is kept for another try.
    write("module/Presets2.bin", std::string("\x01\x00\x05\x00\x00\x00", 6));
    // Without the data folder the pool starts as on a first run and has to turn to the binary file
    // again.
    std::filesystem::remove_all(native("data"));
    FPresetPool pool;
    pool.start(*data, *shipped, *binary);
    EXPECT_TRUE(exists("module/Presets2.bin"));
}

} // namespace
