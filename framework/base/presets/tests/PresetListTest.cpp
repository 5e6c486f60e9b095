/*
 * Checks the preset lists kept in memory: the mixed sequence of presets and sub-lists, its
 * editing, cloning and merging, and its stored forms. Many cases use a small notation, which fill
 * turns into a list and describe turns back into text, so that a whole sequence is compared at
 * once. The stored forms keep different things: the attribute form holds fixed presets and
 * sub-lists too, the object stream only the list's own modifiable presets. Objects are
 * reference-counted, and some cases read the count to see who still holds one.
 */
#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/text/CmString.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/streams/CmObjectStreamContext.h"
#include "base/xml/attributes/AttrXmlDocument.h"
#include "base/presets/FPreset.h"
#include "base/presets/FPresetListOwnFile.h"
#include "base/objects/tests/AttributeTestSupport.h"
#include "base/objects/tests/XmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;
using Quillmark::Test::referencesOf;
using Quillmark::Test::TestShape;

namespace {

std::string text(const String& string)
{
    return String(string).narrowText();
}

// The sequence as text: presets by name (a "*" marks fixed ones), sub-lists as
// "[name: items]".
std::string describe(FPresetList& list)
{
    std::string out;
    // getItem returns null past the last item, which ends the loop. Both flags are set, so the
    // index runs over presets and sub-lists alike.
    for (int32 i = 0; FPresetItem* item = list.getItem(i, true, true); ++i) {
        if (!out.empty())
            out += ' ';
        if (item->isList()) {
            // Recursion shows sub-lists at any depth, although fill builds just one level.
            std::string inner = describe(*item->getList());
            out += "[" + text(item->getName()) + (inner.empty() ? "" : ": " + inner) + "]";
            continue;
        }
        out += text(item->getName());
        // A plain FPresetItem has no canModify, so the class is checked before the cast; such an
        // item appears without a star.
        if (item->isA("FPreset") && !static_cast<FPreset*>(item)->canModify())
            out += '*';
    }
    return out;
}

// Builds a list from a description: "A B* [S: x]" as describe writes it; sub-lists are
// not nested further.
void fill(FPresetList& list, const std::string& items)
{
    // The list that receives the next preset. For "A [S: x] B", A goes to the list, "[S:" moves
    // the target to the new sub-list S, "x]" adds x there and moves it back, and B goes to the
    // list again.
    FPresetList* target = &list;
    size_t start = 0;
    while (start < items.size()) {
        // Names cannot hold spaces, and words must be parted by exactly one: an empty word has no
        // front character to look at. "[Long: Tape Echo]" therefore makes two presets, Tape and
        // Echo.
        size_t end = items.find(' ', start);
        std::string word = items.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? items.size() : end + 1;
        if (word.front() == '[') {
            bool closed = word.back() == ']';
            // "[S]" loses both brackets and gives "S"; "[S:" loses only the first and gives "S:",
            // whose colon goes next.
            std::string name = word.substr(1, word.size() - (closed ? 2 : 1));
            if (name.back() == ':')
                name.pop_back();
            target = list.newSubList(String(name.c_str()).wideText());
            if (closed)
                target = &list;
            continue;
        }
        // The bracket must go before the star is looked for, since a fixed last preset reads
        // "x*]".
        bool closes = word.back() == ']';
        if (closes)
            word.pop_back();
        bool fixed = word.back() == '*';
        if (fixed)
            word.pop_back();
        // The list takes over the reference of the new shape, so nothing is released here. The
        // label repeats the name, which lets a test recognise the object later.
        target->addPreset(new TestShape(1, 1, word.c_str()), String(word.c_str()).wideText(), !fixed, -1);
        if (closes)
            target = &list;
    }
}

OPtr<FPresetList> listOf(const char16* id, const std::string& items)
{
    OPtr<FPresetList> list = adoptRef(new FPresetList(id));
    fill(*list, items);
    return list;
}

// Writes the list as the root tree of an object document and reads it back, as the
// preset pool keeps lists in files.
OPtr<FPresetList> throughXml(FPresetList& list, FPresetList* into)
{
    // Writer and reader are separate documents and the first is gone before the stream is rewound,
    // so only the written bytes carry over.
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        AttrXmlDocument document(stream, true);
        document.setRootTree("PresetList", &list);
        EXPECT_TRUE(document.writeObjectDocument("Presets"));
    }
    stream->rewind();
    AttrXmlDocument document(stream, false);
    EXPECT_TRUE(document.readObjectDocument("Presets", nullptr, false));
    // Takes over the object passed in, so callers hand in a new one. Its class stays as it is;
    // only its contents are restored.
    OPtr<FPresetList> restored = adoptRef(into);
    EXPECT_TRUE(document.restoreRootTree("PresetList", *restored));
    return restored;
}

} // namespace

