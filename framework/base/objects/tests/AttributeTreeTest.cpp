/*
 * Exercises FAttributes, the tree of named values that objects are stored into and restored from.
 * Values go in under a name and come out converted to the type asked for; lists hand out one item
 * per call from a position kept between calls. The getObject, getSubList and nextFromObjectList
 * calls hand over a reference, so their results go through adoptRef or are released by hand, while
 * the result of getAttributes is used without releasing it. Later tests reach the tree through
 * paths, through IAttributeTree and through FXmlInstance and FXmlReference, which hold the place
 * of objects kept as stored state.
 */
#include "AttributeTestSupport.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/StringObject.h"
#include "base/core/object/VariantValue.h"
#include "base/objects/text/CmString.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/attributes/AttributeDetacher.h"
#include "base/objects/attributes/FStringList.h"
#include "base/objects/attributes/FXmlInstance.h"
#include "base/objects/markup/FXmlReference.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Quillmark;
using Test::referencesOf;
using Test::TestShape;

namespace {

// A null name, as returned for an index without an entry, becomes "", because a std::string must
// not be built from a null pointer.
std::string nameAt(FAttributes& tree, int32 index)
{
    const char8* name = tree.getAttributeName(index);
    return name ? name : "";
}

} // namespace

TEST(FAttributes, EmptyTreeHasNoEntries)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    // Starts at 7 to show that a failed read leaves the caller's variable as it was.
    int64 value = 7;
    EXPECT_EQ(tree->countAttributes(), 0);
    // Counting does not make the container; it stays null until something is set.
    EXPECT_EQ(tree->entries().getContainer(), nullptr);
    EXPECT_FALSE(tree->getInt64("a", value));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(tree->getCString("a"), nullptr);
    EXPECT_EQ(tree->getObject("a", nullptr), nullptr);
    EXPECT_EQ(tree->getAttributeName(0), nullptr);
    // Nothing to compare here: the call only has to cope with a tree that has no container.
    tree->rewindAllLists();
}

TEST(FAttributes, SettingKeepsTheFirstPlaceOfAName)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    tree->setInt64("a", 1);
    tree->setInt64("b", 1);
    // Overwrites the value in place, so "a" stays at index 0 and does not move behind "b".
    tree->setInt64("a", 2);
    ASSERT_EQ(tree->countAttributes(), 2);
    EXPECT_EQ(nameAt(*tree, 0), "a");
    EXPECT_EQ(tree->getInt64Value("a"), 2);
    EXPECT_TRUE(tree->hasAttribute("b"));
    // The result tells whether an entry was there, so the same call fails the second time.
    EXPECT_TRUE(tree->removeAttribute("b"));
    EXPECT_FALSE(tree->removeAttribute("b"));
    EXPECT_TRUE(tree->clear());
    EXPECT_EQ(tree->countAttributes(), 0);
}

TEST(FAttributes, NumbersConvertBetweenKinds)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    // Text is searched for a number: the leading x is skipped and reading stops at y, which gives
    // 42. "abc" holds no digits, so that read fails and leaves the variable alone.
    tree->setCString("digits", "x42y");
    tree->setCString("letters", "abc");
    // A comma is taken as the decimal separator, so this reads as 1.5.
    tree->setCString("comma", "1,5");
    tree->setFloat("negative", -2.7);
    tree->setFloat("huge", 1e300);
    tree->setInt64("wide", 0x1FF);

    int32 i32 = 0;
    EXPECT_TRUE(tree->getInt32("digits", i32));
    EXPECT_EQ(i32, 42);
    i32 = 5;
    EXPECT_FALSE(tree->getInt32("letters", i32));
    EXPECT_EQ(i32, 5);
    double d = 0;
    EXPECT_TRUE(tree->getFloat("comma", d));
    EXPECT_EQ(d, 1.5);
    int64 i64 = 0;
    // Conversion from a double cuts towards zero, so -2.7 gives -2 and not -3.
    EXPECT_TRUE(tree->getInt64("negative", i64));
    EXPECT_EQ(i64, -2);
    // 1e300 is far beyond the range of int64 and is held at the largest value.
    EXPECT_TRUE(tree->getInt64("huge", i64));
    EXPECT_EQ(i64, INT64_MAX);
    uint8 u8 = 0;
    // 0x1FF is 511, which does not fit a uint8. The read still succeeds and gives 0xFF, while the
    // float read below gets the full 511.
    EXPECT_TRUE(tree->getUInt8("wide", u8));
    EXPECT_EQ(u8, 0xFF);
    // Starts as true, so the false that follows must have been written by getBool.
    bool flag = true;
    EXPECT_TRUE(tree->getBool("negative", flag));
    EXPECT_FALSE(flag);
    float f = 0;
    EXPECT_TRUE(tree->getFloat("wide", f));
    EXPECT_EQ(f, 511.0f);
    // The value form has no way to report failure and answers 0.0 where no number is found.
    EXPECT_EQ(tree->getFloatValue("letters"), 0.0);
}

