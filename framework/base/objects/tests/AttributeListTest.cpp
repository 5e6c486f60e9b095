/*
 * Checks the lists beneath the attribute trees: how an entry is found, replaced or appended, which
 * marks it keeps and who holds a reference to its object. FStringIDAttributeList and
 * FIntIDAttributeList keep their entries sorted by key, while FAttributeEntries keeps them in the
 * order they were set. Reference counts are read with referencesOf, so an expected number is the
 * local OPtr's own reference plus whatever a list holds. The last tests cover FStringList and
 * FObjectList, whose constructor flag decides whether they own their items.
 */
#include "AttributeTestSupport.h"

#include "base/core/object/OPtr.h"
#include "base/objects/text/CmString.h"
#include "base/objects/attributes/FAttributeList.h"
#include "base/objects/attributes/FObjectList.h"
#include "base/objects/attributes/FStringList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Quillmark;
using Test::referencesOf;
using Test::TestShape;

namespace {

// Returns a std::string so that EXPECT_EQ compares the characters and not two pointers. The index
// must be in range, since the entry is used without a check.
std::string nameAt(const FStringIDAttributeList& list, int32 index)
{
    return list.at(index)->getName().narrowText();
}

} // namespace

TEST(FAttributeList, SetReplacesTheEntryUnlessAskedToAppend)
{
    FStringIDAttributeList list;
    // The container is made by the first set, so a fresh list has none.
    EXPECT_EQ(list.getContainer(), nullptr);
    EXPECT_TRUE(list.setInt("Mode", 3));
    EXPECT_TRUE(list.setInt("Mode", 3));
    ASSERT_EQ(list.count(), 1);
    int64 mode = 0;
    EXPECT_TRUE(list.getInt("Mode", mode));
    EXPECT_EQ(mode, 3);

    // With kAttributeAppend the name is not matched against the entries already there, so a second
    // "Mode" stands beside the first.
    EXPECT_TRUE(list.setInt("Mode", 4, kAttributeAppend));
    EXPECT_EQ(list.count(), 2);
    ASSERT_NE(list.find("Mode"), nullptr);
    EXPECT_EQ(list.find("Missing"), nullptr);
    EXPECT_FALSE(list.getInt("Missing", mode));
}

TEST(FAttributeList, SortedFormKeepsByteOrderAndSearchesBinary)
{
    FStringIDAttributeList list;
    // Set out of order on purpose. Byte order puts capitals first, which gives A, B, a, b, c at 0
    // to 4.
    for (const char8* name : { "b", "B", "a", "c", "A" })
        list.setInt(name, 1);
    ASSERT_EQ(list.count(), 5);
    EXPECT_EQ(nameAt(list, 0), "A");
    EXPECT_EQ(nameAt(list, 1), "B");
    EXPECT_EQ(nameAt(list, 2), "a");
    EXPECT_EQ(list.indexOf("a"), 2);
    EXPECT_EQ(list.indexOf("c"), 4);
    // "C" would belong between "B" and "a", yet a miss answers -1 and not the place where it would
    // go.
    EXPECT_EQ(list.indexOf("C"), -1);

    FAttributeEntries inOrder;
    for (const char8* name : { "b", "B", "a" })
        inOrder.setInt(name, 1);
    EXPECT_EQ(std::string(inOrder.at(0)->getName().narrowText()), "b");
    EXPECT_EQ(inOrder.indexOf("a"), 2);
}

TEST(FAttributeList, EntriesKeepCopiesOfTheirNames)
{
    auto copy = std::make_unique<FAttributeEntries>();
    {
        FAttributeEntries entries;
        std::string name = "first";
        // The three texts are five characters long, so the assignments overwrite the same buffer.
        // An entry that kept only the pointer would end up named "xxxxx".
        entries.setInt(name.c_str(), 1);
        name = "other";
        entries.setInt(name.c_str(), 2);
        name = "xxxxx";
        EXPECT_EQ(entries.indexOf("first"), 0);
        EXPECT_EQ(entries.indexOf("other"), 1);
        // The copy has to hold its own names as well, because entries is destroyed at the end of
        // this block and is read through copy afterwards.
        copy->copyEntriesFrom(entries);
    }
    ASSERT_EQ(copy->count(), 2);
    EXPECT_STREQ(copy->at(0)->getName().narrowText(), "first");
    int64 value = 0;
    EXPECT_TRUE(copy->getInt("other", value));
    EXPECT_EQ(value, 2);
}

