/*
 * Checks a list of tags, each with a name, a title and data, whose lookups go by name. Names may
 * repeat: a search answers the first match and a removal takes out one entry. The storage starts
 * empty and grows in steps of ten. An index out of range is tested separately for builds with and
 * without NDEBUG, because the outcome differs.
 */
#include "ui/skins/attributes/UTagList.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/valueobjects/UStringListValue.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;

TEST(UTagList, EntriesAreFoundCountedAndRemovedByName)
{
    OPtr<UTagList> list = adoptRef(new UTagList);
    EXPECT_TRUE(list->isTypeOf("UTagList", false));
    EXPECT_TRUE(list->isTypeOf("FObject", true));
    EXPECT_TRUE(list->entries().isEmpty());
    EXPECT_EQ(list->entries().capacity(), 0);

    list->addEntry("a", u"Alpha", "1");
    list->addEntry("b", u"Beta", "2");
    list->addEntry("a", u"Again", "3");
    // Null title and data are accepted, and "A" is a separate name from "a", so countEntries("a")
    // stays 2.
    list->addEntry("A", nullptr, nullptr);
    EXPECT_EQ(list->entries().count(), 4);
    EXPECT_EQ(list->entries().capacity(), 10);
    EXPECT_EQ(std::u16string(list->findEntry("a").title.wideText()), u"Alpha");
    EXPECT_EQ(list->countEntries("a"), 2);
    EXPECT_EQ(list->indexOf("b"), 1);
    EXPECT_EQ(list->indexOf("B"), -1) << "names compare with case";
    EXPECT_TRUE(list->hasEntry("A"));
    EXPECT_TRUE(list->findEntry("missing").name.isEmpty());

    // Removes just the first "a", leaving b, a, A; the next search for "a" therefore finds the
    // data "3".
    EXPECT_TRUE(list->removeEntry("a"));
    EXPECT_EQ(std::string(list->entryAt(0).name.narrowText()), "b");
    EXPECT_EQ(std::string(list->findEntry("a").data.narrowText()), "3");
    EXPECT_TRUE(list->entries().removeAt(0));
    // Unlike entryAt(), removeAt() reports a bad index through its answer and leaves the list as
    // it was.
    EXPECT_FALSE(list->entries().removeAt(5));
    EXPECT_EQ(list->entries().count(), 2);

    int32 walked = 0;
    for (UTagEntry& entry : list->entries())
        walked += entry.name.isEmpty() ? 0 : 1;
    EXPECT_EQ(walked, 2);
    list->entries().removeAll();
    EXPECT_TRUE(list->entries().isEmpty());
}

TEST(UTagList, FillsAStringListWithTheTitlesInOrder)
{
    UTagList list;
    list.addEntry("a", u"Alpha", nullptr);
    list.addEntry("b", u"Beta", nullptr);
    OPtr<UStringListValue> strings = adoptRef(new UStringListValue);
    strings->addString(u"old");
    // Filling replaces the old content: "old" is gone and two titles remain.
    list.fillStringList(*strings);
    ASSERT_EQ(strings->countStrings(), 2);
    EXPECT_STREQ(String(strings->getString(0)).narrowText(), "Alpha");
    EXPECT_STREQ(String(strings->getString(1)).narrowText(), "Beta");
}

TEST(UTagList, TheEleventhEntryGrowsTheArrayByTen)
{
    OPtr<UTagList> list = adoptRef(new UTagList);
    for (int32 i = 0; i < 10; ++i)
        list->addEntry(std::to_string(i).c_str(), u"", "");
    EXPECT_EQ(list->entries().capacity(), 10);
    // The first ten fit the capacity of 10; the eleventh raises it to 20, and the entries at both
    // ends must survive the growth.
    EXPECT_TRUE(list->addEntry("10", u"", ""));
    EXPECT_EQ(list->entries().capacity(), 20);
    EXPECT_EQ(std::string(list->entryAt(10).name.narrowText()), "10");
    EXPECT_EQ(std::string(list->entryAt(0).name.narrowText()), "0");
}

#ifdef NDEBUG
TEST(UTagList, AnIndexOutOfRangeAnswersTheEmptyEntry)
{
    OPtr<UTagList> list = adoptRef(new UTagList);
    list->addEntry("a", u"Alpha", "1");
    list->addEntry("b", u"Beta", "2");
    // With NDEBUG the call still answers a reference, to an entry with empty fields.
    UTagEntry& entry = list->entryAt(5);
    EXPECT_TRUE(entry.name.isEmpty());
    EXPECT_TRUE(entry.title.isEmpty());
    EXPECT_TRUE(entry.data.isEmpty());
}
#else
TEST(UTagListDeathTest, AnIndexOutOfRangeIsAProgrammerError)
{
    OPtr<UTagList> list = adoptRef(new UTagList);
    list->addEntry("a", u"Alpha", "1");
    // Without NDEBUG the process ends instead, and its error output must contain "index".
    EXPECT_DEATH(list->entryAt(5), "index");
}
#endif