TEST(PresetList, IndexesCountOneKindOfItem)
{
    OPtr<FPresetList> list = listOf(u"Reverb", "[S] A B");
    // The flags choose presets and sub-lists, and the index counts only the chosen kinds. B is
    // number 1 among the presets but number 2 in the whole sequence; with neither flag nothing is
    // found.
    EXPECT_EQ(text(list->getItem(0, false, true)->getName()), "S");
    EXPECT_EQ(text(list->getItem(1, true, false)->getName()), "B");
    EXPECT_EQ(text(list->getItem(2, true, true)->getName()), "B");
    EXPECT_EQ(list->getItem(0, false, false), nullptr);
    EXPECT_EQ(list->getItem(1, false, true), nullptr);
    EXPECT_EQ(list->countItems(true, true, false), 3);
    EXPECT_EQ(list->countSubLists(), 1);
    EXPECT_EQ(list->getSubList(0), list->getItem(0, false, true));
    EXPECT_EQ(list->findSubList(u"S"), list->getSubList(0));
    // The search by name distinguishes capitals from small letters.
    EXPECT_EQ(list->findSubList(u"s"), nullptr);

    EXPECT_EQ(String(list->getPresetName(0)).compare(ConstString("A")), 0);
    // An index outside the list, negative ones included, gives null or false from here on and
    // changes nothing.
    EXPECT_EQ(list->getPresetName(2), nullptr);
    EXPECT_EQ(list->getPresetName(-1), nullptr);
    EXPECT_EQ(list->getPresetObject(2), nullptr);
    EXPECT_FALSE(list->canModifyPreset(7));
    EXPECT_FALSE(list->renamePreset(2, u"x"));
    EXPECT_FALSE(list->removePreset(-1));
    EXPECT_EQ(list->getKind(), FPresetList::kMemory);
}

TEST(PresetList, AddPresetPlacesBeforeThePresetOfTheIndex)
{
    struct Case {
        std::string before;
        int32 index;
        int32 result;
        std::string after;
    };
    // Index and result count presets only. In "A [S] B", index 1 means B, so N lands behind the
    // sub-list; with "[S] A", index 0 does not mean the front. An index without a preset, such as
    // -1 or 5, appends, and the third case returns 2 although N is the fourth item.
    const Case cases[] = {
        { "[S] A", 0, 0, "[S] N A" },
        { "A [S] B", 1, 1, "A [S] N B" },
        { "A B [S]", -1, 2, "A B [S] N" },
        { "A B", 5, 2, "A B N" },
        { "", 0, 0, "N" },
    };
    for (const Case& c : cases) {
        OPtr<FPresetList> list = listOf(u"L", c.before);
        EXPECT_EQ(list->addPreset(new TestShape, u"N", true, c.index), c.result) << c.before;
        EXPECT_EQ(describe(*list), c.after) << c.before;
    }
}

TEST(PresetList, FixedPresetsResistRenamingAndRemoval)
{
    OPtr<FPresetList> list = listOf(u"L", "A* B");
    // The pointer is only lent by the list. The extra reference keeps the shape alive past the
    // removal, so that a count of 1 can show that the list let go of it.
    auto* shape = static_cast<TestShape*>(list->getPresetObject(1));
    shape->addRef();

    EXPECT_FALSE(list->renamePreset(0, u"X"));
    EXPECT_FALSE(list->removePreset(0));
    EXPECT_FALSE(list->isPresetNameChanged(1));
    EXPECT_TRUE(list->renamePreset(1, u"C"));
    // The mark of a changed name stays until clearPresetNameChanged takes it away.
    EXPECT_TRUE(list->isPresetNameChanged(1));
    list->clearPresetNameChanged(1);
    EXPECT_FALSE(list->isPresetNameChanged(1));
    EXPECT_EQ(describe(*list), "A* C");

    EXPECT_TRUE(list->removePreset(1));
    EXPECT_EQ(describe(*list), "A*");
    EXPECT_EQ(referencesOf(shape), 1u);
    shape->release();
}