TEST(FAttributes, TextsKeepTheirWidthOrConvert)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    tree->setWideString("wide", u"caf\u00e9");
    tree->setCString("narrow", "plain");
    String text;
    EXPECT_TRUE(tree->getString("wide", text));
    EXPECT_TRUE(text.isWideString());
    // The narrow form has one byte per character, so U+00E9 comes out as the single byte E9 and
    // not as a UTF-8 pair.
    EXPECT_STREQ(tree->getCString("wide"), "caf\xE9");
    EXPECT_EQ(std::u16string(tree->getWideString("narrow")), u"plain");
    EXPECT_FALSE(tree->getString("missing", text));

    // A borrowed text follows the caller's buffer.
    char8 buffer[] = "one";
    // With false as the last argument the tree keeps the pointer, so the buffer must stay alive
    // for as long as the entry is read.
    tree->setCString("borrowed", buffer, false);
    buffer[0] = 'O';
    EXPECT_STREQ(tree->getCString("borrowed"), "One");
}

TEST(FAttributes, NullValuesRemoveOrKeep)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    OPtr<TestShape> shape = adoptRef(new TestShape);
    tree->setCString("text", "x");
    // A null text removes the entry and answers false. A null object given to setObject also
    // removes it but answers true, and setObjectIfAny leaves the entry alone.
    EXPECT_FALSE(tree->setCString("text", nullptr));
    EXPECT_FALSE(tree->hasAttribute("text"));
    tree->setObject("object", shape, false);
    EXPECT_TRUE(tree->setObjectIfAny("object", nullptr, false));
    EXPECT_TRUE(tree->hasAttribute("object"));
    EXPECT_TRUE(tree->setObject("object", nullptr, false));
    EXPECT_FALSE(tree->hasAttribute("object"));
}

TEST(FAttributes, ListsHandOutEachItemOnceThenStartAgain)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    tree->appendToIntList("ints", 1);
    tree->appendToIntList("ints", 2);
    auto* first = new FAttributes;
    auto* second = new FAttributes;
    // The tree takes over the first reference of a sub-tree, which is why neither pointer is
    // released here.
    tree->addToSubList("trees", first);
    tree->addToSubList("trees", second);
    EXPECT_EQ(tree->getListCount("ints"), 2);
    EXPECT_EQ(tree->getListCount("trees"), 2);

    int16 value = 0;
    EXPECT_TRUE(tree->nextFromIntList("ints", value));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(tree->nextFromIntList("ints", value));
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(tree->nextFromIntList("ints", value));
    // The failed call before this one set the position back, so the walk starts at 1 again.
    EXPECT_TRUE(tree->nextFromIntList("ints", value));
    EXPECT_EQ(value, 1);

    OPtr<FAttributes> a = adoptRef(tree->getSubList("trees"));
    OPtr<FAttributes> b = adoptRef(tree->getSubList("trees"));
    // Null marks the end of the list and restarts it, so the fourth call returns the first tree
    // again.
    OPtr<FAttributes> end = adoptRef(tree->getSubList("trees"));
    OPtr<FAttributes> again = adoptRef(tree->getSubList("trees"));
    EXPECT_EQ(a.get(), first);
    EXPECT_EQ(b.get(), second);
    EXPECT_EQ(end.get(), nullptr);
    EXPECT_EQ(again.get(), first);

    // One item has been taken since the restart, so without this rewind the next value would be 2.
    tree->rewindAllLists();
    EXPECT_TRUE(tree->nextFromIntList("ints", value));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(tree->rewindList("ints"));
    EXPECT_FALSE(tree->rewindList("missing"));
}

