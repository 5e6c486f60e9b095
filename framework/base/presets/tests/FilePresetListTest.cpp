/*
 * Checks a preset list that lies over a real folder. The cases put preset files into a temporary
 * directory or add them through the list, then compare the list's answers with what is on disk. A
 * list reads its folder only when it is first asked for its contents, so the moment at which a
 * file is written decides whether the list knows of it. The handler for the last share is state of
 * the whole process, so the fixture puts it back after a test.
 */
#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/xml/attributes/FAttributesFile.h"
#include "base/presets/FFilePresetList.h"
#include "base/presets/FPreset.h"
#include "base/presets/FPresetPool.h"
#include "base/objects/tests/AttributeTestSupport.h"
#include "base/objects/files/FNPath.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

using namespace Quillmark;
using Quillmark::Test::referencesOf;
using Quillmark::Test::TestShape;

namespace fs = std::filesystem;

namespace {

std::string text(const ConstString& string)
{
    // The temporary String lives until the returned std::string has copied its characters.
    return String(string).narrowText();
}

std::string contentsOf(const fs::path& file)
{
    // A file that cannot be opened gives an empty string, so the caller's own comparison reports
    // it.
    std::ifstream in(file);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

// Every file below root, as paths relative to it.
std::set<std::string> filesBelow(const fs::path& root)
{
    // The set sorts the paths, so the order in which the system lists a directory does not matter.
    // Folders are left out: an empty folder that stayed behind goes unnoticed here.
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            files.insert(fs::relative(entry.path(), root).string());
    }
    return files;
}

// A fresh folder of each test; the preset lists live in folders below it.
class FilePresetList : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = m_temporary.path();
    }
    // The pool's handler again, which a test may have replaced, for the tests that follow.
    void TearDown() override
    {
        FFilePresetList::setLastShareHandler(FPresetPool::removeFileListEverywhere);
    }

    // A list over the folder name below the test's folder.
    OPtr<FFilePresetList> listOver(const std::string& name, const char8* prefix = nullptr)
    {
        String path((m_root / name).string().c_str());
        // The list takes over the path's only reference; ClonesShareTheFolderAndSharesEndAtTheLast
        // counts exactly one. The folder need not exist yet.
        return adoptRef(new FFilePresetList(new FNPath(path.wideText(), FPath::kFolder), prefix));
    }

    void writeFile(const std::string& name, const std::string& content)
    {
        fs::create_directories((m_root / name).parent_path());
        // The unnamed stream closes at the end of the statement, so the content is on disk when
        // the function returns.
        std::ofstream(m_root / name) << content;
    }

    // A preset file of a shape under the document element.
    void writePreset(const std::string& name, const char8* element, const char8* label)
    {
        // Called for the folders it creates on the way; the empty file is then overwritten by the
        // tree.
        writeFile(name, "");
        OPtr<FAttributes> tree = adoptRef(new FAttributes);
        tree->setInt64("Can Modify", 1);
        OPtr<TestShape> shape = adoptRef(new TestShape(5, 6, label));
        tree->setObject("Preset", shape, false);
        String path((m_root / name).string().c_str());
        FNPath file(path.wideText(), FPath::kFile);
        // ASSERT_TRUE works only in a function returning void, and a failure leaves just this
        // helper: the calling test carries on.
        ASSERT_TRUE(FAttributesFile::writeTreeFile(file, element, *tree));
    }

    static std::string labelOf(FPresetList& list, int32 index)
    {
        // A folder list hands out the object with a reference for the caller, hence the adoption.
        // The lists in memory lend theirs instead.
        OPtr<CmObject> object = adoptRef(list.getPresetObject(index));
        // The class check protects the cast below. A null object and one of another class both
        // read as "(none)".
        if (!object || !object->isA("TestShape"))
            return "(none)";
        return static_cast<TestShape*>(object.get())->label.narrowText();
    }

    TestSupport::TemporaryFolder m_temporary { "qm-presets" };
    fs::path m_root;
};

} // namespace