TEST(PresetList, RemoveFixedPresetsStaysInTheList)
{
    OPtr<FPresetList> list = listOf(u"L", "A [S: x* y]");
    // Only the list's own presets are looked at. The fixed x in the sub-list is not removed, and
    // the result is false because nothing was.
    EXPECT_FALSE(list->removeFixedPresets());
    EXPECT_EQ(describe(*list), "A [S: x* y]");

    list->addPreset(nullptr, u"B", false, -1);
    EXPECT_TRUE(list->removeFixedPresets());
    EXPECT_EQ(describe(*list), "A [S: x* y]");
}

TEST(PresetList, CountsAtEveryDepth)
{
    OPtr<FPresetList> list = listOf(u"L", "A [S: x y] B");
    // Puts z two levels down: A and B lie directly in the list, x and y in S, z in T. That makes 5
    // presets and 2 sub-lists at all depths, 7 items together.
    list->getSubList(0)->getList()->newSubList(u"T")->addPreset(nullptr, u"z", true, -1);
    EXPECT_EQ(list->countPresets(false), 2);
    EXPECT_EQ(list->countPresets(true), 5);
    EXPECT_EQ(list->countItems(false, true, true), 2);
    EXPECT_EQ(list->countItems(true, true, true), 7);
    // The item passed in serves as a sample of its kind, and only the list's own level is counted:
    // T, inside S, is left out.
    EXPECT_EQ(list->countItemsOfKind(list->getSubList(0)), 1);
    EXPECT_EQ(list->countItemsOfKind(list->getPreset(0)), 2);
}

TEST(PresetList, EditsTheSequenceByKind)
{
    OPtr<FPresetList> list = listOf(u"L", "A [S: x] B");
    // The position counts items of the chosen kind. Preset 1 is B, so C goes in front of it;
    // sub-list 0 is S, so T goes in front of that and not before A; 9 lies past the end and
    // appends.
    EXPECT_TRUE(list->insertItem(1, new FPresetItem(u"C"), true, false));
    EXPECT_TRUE(list->insertItem(0, new FPresetList(u"T"), false, true));
    EXPECT_TRUE(list->insertItem(9, new FPreset(nullptr, u"D"), true, false));
    EXPECT_EQ(describe(*list), "A [T] [S: x] C B D");

    FPresetItem* x = list->getSubList(1)->getList()->getPreset(0);
    // x lies in the sub-list S, so it is found only when the second argument asks for a search
    // below the list's own level.
    EXPECT_FALSE(list->removeItem(x, false));
    EXPECT_TRUE(list->removeItem(x, true));
    list->removeItems(false, true);
    EXPECT_EQ(describe(*list), "A C B D");
    list->removeAllItems();
    EXPECT_EQ(list->countItems(true, true, true), 0);
}

TEST(PresetList, CollectsTheObjectsOfItsOwnPresets)
{
    OPtr<FPresetList> list = listOf(u"L", "A [S: x] B");
    // A preset may have no object. It is passed over when objects are collected, as is x in the
    // sub-list, so 2 remain.
    list->addPreset(nullptr, u"C", true, -1);
    OPtr<CmLinkedList> shared = adoptRef(new CmLinkedList);
    shared->setOwnership(CmContainer::kShared);
    OPtr<CmLinkedList> owning = adoptRef(new CmLinkedList);
    owning->setOwnership(CmContainer::kOwned);
    for (CmLinkedList* container : { shared.get(), owning.get() }) {
        EXPECT_TRUE(list->collectObjects(container));
        ASSERT_EQ(container->count(), 2);
        EXPECT_EQ(container->at(0), list->getPresetObject(0));
        EXPECT_EQ(container->at(1), list->getPresetObject(1));
    }
    // Both containers go before the count is read. A result of 1 shows that each had taken a
    // reference of its own and gave it back.
    owning = nullptr;
    shared = nullptr;
    EXPECT_EQ(referencesOf(list->getPresetObject(0)), 1u);
}