TEST(FAttributes, ListModesMustMatch)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    OPtr<TestShape> shape = adoptRef(new TestShape);
    OPtr<TestShape> other = adoptRef(new TestShape);
    // The first append fixes the mode of the list, here one that does not own its objects. A later
    // append in the other mode is refused, since one list cannot both release and not release its
    // items.
    EXPECT_TRUE(tree->appendToObjectList("objects", shape, false));
    EXPECT_FALSE(tree->appendToObjectList("objects", other, true));
    EXPECT_EQ(tree->getListCount("objects"), 1);
    // Only the local reference is counted, because the list holds the object without one.
    EXPECT_EQ(referencesOf(shape), 1u);
    EXPECT_FALSE(tree->appendToObjectList("objects", nullptr, false));

    EXPECT_TRUE(tree->appendToStringList("texts", u"a", false));
    EXPECT_FALSE(tree->appendToStringList("texts", u"b", true));
    // Narrow text is kept as char16 text, which needs storage owned by the list, so a list of
    // borrowed texts refuses it too.
    EXPECT_FALSE(tree->appendToStringList("texts", "c"));
    // The cast picks the narrow overload; a bare nullptr would fit the wide one just as well.
    EXPECT_FALSE(tree->appendToStringList("texts", static_cast<const char8*>(nullptr)));

    // An append replaces a value of another kind.
    tree->setInt64("mixed", 1);
    // The integer gives way to a new list. The byte E9 widens to U+00E9, as the comparison below
    // checks.
    EXPECT_TRUE(tree->appendToStringList("mixed", "\xE9t\xE9"));
    String text;
    EXPECT_TRUE(tree->nextFromStringList("mixed", text));
    EXPECT_EQ(text.compare(ConstString(u"\u00e9t\u00e9")), 0);
}

TEST(FAttributes, ObjectListsTestClassesWithoutSkipping)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    tree->appendToObjectList("objects", new CmString("text"), true);
    tree->appendToObjectList("objects", new TestShape(1, 2, "shape"), true);
    // The CmString fails the class test but is still used up, so the next call moves on to the
    // shape. A null result with a class name therefore does not by itself mean the end of the
    // list.
    OPtr<CmObject> first = adoptRef(tree->nextFromObjectList("objects", "TestShape"));
    EXPECT_EQ(first.get(), nullptr);
    OPtr<TestShape> second(
        adoptRef(static_cast<TestShape*>(tree->nextFromObjectList("objects", "TestShape"))));
    ASSERT_NE(second.get(), nullptr);
    EXPECT_EQ(second->width, 1);
    // One reference belongs to the owning list and one was handed to the caller.
    EXPECT_EQ(referencesOf(second), 2u);
    OPtr<CmObject> end = adoptRef(tree->nextFromObjectList("objects", nullptr));
    EXPECT_EQ(end.get(), nullptr);
}

TEST(FAttributes, StoringATreeSharesItsEntries)
{
    OPtr<FAttributes> a = adoptRef(new FAttributes);
    OPtr<FAttributes> b = adoptRef(new FAttributes);
    b->setInt64("old", 1);
    // Afterwards both trees use one set of entries: what b had before is gone, and a value set
    // through b can be read through a.
    EXPECT_TRUE(a->storeAttributes(*b));
    b->setInt64("x", 5);
    EXPECT_EQ(a->getInt64Value("x"), 5);
    EXPECT_FALSE(a->hasAttribute("old"));

    OPtr<FAttributes> c = adoptRef(new FAttributes);
    // Works the other way round, with c taking on the entries of a.
    EXPECT_TRUE(c->restoreAttributes(*a));
    EXPECT_EQ(c->getInt64Value("x"), 5);
}