TEST(FAttributeList, ObjectModesCountReferences)
{
    // Both objects are declared before the list and so outlive it, which the kAttributePlain entry
    // at the end needs because it holds no reference.
    OPtr<TestShape> first = adoptRef(new TestShape);
    OPtr<TestShape> second = adoptRef(new TestShape);
    FStringIDAttributeList list;

    // A null object on a missing name adds nothing, but the container is made.
    EXPECT_TRUE(list.setObject("shape", nullptr, kAttributeShare));
    EXPECT_NE(list.getContainer(), nullptr);
    EXPECT_EQ(list.count(), 0);

    list.setObject("shape", first, kAttributeShare);
    EXPECT_EQ(referencesOf(first), 2u);
    // Replacing a shared object releases the old one, 2 to 1, and takes a reference to the new
    // one, 1 to 2.
    list.setObject("shape", second, kAttributeShare);
    EXPECT_EQ(referencesOf(first), 1u);
    EXPECT_EQ(referencesOf(second), 2u);
    list.setObject("shape", nullptr, kAttributeShare);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(referencesOf(second), 1u);

    // This extra reference is the one kAttributeAdopt takes over. The count stays at 2, one for
    // the OPtr and one for the list.
    first->addRef();
    list.setObject("shape", first, kAttributeAdopt);
    EXPECT_EQ(referencesOf(first), 2u);
    // Adopting the object already held drops the reference handed over.
    first->addRef();
    list.setObject("shape", first, kAttributeAdopt);
    EXPECT_EQ(referencesOf(first), 2u);
    list.remove("shape");
    EXPECT_EQ(referencesOf(first), 1u);

    list.setObject("plain", first, kAttributePlain);
    EXPECT_EQ(referencesOf(first), 1u);
    // The class name may be that of the object or of a base class; with an unrelated class the
    // result is null.
    EXPECT_EQ(list.getObject("plain", "TestShape"), first.get());
    EXPECT_EQ(list.getObject("plain", "CmObject"), first.get());
    EXPECT_EQ(list.getObject("plain", "CmString"), nullptr);
}

TEST(FAttributeList, AppendedObjectsAndTextsKeepEveryEntryOfAName)
{
    OPtr<TestShape> first = adoptRef(new TestShape);
    OPtr<TestShape> second = adoptRef(new TestShape);
    FStringIDAttributeList list;
    list.setObject("shape", first, kAttributeShare, kAttributeAppend);
    list.setObject("shape", second, kAttributeShare, kAttributeAppend);
    EXPECT_EQ(list.count(), 2);
    // A null object with kAttributeAppend removes nothing.
    list.setObject("shape", nullptr, kAttributeShare, kAttributeAppend);
    EXPECT_EQ(list.count(), 2);

    list.setString("text", "a", false, kAttributeAppend);
    list.setString("text", "b", false, kAttributeAppend);
    // Without kAttributeAppend the first "text" is overwritten, so a, b becomes c, b. With the two
    // shapes that still makes four entries.
    list.setString("text", "c", false);
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(std::string(list.find("text")->getString8()), "c") << "the first entry of the name takes it";
}

TEST(FAttributeList, GetIntReadsTextButNotDoubles)
{
    FStringIDAttributeList list;
    list.setString("text", "42", false);
    list.setFloat("double", 2.5);
    int64 value = -1;
    EXPECT_TRUE(list.getInt("text", value));
    EXPECT_EQ(value, 42);
    // A double counts as found but yields 0. The 42 left from the read before shows that value
    // really is overwritten. FAttributes::getInt64 differs here and converts a double.
    EXPECT_TRUE(list.getInt("double", value));
    EXPECT_EQ(value, 0);
}