TEST_F(FilePresetList, ScansPresetFilesAndSubFoldersOnDemand)
{
    // Written in reverse, so that the order A, b found below must come from the list's sorting.
    writePreset("Reverb/b.xml", "ReverbPreset", "small b");
    writePreset("Reverb/A.xml", "ReverbPreset", "large A");
    writeFile("Reverb/notes.txt", "not a preset");
    writePreset("Reverb/X/inner.xml", "ReverbPreset", "inner");

    OPtr<FFilePresetList> list = listOver("Reverb");
    EXPECT_EQ(text(list->getID()), "Reverb");
    EXPECT_EQ(list->getKind(), FPresetList::kFolder);
    // Counting does not read the folder, so nothing is known yet; getPresetCount does, and finds
    // the two .xml files but not notes.txt.
    EXPECT_EQ(list->countPresets(false), 0);
    EXPECT_EQ(list->getPresetCount(), 2);
    EXPECT_EQ(text(list->getPresetName(0)), "A");
    EXPECT_EQ(text(list->getPresetName(1)), "b");
    EXPECT_TRUE(list->canModifyPreset(1));
    EXPECT_EQ(labelOf(*list, 0), "large A");
    EXPECT_EQ(labelOf(*list, 1), "small b");
    EXPECT_EQ(list->getPresetName(2), nullptr);

    ASSERT_EQ(list->countSubLists(), 1);
    auto* sub = static_cast<FFilePresetList*>(list->getSubList(0));
    EXPECT_EQ(text(sub->getName()), "X");
    // A sub-list inherits the prefix of its parent and does not form one from its own name "X".
    // That is why inner.xml carries the element "ReverbPreset".
    EXPECT_EQ(text(sub->getPrefix()), "Reverb");
    EXPECT_EQ(labelOf(*sub, 0), "inner");
    // The list's own A and b plus inner from the sub-folder make 3.
    EXPECT_EQ(list->countPresets(true), 3);
    OPtr<CmLinkedList> objects = adoptRef(new CmLinkedList);
    EXPECT_FALSE(list->collectObjects(objects));
    EXPECT_EQ(objects->count(), 0);

    // A folder that does not exist reads as an empty list, not as an error.
    OPtr<FFilePresetList> missing = listOver("Missing");
    EXPECT_EQ(missing->getPresetCount(), 0);
}

TEST_F(FilePresetList, PresetFilesCarryThePrefixOfTheList)
{
    OPtr<FFilePresetList> list = listOver("Att Delay");
    // The prefix becomes part of an XML element name, which cannot hold a space, so "Att Delay"
    // turns into "Att_Delay".
    EXPECT_EQ(text(list->getPrefix()), "Att_Delay");
    OPtr<TestShape> shape = adoptRef(new TestShape(3, 4, "delay"));
    // The index 7 has no effect: the sorted position, here 0, is returned. The shape is only
    // written out, so its count stays at 1 and the caller must still release it.
    EXPECT_EQ(list->addPreset(shape, u"Stage", true, 7), 0);
    EXPECT_EQ(referencesOf(shape), 1u);
    EXPECT_NE(contentsOf(m_root / "Att Delay" / "Stage.xml").find("<Att_DelayPreset"), std::string::npos);
    EXPECT_EQ(labelOf(*list, 0), "delay");

    EXPECT_EQ(text(listOver("Bass Management", "Custom")->getPrefix()), "Custom");
    // "Foreign" sorts before "Stage", so a list that scans afresh has it at index 0. Its element
    // is not "Att_DelayPreset", so no object comes out.
    writePreset("Att Delay/Foreign.xml", "OtherPreset", "foreign");
    EXPECT_EQ(labelOf(*listOver("Att Delay"), 0), "(none)");
}