TEST(FAttributes, CopiesLeaveOutEntriesMarkedNotToBeCopied)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    tree->setInt64("kept", 1);
    // Set through entries() because the tree's own setters used here take no options.
    tree->entries().setInt("dropped", 2, kAttributeNotCopied);
    tree->setObject("shape", new TestShape(3, 4, "s"), true);
    OPtr<FAttributes> copy(adoptRef(static_cast<FAttributes*>(tree->clone())));
    EXPECT_EQ(copy->countAttributes(), 2);
    EXPECT_FALSE(copy->hasAttribute("dropped"));
    OPtr<CmObject> original = adoptRef(tree->getObject("shape", nullptr));
    OPtr<CmObject> cloned = adoptRef(copy->getObject("shape", nullptr));
    // The clone made its own shape. Changing one tree's object does not touch the other's.
    EXPECT_NE(original.get(), cloned.get());
    EXPECT_TRUE(cloned->isTypeOf("TestShape", false));
}

TEST(FAttributes, BinaryValuesCopyOrBorrow)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    uint8 bytes[] = { 1, 2, 3, 4 };
    tree->setBinary("copy", bytes, 4, true);
    tree->setBinary("borrowed", bytes, 4, false);
    // Changes the source after both sets: the copy still begins with 1, while the borrowed entry
    // is the caller's array itself.
    bytes[0] = 9;
    EXPECT_EQ(static_cast<const uint8*>(tree->getBinaryData("copy"))[0], 1);
    EXPECT_EQ(tree->getBinaryData("borrowed"), bytes);
    EXPECT_EQ(tree->getBinarySize("copy"), 4u);
    uint8 out[4] = {};
    // Asking for fewer bytes than are stored is fine, asking for more fails: 3 of 4 succeeds, 5 of
    // 4 does not.
    EXPECT_TRUE(tree->getBinary("copy", out, 3));
    EXPECT_EQ(out[2], 3);
    EXPECT_FALSE(tree->getBinary("copy", out, 5));
    tree->setInt64("number", 1);
    EXPECT_EQ(tree->getBinarySize("number"), 0u);
}

TEST(FAttributes, ObjectsStoreIntoSubTrees)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    TestShape shape(5, 6, "box");
    // The object writes itself into a sub-tree under this name, so its values can be read there
    // and the object on the stack is not kept.
    EXPECT_TRUE(tree->storeObject("shape", shape));
    EXPECT_EQ(tree->getAttributes("shape")->getInt64Value("width"), 5);
    TestShape restored;
    EXPECT_TRUE(tree->restoreObject("shape", restored));
    EXPECT_EQ(restored.height, 6);

    shape.refuse = true;
    // When the object refuses to store, no empty sub-tree is left behind under the name.
    EXPECT_FALSE(tree->storeObject("refused", shape));
    EXPECT_FALSE(tree->hasAttribute("refused"));

    shape.refuse = false;
    tree->appendObject("items", shape, true);
    // Changed between the two appends to show that an append records the state of that moment: 5
    // in the first item, 7 in the second.
    shape.width = 7;
    tree->appendObject("items", shape, false);
    TestShape first;
    TestShape second;
    EXPECT_TRUE(tree->restoreContainer("items", first));
    EXPECT_TRUE(tree->restoreContainer("items", second));
    // The list is at its end, so nothing is restored and second keeps the width of 7 checked
    // below.
    EXPECT_FALSE(tree->restoreContainer("items", second));
    EXPECT_EQ(first.width, 5);
    EXPECT_EQ(second.width, 7);
}