TEST(FAttributeList, OptionsMarkNewEntriesOnly)
{
    FStringIDAttributeList list;
    list.setInt("kept", 1, kAttributeNotStreamed);
    // The entry already exists, so its marks stay as first given and kAttributeNotCopied is
    // ignored, while the kind of value does change to a float.
    list.setFloat("kept", 2.0, kAttributeNotCopied);
    uint16 flags = list.find("kept")->getFlags();
    EXPECT_TRUE(flags & FAttributeValue::kNotStreamed);
    EXPECT_FALSE(flags & FAttributeValue::kNotCopied);
    EXPECT_TRUE(flags & FAttributeValue::kFloat);

    list.setInt("copy", 1, kAttributeFullCopy | kAttributeNotCopied);
    EXPECT_EQ(list.find("copy")->getFlags() & FAttributeValue::kPersistentMarks,
        FAttributeValue::kFullCopy | FAttributeValue::kNotCopied);

    int anchor = 0;
    // A raw pointer gets the kNotStreamed mark without being asked for it.
    list.setPointer("pointer", &anchor);
    EXPECT_TRUE(list.find("pointer")->getFlags() & FAttributeValue::kNotStreamed);
}

TEST(FAttributeList, IntIdListsFindById)
{
    FIntIDAttributeList list;
    // Ids sort as unsigned numbers, so -1, which is 0xFFFFFFFF, comes last: 3, 7, -1.
    list.setInt(-1, 1);
    list.setInt(7, 2);
    list.setInt(3, 3);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.at(0)->getId(), 3);
    EXPECT_EQ(list.at(2)->getId(), -1);
    int64 value = 0;
    EXPECT_TRUE(list.getInt(7, value));
    EXPECT_EQ(value, 2);
}

// List values

TEST(FStringList, NextStringWalksOnceThenStartsAgain)
{
    FStringList list(true);
    for (const char16* text : { u"one", u"two", u"three" })
        list.appendText(text, true, false);
    String text;
    for (const char16* expected : { u"one", u"two", u"three" }) {
        ASSERT_TRUE(list.nextString(text));
        EXPECT_EQ(text.compare(ConstString(expected)), 0);
    }
    // The end is reported once, and that same call sets the walk back, so the next one yields
    // "one" again.
    EXPECT_FALSE(list.nextString(text));
    ASSERT_TRUE(list.nextString(text));
    EXPECT_EQ(text.compare(ConstString(u"one")), 0);
    EXPECT_EQ(list.textAt(3), nullptr);
}

TEST(FStringList, CopyOfBorrowedTextsOwnsThem)
{
    auto text = std::make_unique<char16[]>(4);
    std::u16string(u"abc").copy(text.get(), 3);
    // std::u16string::copy writes no terminator, so the fourth element has to be set by hand.
    text[3] = 0;
    FStringList borrowed(false);
    borrowed.appendText(text.get(), false, false);
    borrowed.appendText(nullptr, false, false);
    EXPECT_EQ(borrowed.textAt(0), text.get());
    EXPECT_EQ(borrowed.count(), 1);

    OPtr<FStringList> copy(adoptRef(static_cast<FStringList*>(borrowed.clone())));
    // Frees the original characters. The clone can be read afterwards only because it made its own
    // copy.
    text.reset();
    EXPECT_TRUE(copy->ownsTexts());
    EXPECT_EQ(std::u16string(copy->textAt(0)), u"abc");
}

TEST(FObjectList, OwningListsReleaseTheirItems)
{
    OPtr<CmString> item = adoptRef(new CmString("x"));
    {
        OPtr<FObjectList> plain = adoptRef(new FObjectList(false));
        plain->items().add(item);
        EXPECT_EQ(referencesOf(item), 1u);
    }
    EXPECT_EQ(referencesOf(item), 1u);
    {
        OPtr<FObjectList> owning = adoptRef(new FObjectList(true));
        // An owning list releases what it holds, so the test gives it a reference of its own. The
        // new CmString needs no addRef, as its first reference passes to the list.
        item->addRef();
        owning->items().add(item);
        owning->items().add(new CmString("y"));
        OPtr<FObjectList> copy(adoptRef(static_cast<FObjectList*>(owning->clone())));
        // Still 2 and not 3, because the clone made new items and did not share these.
        EXPECT_EQ(referencesOf(item), 2u);
        EXPECT_NE(copy->items().at(0), item.get());
    }
    EXPECT_EQ(referencesOf(item), 1u);
}