TEST(PresetList, ClonesAreDeepAndKeepTheClass)
{
    OPtr<FPresetListOwnFile> list = adoptRef(new FPresetListOwnFile(u"Own"));
    fill(*list, "A* [S: x]");
    OPtr<FPresetList> copy = adoptRef(static_cast<FPresetList*>(list->clone()));
    EXPECT_TRUE(copy->isA("FPresetListOwnFile"));
    EXPECT_EQ(copy->getKind(), FPresetList::kOwnFile);
    EXPECT_EQ(text(copy->getID()), "Own");
    EXPECT_EQ(describe(*copy), "A* [S: x]");
    // Presets and sub-lists are copied, but a copied preset refers to the same object, so a change
    // to that object shows in both lists.
    EXPECT_NE(copy->getPreset(0), list->getPreset(0));
    EXPECT_EQ(copy->getPresetObject(0), list->getPresetObject(0));
    EXPECT_NE(copy->getSubList(0), list->getSubList(0));
}

TEST(PresetList, ClassesAreCreatedByTheirNames)
{
    // The name asked for, then the class expected. The names beginning with "PP" lead to the same
    // classes; the object stream still writes "PPresetList".
    const char8* names[][2] = {
        { "FPresetList", "FPresetList" },
        { "PPresetList", "FPresetList" },
        { "FPresetListOwnFile", "FPresetListOwnFile" },
        { "FFilePresetList", "FFilePresetList" },
        { "PPreset", "FPreset" },
    };
    for (auto& name : names) {
        FUnknown* unknown = ClassFactory::instance()->createObject(name[0]);
        ASSERT_NE(unknown, nullptr) << name[0];
        auto* object = static_cast<FObject*>(unknown);
        EXPECT_TRUE(object->isA(name[1])) << name[0];
        EXPECT_TRUE(object->isTypeOf("FPresetItem", true)) << name[0];
        // The factory hands over a reference, which has to be given back by hand here.
        object->release();
    }
}

TEST(PresetList, StoresOnlyWhenItHoldsItems)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    // An empty list writes its ID and name and still returns false, so a caller must go by the
    // result and not by whether the tree was filled. An empty sub-list counts as an item.
    EXPECT_FALSE(listOf(u"Empty", "")->storeAttributes(*tree));
    EXPECT_STREQ(tree->getCString("ID"), "Empty");
    EXPECT_STREQ(tree->getCString("Name"), "Empty");
    OPtr<FAttributes> other = adoptRef(new FAttributes);
    EXPECT_TRUE(listOf(u"One", "[S]")->storeAttributes(*other));
}

TEST(PresetList, AttributeFormRoundTripsThroughXml)
{
    OPtr<FPresetList> list = listOf(u"Delay", "Slap* [Long: Tape Echo] Dotted");
    // Differs from the ID, so the test can tell that both are stored.
    list->setName(u"Delays");
    OPtr<FPresetList> restored = throughXml(*list, new FPresetListOwnFile);
    EXPECT_TRUE(restored->isA("FPresetListOwnFile"));
    EXPECT_EQ(text(restored->getID()), "Delay");
    EXPECT_EQ(text(restored->getName()), "Delays");
    EXPECT_EQ(describe(*restored), "Slap* [Long: Tape Echo] Dotted");
    // Index 1 is Dotted: Slap is preset 0, and the sub-list between them does not count.
    auto* shape = static_cast<TestShape*>(restored->getPresetObject(1));
    ASSERT_TRUE(shape && shape->isA("TestShape"));
    EXPECT_STREQ(shape->label.narrowText(), "Dotted");
}