TEST_F(FilePresetList, AddingKeepsTheListSortedAndExistingFilesIntact)
{
    OPtr<FFilePresetList> list = listOver("Eq");
    OPtr<TestShape> shape = adoptRef(new TestShape);
    // Names sort by character code, capitals first: "b" goes to 0, "C" (0x43) before it to 0, then
    // "a" (0x61) between them to 1. The result is C, a, b, with the fixed C at index 0.
    EXPECT_EQ(list->addPreset(shape, u"b", true, -1), 0);
    EXPECT_EQ(list->addPreset(shape, u"C", false, -1), 0);
    EXPECT_EQ(list->addPreset(shape, u"a", true, -1), 1);
    EXPECT_EQ(text(list->getPresetName(2)), "b");
    EXPECT_FALSE(list->canModifyPreset(0));

    // Written after the scan, so the list does not know this name; the file on disk alone must
    // stop the preset from replacing it.
    writeFile("Eq/Old.xml", "kept as it is");
    EXPECT_EQ(list->addPreset(shape, u"Old", true, -1), -1);
    EXPECT_EQ(list->addPreset(shape, u"", true, -1), -1);
    EXPECT_EQ(list->addPreset(shape, nullptr, true, -1), -1);
    EXPECT_EQ(contentsOf(m_root / "Eq" / "Old.xml"), "kept as it is");
    EXPECT_EQ(list->getPresetCount(), 3);
}

TEST_F(FilePresetList, AFailedWriteLeavesNoFileBehind)
{
    OPtr<FFilePresetList> list = listOver("Comp");
    OPtr<TestShape> refusing = adoptRef(new TestShape);
    refusing->refuse = true;
    EXPECT_EQ(list->addPreset(refusing, u"Broken", true, -1), -1);
    EXPECT_EQ(list->getPresetCount(), 0);
    EXPECT_TRUE(filesBelow(m_root).empty());
}

TEST_F(FilePresetList, TypedNamesThatWouldLeaveTheFolderAreRefusedAndWriteNoFile)
{
    OPtr<FFilePresetList> list = listOver("Gate");
    OPtr<TestShape> shape = adoptRef(new TestShape);
    // The characters 0x85, 0x9B and 0x80 lie in the refused C1 range 0x80 to 0x9F. The null name
    // shares the loop, so the failure message has to test for it.
    for (const char16* name : std::initializer_list<const char16*> { u"../x", u"a/b", u"c\\d", u"/abs", u"", u"..", u".", u"bell\x07", u"tab\tname", u"next\x85line", u"csi\x9B", u"c1 first\x80", nullptr })
        EXPECT_EQ(list->addPreset(shape, name, true, -1), -1) << (name ? text(name) : "(null)");
    EXPECT_EQ(list->newSubList(u".."), nullptr);
    EXPECT_EQ(list->newSubList(u"../up"), nullptr);
    EXPECT_TRUE(filesBelow(m_root).empty());

    // The extension is appended to the whole name, giving "Live 5.1.xml"; the ".1" is not taken
    // for an extension.
    const int32 index = list->addPreset(shape, u"Live 5.1", true, -1);
    ASSERT_GE(index, 0);
    EXPECT_FALSE(list->renamePreset(index, u"../../renamed"));
    FPresetList* sub = list->newSubList(u"Stage");
    ASSERT_NE(sub, nullptr);
    EXPECT_GE(sub->addPreset(shape, u"inner", true, -1), 0);
    // Dots inside a name or a folder's name stay in the folder.
    EXPECT_GE(list->addPreset(shape, u"a..b", true, -1), 0);
    FPresetList* dotted = list->newSubList(u"Take..2");
    ASSERT_NE(dotted, nullptr);
    // "..end" begins like the parent step but has a third character, so it passes.
    EXPECT_GE(dotted->addPreset(shape, u"..end", true, -1), 0);
    // An exact match: it also proves that the refused rename left "Live 5.1.xml" in place.
    EXPECT_EQ(filesBelow(m_root),
        (std::set<std::string> { "Gate/Live 5.1.xml", "Gate/Stage/inner.xml", "Gate/a..b.xml", "Gate/Take..2/..end.xml" }));
}