TEST(FAttributes, GroupsCopyNamedListsBothWays)
{
    FIntIDAttributeList ids;
    // The id is 0x41424344. Its bytes are read from the lowest up, which gives the name "DCBA".
    // The id 200 does not spell four characters and is named by its number, "IntID:200".
    ids.setInt('D' | 'C' << 8 | 'B' << 16 | 'A' << 24, 1);
    ids.setInt(200, 2);
    // The mark keeps this entry out of the group, which is why only two of the three arrive.
    ids.setInt(5, 3, kAttributeNotStreamed);
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    EXPECT_TRUE(tree->storeIntIDAttributes(ids, nullptr));
    // The name used for a group when null is passed.
    FAttributes* group = tree->getAttributes("Additional Attributes");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->countAttributes(), 2);
    EXPECT_EQ(group->getInt64Value("DCBA"), 1);
    EXPECT_EQ(group->getInt64Value("IntID:200"), 2);

    FIntIDAttributeList restored;
    restored.setInt(200, 9);
    // True keeps what the target already has: 200 stays 9 although the group holds 2, while the id
    // that was absent is filled in.
    EXPECT_TRUE(tree->restoreIntIDAttributes(restored, nullptr, true));
    int64 value = 0;
    EXPECT_TRUE(restored.getInt('D' | 'C' << 8 | 'B' << 16 | 'A' << 24, value));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(restored.getInt(200, value));
    EXPECT_EQ(value, 9);
    EXPECT_FALSE(tree->restoreIntIDAttributes(restored, "Missing", false));

    FStringIDAttributeList names;
    names.setWideString("title", u"T", false);
    OPtr<TestShape> shape = adoptRef(new TestShape);
    names.setObject("shape", shape, kAttributeShare);
    EXPECT_TRUE(tree->storeStringIDAttributes(names, "Named"));
    FStringIDAttributeList back;
    EXPECT_TRUE(tree->restoreStringIDAttributes(back, "Named", false));
    EXPECT_EQ(std::u16string(back.find("title")->getString16()), u"T");
    // The very same object comes back, as the group refers to it and does not clone it.
    EXPECT_EQ(back.getObject("shape"), shape.get());
}

TEST(FAttributes, PathsReachThroughSubTreesStoredObjectsAndLists)
{
    // a { b { c = 3 }, x = "text" }, trees [ { deep { name = u"in list" } } ],
    // stored = an unmade object with state { w = 2.5 }, objects [ an unmade object with
    // state { k { v = 7 } } ], last = "top".
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    auto* a = new FAttributes;
    auto* b = new FAttributes;
    b->setInt64("c", 3);
    a->setObject("b", b, true);
    a->setCString("x", "text");
    tree->setObject("a", a, true);
    auto* item = new FAttributes;
    auto* deep = new FAttributes;
    deep->setWideString("name", u"in list");
    item->setObject("deep", deep, true);
    tree->addToSubList("trees", item);
    auto* storedState = new FAttributes;
    storedState->setFloat("w", 2.5);
    // No class has this name, so the object could not be made. Its values can be reached only by
    // reading the stored state directly.
    tree->setObject("stored", new FXmlInstance(1, "NoSuchClass", storedState), true);
    auto* listedState = new FAttributes;
    auto* k = new FAttributes;
    k->setInt64("v", 7);
    listedState->setObject("k", k, true);
    tree->appendToObjectList("objects", new FXmlInstance(2, "NoSuchClass", listedState), true);
    tree->setCString("last", "top");

    struct TreeCase {
        const char8* path;
        FAttributes* expected;
    };
    // The first name of a path is also looked for further down, through sub-trees, list items and
    // stored states, so "b", "deep" and "k" are found without their parents. The result has to be
    // a tree: "x" is a text, and "trees|deep" fails because a list cannot serve as a step of the
    // path.
    for (const TreeCase& test : std::initializer_list<TreeCase> { { "a", a }, { "a|b", b },
             { "b", b }, { "deep", deep }, { "trees|deep", nullptr }, { "k", k },
             { "stored", storedState }, { "a|c", nullptr }, { "x", nullptr },
             { "missing", nullptr } })
        EXPECT_EQ(tree->findAttributesByPath(test.path), test.expected) << test.path;
    EXPECT_EQ(tree->findAttributesByPath(nullptr), nullptr);

    VariantValue value;
    // The names before the last lead to a tree, and the last one names a value in it: a, then b,
    // then c = 3.
    ASSERT_TRUE(tree->getValueByPath("a|b|c", value));
    EXPECT_EQ(value.type, VariantValue::kInteger);
    EXPECT_EQ(value.intValue, 3);
    ASSERT_TRUE(tree->getValueByPath("stored|w", value));
    EXPECT_EQ(value.type, VariantValue::kFloat);
    EXPECT_EQ(value.floatValue, 2.5);
    // A single name is searched for in the same way, so "x" is found inside a.
    ASSERT_TRUE(tree->getValueByPath("x", value));
    EXPECT_EQ(value.type, VariantValue::kString8);
    EXPECT_STREQ(value.string8, "text");
    ASSERT_TRUE(tree->getValueByPath("deep|name", value));
    EXPECT_EQ(value.type, VariantValue::kString16);
    EXPECT_EQ(std::u16string(value.string16), u"in list");
    ASSERT_TRUE(tree->getValueByPath("k|v", value));
    EXPECT_EQ(value.intValue, 7);
    ASSERT_TRUE(tree->getValueByPath("last", value));
    EXPECT_STREQ(value.string8, "top");
    // "a" and "a|b" name trees and not values, and "c|b" fails because c is a number with nothing
    // beneath it.
    for (const char8* path : { "a", "a|b", "missing", "c|b" })
        EXPECT_FALSE(tree->getValueByPath(path, value)) << path;
    // The walk made no stored object.
    EXPECT_NE(tree->getObjectAttributes("stored"), nullptr);
}