TEST(PresetList, RestoringNeedsAnIdAndPrefersItems)
{
    OPtr<FPresetList> list = listOf(u"L", "A");
    OPtr<FAttributes> noId = adoptRef(new FAttributes);
    noId->setCString("Name", "Nameless");
    // Without an ID restoring fails, but the list has already been emptied: A is gone.
    EXPECT_FALSE(list->restoreAttributes(*noId));
    EXPECT_EQ(list->countItems(true, true, false), 0);

    // The older form, in a tree that also has "Items": only the items count.
    OPtr<FAttributes> both = adoptRef(new FAttributes);
    both->setCString("ID", "Both");
    both->appendToObjectList("Items", new FPreset(nullptr, u"Item"), true);
    // An entry of "Items" that is not a preset item is dropped and does not make restoring fail.
    both->appendToObjectList("Items", new CmString(u"not a preset"), true);
    OPtr<FPreset> old = adoptRef(new FPreset(nullptr, u"Old"));
    both->appendObject("Presets", *old, false);
    EXPECT_TRUE(list->restoreAttributes(*both));
    // The tree has no "Name", so the ID takes its place.
    EXPECT_EQ(text(list->getName()), "Both");
    EXPECT_EQ(describe(*list), "Item");
}

TEST(PresetList, RestoresTheOlderForm)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    tree->setCString("ID", "Old");
    tree->setCString("Name", "Older");
    for (const char16* name : { u"One", u"Two" }) {
        OPtr<FPreset> preset = adoptRef(new FPreset(nullptr, name));
        tree->appendObject("Presets", *preset, false);
    }
    OPtr<FPresetList> sub = listOf(u"Sub", "x");
    tree->appendObject("SubLists", *sub, false);
    OPtr<FAttributes> noId = adoptRef(new FAttributes);
    tree->addToSubList("SubLists", noId.get());
    // The tree takes over a reference with addToSubList, and the OPtr will release its own as
    // well; this one makes up for it.
    noId->addRef();
    tree->appendObject("SubLists", *sub, false);

    OPtr<FPresetList> list = adoptRef(new FPresetList);
    EXPECT_TRUE(list->restoreAttributes(*tree));
    EXPECT_EQ(text(list->getName()), "Older");
    // "SubLists" held Sub, an entry without an ID and Sub again. One Sub with one x comes out:
    // neither of the later entries adds anything.
    EXPECT_EQ(describe(*list), "One Two [Sub: x]");
}

TEST(PresetList, ObjectStreamKeepsOnlyModifiablePresets)
{
    OPtr<FPresetList> list = listOf(u"Comp", "Soft* [S: x] Hard Punch");
    list->setName(u"Compressors");
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        CmObjectStreamContext writer(stream, 1);
        ASSERT_TRUE(writer.writeObject(list, true));
    }
    EXPECT_NE(contentOf(*stream).find("PPresetList"), std::string::npos);

    stream->rewind();
    CmObjectStreamContext reader(stream, 0);
    OPtr<CmObject> read = adoptRef(reader.readObject("FPresetList", true));
    ASSERT_TRUE(read);
    auto* copy = static_cast<FPresetList*>(read.get());
    EXPECT_EQ(text(copy->getID()), "Comp");
    // The name "Compressors" is not part of the stream, so the ID serves as the name again.
    EXPECT_EQ(text(copy->getName()), "Comp");
    // The fixed Soft and the sub-list S were left out when writing.
    EXPECT_EQ(describe(*copy), "Hard Punch");
}

TEST(PresetList, MergeJoinsSubListsOfOneId)
{
    OPtr<FPresetList> list = listOf(u"Main", "A [Live: x]");
    OPtr<FPresetList> other = listOf(u"Main", "B [Live: y] [Studio: z]");
    // Fetched before the merge, because afterwards the other list no longer holds it.
    FPresetItem* studio = other->getSubList(1);
    list->mergeList(*other);
    // Live exists in both lists, so y joins x there. B and Studio are moved over as they are,
    // which empties the other list and leaves Studio's count at 1.
    EXPECT_EQ(describe(*list), "A [Live: x y] B [Studio: z]");
    EXPECT_EQ(list->getSubList(1), studio);
    EXPECT_EQ(other->countItems(true, true, false), 0);
    EXPECT_EQ(referencesOf(studio), 1u);

    // Merging a list with itself must change nothing, although a merge otherwise moves items out
    // of its source.
    list->mergeList(*list);
    EXPECT_EQ(describe(*list), "A [Live: x y] B [Studio: z]");
}