TEST_F(FilePresetList, PresetsOfANewSubListReadBackAfterARestart)
{
    {
        // The block ends this list's life, so the second one can learn of the sub-list and its
        // preset only from the disk.
        OPtr<FFilePresetList> list = listOver("Att Delay");
        FPresetList* live = list->newSubList(u"Live Set");
        ASSERT_NE(live, nullptr);
        EXPECT_EQ(text(static_cast<FFilePresetList*>(live)->getPrefix()), "Att_Delay");
        OPtr<TestShape> shape = adoptRef(new TestShape(1, 2, "front of house"));
        EXPECT_EQ(live->addPreset(shape, u"FOH", true, -1), 0);
        EXPECT_EQ(labelOf(*live, 0), "front of house");
    }
    OPtr<FFilePresetList> again = listOver("Att Delay");
    FPresetList* live = again->findSubList(u"Live Set");
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(labelOf(*live, 0), "front of house");
}

TEST_F(FilePresetList, RenameAndRemoveGoThroughTheFiles)
{
    writePreset("Comp/Soft.xml", "CompPreset", "soft");
    writePreset("Comp/Hard.xml", "CompPreset", "hard");
    OPtr<FFilePresetList> list = listOver("Comp");

    // The list has not been read yet, so its first use below finds Hard, Soft and Taken at 0, 1
    // and 2.
    writeFile("Comp/Taken.xml", "");
    EXPECT_FALSE(list->renamePreset(0, u"Taken"));
    EXPECT_TRUE(fs::exists(m_root / "Comp" / "Hard.xml"));
    EXPECT_TRUE(list->renamePreset(0, u"Punch"));
    EXPECT_TRUE(list->isPresetNameChanged(0));
    EXPECT_EQ(text(list->getPresetName(0)), "Punch");
    EXPECT_EQ(labelOf(*list, 0), "hard");
    EXPECT_FALSE(fs::exists(m_root / "Comp" / "Hard.xml"));

    // Punch sorts where Hard stood, so Soft is still at 1. Once it is gone, Taken moves up to 1.
    EXPECT_TRUE(list->removePreset(1));
    EXPECT_FALSE(fs::exists(m_root / "Comp" / "Soft.xml"));
    // Taken.xml was listed by the scan; a file that went meanwhile stays in the list.
    fs::remove(m_root / "Comp" / "Taken.xml");
    EXPECT_FALSE(list->removePreset(1));
    EXPECT_EQ(list->getPresetCount(), 2);

    OPtr<TestShape> shape = adoptRef(new TestShape);
    // "Fixed" sorts before "Punch" and takes index 0, which the two refused calls below address.
    list->addPreset(shape, u"Fixed", false, -1);
    EXPECT_FALSE(list->renamePreset(0, u"Other"));
    EXPECT_FALSE(list->removePreset(0));
    EXPECT_TRUE(fs::exists(m_root / "Comp" / "Fixed.xml"));
}

TEST_F(FilePresetList, ClonesShareTheFolderAndSharesEndAtTheLast)
{
    OPtr<FFilePresetList> list = listOver("Bass");
    FNPath* folder = list->getFolder();
    EXPECT_EQ(referencesOf(folder), 1u);
    {
        OPtr<FFilePresetList> copy = adoptRef(static_cast<FFilePresetList*>(list->clone()));
        // A clone refers to the same path object and holds a reference of its own, given back when
        // the clone goes.
        EXPECT_EQ(copy->getFolder(), folder);
        EXPECT_EQ(referencesOf(folder), 2u);
        EXPECT_TRUE(copy->isA("FFilePresetList"));
    }
    EXPECT_EQ(referencesOf(folder), 1u);

    // A static can be used in a lambda without a capture. It is reset by a separate assignment
    // because its initial value is set only once, even if the test is repeated in one process.
    static FFilePresetList* forgotten;
    forgotten = nullptr;
    FFilePresetList::setLastShareHandler([](FFilePresetList& gone) { forgotten = &gone; });
    FFilePresetList* shared = list.get();
    shared->addRef();
    list = nullptr;
    // A new list counts as one share: retainList makes 2, the first release 1, the second 0, and
    // only then does the handler run. Afterwards just the addresses are compared.
    shared->retainList();
    shared->releaseList();
    EXPECT_EQ(forgotten, nullptr);
    shared->releaseList();
    EXPECT_EQ(forgotten, shared);
}