TEST(FAttributes, ClassIsCreatedByBothNamesAndById)
{
    ClassFactory* factory = ClassFactory::instance();
    // Both names make the same class, but objects are stored under "Attributes", as the persistent
    // name below shows.
    for (const char8* name : { "FAttributes", "Attributes" }) {
        FUnknown* made = factory->createObject(name);
        ASSERT_NE(made, nullptr) << name;
        EXPECT_TRUE(static_cast<FObject*>(made)->isA("FAttributes"));
        made->release();
    }
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    StringObject name;
    EXPECT_TRUE(factory->getPersistentClassName(static_cast<CmObject*>(tree.get()), name, true));
    EXPECT_STREQ(name.narrowText(), "Attributes");

    OPtr<FUnknown> face = adoptRef(factory->createObject(IAttributeTree::iid2));
    ASSERT_NE(face.get(), nullptr);
    IAttributeTree* interface = nullptr;
    auto** out = reinterpret_cast<void**>(&interface);
    // queryInterface adds a reference for the pointer it fills in, which the release at the end
    // gives back.
    EXPECT_EQ(face->queryInterface(IAttributeTree::iid, out), kResultOk);
    EXPECT_EQ(interface->countAttributes(), 0);
    interface->release();
}

TEST(FAttributes, InterfaceTakesVariantValues)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    IAttributeTree& face = *tree;
    VariantValue value;
    value.type = VariantValue::kString8;
    value.string8 = "text";
    // Appending a text under a new name makes an FStringList, which holds the narrow text widened
    // to char16.
    EXPECT_EQ(face.appendValue("list", value), kResultOk);
    auto* list = dynamic_cast<FStringList*>(tree->getObject("list", "FStringList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(std::u16string(list->textAt(0)), u"text");
    list->release();

    value.string8 = nullptr;
    // A null text is no value to set, and the interface reports this as kResultFalse.
    EXPECT_EQ(face.setValue("name", value), kResultFalse);
    value.type = VariantValue::kInteger;
    value.intValue = 12;
    EXPECT_EQ(face.setValue("number", value), kResultOk);
    VariantValue out;
    EXPECT_EQ(face.getValue("number", out), kResultOk);
    EXPECT_EQ(out.type, VariantValue::kInteger);
    EXPECT_EQ(out.intValue, 12);

    // An owned object is adopted and the caller's mark cleared.
    auto* shape = new TestShape;
    value.type = VariantValue::kObject | VariantValue::kOwner;
    value.object = static_cast<CmObject*>(shape);
    EXPECT_EQ(face.setValue("shape", value), kResultOk);
    // With kOwner cleared the caller can tell that the reference is no longer its own to release.
    // The count of 1 below is the tree's.
    EXPECT_EQ(value.type, VariantValue::kObject);
    EXPECT_EQ(referencesOf(shape), 1u);

    tree->appendToObjectList("strings", new CmString(u"owned"), true);
    EXPECT_EQ(face.nextValue("strings", out), kResultOk);
    // A listed CmString comes out as its text and not as an object, with kOwner set because the
    // variant owns the characters.
    EXPECT_EQ(out.type, VariantValue::kString16 | VariantValue::kOwner);
    EXPECT_EQ(std::u16string(out.string16), u"owned");
    EXPECT_EQ(face.nextValue("strings", out), kResultFalse);
    // Counting does not depend on the position: the item has been handed out and still counts.
    EXPECT_EQ(face.countValues("strings"), 1);
    EXPECT_STREQ(face.getAttributeName(0), "list");
}

// Stored objects

TEST(FXmlInstance, MakesItsObjectOnce)
{
    auto* state = new FAttributes;
    state->setInt64("width", 3);
    state->setInt64("height", 4);
    OPtr<FXmlInstance> instance = adoptRef(new FXmlInstance(16, "TestShape", state));
    // The first call makes the object by its class name, restores it from the state and lets the
    // state go. Later calls return the same object.
    CmObject* first = instance->getObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(instance->getObject(), first);
    EXPECT_EQ(instance->getStoredState(), nullptr);
    EXPECT_EQ(static_cast<TestShape*>(first)->height, 4);

    OPtr<FXmlInstance> unknown = adoptRef(new FXmlInstance(32, "NoSuchClass", new FAttributes));
    EXPECT_EQ(unknown->getObject(), nullptr);
    // The state is dropped even when the class is unknown, so a failed attempt cannot be repeated
    // with it.
    EXPECT_EQ(unknown->getStoredState(), nullptr);
    EXPECT_EQ(unknown->getObject(), nullptr);

    // A reference with a key but no target has neither an object nor a class name to offer.
    OPtr<FXmlReference> dangling = adoptRef(new FXmlReference(48));
    EXPECT_EQ(dangling->getObject(), nullptr);
    EXPECT_FALSE(dangling->hasClassName("TestShape"));
}

TEST(AttributeDetacher, SharedObjectsBecomeOneInstance)
{
    OPtr<TestShape> shape = adoptRef(new TestShape(1, 2, "shared"));
    char8 label[] = "borrowed";
    uint8 bytes[] = { 7, 8 };
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    tree->setObject("first", shape, false);
    tree->setObject("second", shape, false);
    tree->setCString("label", label, false);
    tree->setBinary("bytes", bytes, 2, false);
    tree->appendToStringList("texts", u"list", false);
    // Replaces live objects by stored state and copies borrowed data, so the tree no longer
    // depends on what the caller holds. The changes to label and bytes just below must not show in
    // it.
    ASSERT_TRUE(tree->detachObjects());
    label[0] = 'B';
    bytes[0] = 0;

    OPtr<CmObject> first = adoptRef(tree->getObject("first", nullptr));
    // Looks at what the entry itself holds; getObject would answer with the object made from it.
    auto* instance = dynamic_cast<FXmlInstance*>(attributeObject(*tree->entries().find("first")));
    auto* reference = dynamic_cast<FXmlReference*>(attributeObject(*tree->entries().find("second")));
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(instance->getKey(), reference->getKey());
    // The object was set twice but is stored once. The second entry points to the first, so both
    // names lead to one new object and not to two.
    EXPECT_EQ(reference->getTarget(), instance);
    EXPECT_NE(first.get(), shape.get());
    OPtr<CmObject> second = adoptRef(tree->getObject("second", "TestShape"));
    EXPECT_EQ(second.get(), first.get());
    EXPECT_STREQ(tree->getCString("label"), "borrowed");
    EXPECT_EQ(static_cast<const uint8*>(tree->getBinaryData("bytes"))[0], 7);

    // One object that refuses to store makes the whole detach fail.
    shape->refuse = true;
    OPtr<FAttributes> refused = adoptRef(new FAttributes);
    refused->setObject("shape", shape, false);
    EXPECT_FALSE(refused->detachObjects());
}
