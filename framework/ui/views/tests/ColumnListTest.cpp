/*
 * Exercises a list of columns in which a column's number is its identity and its index is its
 * present place, so that moving changes the order of the numbers and removing renumbers them. Most
 * cases start from the same three columns, change the list and compare the numbers in list order,
 * the visible widths or the sorting column. A dependent on the list records which change bits are
 * set at the time of a notification, which also shows whether it came at once or deferred. The
 * later cases send columns through clones, attributes, object streams and the stored defaults,
 * including input that must be refused.
 */
#include "ui/views/lists/UColumnList.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/objects/streams/CmObjectStreamContext.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/preferences/FDefaultPool.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/views/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace Quillmark {
namespace {

// Counts the changes of a list and keeps the change bits each one carried.
struct ChangeCounter : CmObject {
    // Asks for the update handler before the counter is registered with a list, so the handler is
    // there when the first change is signalled.
    ChangeCounter() { UpdateHandler::instance(); }
    void notify(CmObject* changed, int32) override
    {
        ++changes;
        // The bits have to be read during the notification: the list clears them once its
        // dependents were told, so a later look would find 0.
        bits = static_cast<UColumnList*>(changed)->getFlags() & UColumnList::kChangeBits;
    }
    int32 changes = 0;
    int32 bits = 0;
};

// Gives the numbers in list order, so the result shows the arrangement: columns 0, 1, 2 with the
// last moved to the front read { 2, 0, 1 }.
std::vector<int32> numbersOf(const UColumnList& list)
{
    std::vector<int32> numbers;
    for (int32 i = 0; i < list.getColumnCount(); ++i)
        numbers.push_back(list.getColumn(i)->getNumber());
    return numbers;
}

// The object written to an object stream and read back as className; null when the read fails.
OPtr<CmObject> writtenAndReadBack(CmObject& object, const char8* className)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        // The writer lives in a scope of its own, so it is finished and destroyed before the
        // stream is rewound and read.
        CmObjectStreamContext writer(stream, 1);
        EXPECT_TRUE(writer.writeObject(&object));
    }
    stream->rewind();
    CmObjectStreamContext reader(stream, 0);
    return adoptRef(reader.readObject(className));
}

// Columns a, b, c (numbers 0, 1, 2) of width 50, in a list with every ability.
OPtr<UColumnList> threeColumns()
{
    OPtr<UColumnList> list = adoptRef(new UColumnList(UColumnList::kMove | UColumnList::kSize
        | UColumnList::kSort | UColumnList::kHideable));
    for (const char8* title : { "a", "b", "c" })
        list->addColumn(50, String(title));
    return list;
}

TEST(ColumnList, AddingTakesWidthsNumbersAndAbilitiesFromTheList)
{
    ViewTests::SchemeApplication application;
    OPtr<UColumnList> list = adoptRef(new UColumnList(UColumnList::kMove | UColumnList::kSort));
    // A width of -1 asks for one measured from the title in the scheme's column font; the minimum
    // width is set to the same value.
    UColumn* titled = list->addColumn(-1, String("Level"));
    ASSERT_NE(titled, nullptr);
    UFont font = application.scheme->getFont(UScheme::kColumnFont);
    EXPECT_EQ(titled->getWidth(), font.getStringWidth(u"Level") + 11);
    EXPECT_EQ(titled->getMinWidth(), titled->getWidth());
    // The movable and sortable flags follow from the list's own kMove and kSort. This list lacks
    // kHideable, and the column accordingly comes without that flag.
    EXPECT_EQ(titled->getFlags(), uint32(UColumn::kMovable | UColumn::kVisible | UColumn::kSortable | UColumn::kUntranslated));

    // Only -1 with a title stands for a measured width here: 0 is refused although a title is
    // given, and -5 without a title is refused too. Neither attempt leaves a column behind.
    EXPECT_EQ(list->addColumn(0, String("Zero")), nullptr);
    EXPECT_EQ(list->addColumn(-5, String()), nullptr);
    EXPECT_EQ(list->getColumnCount(), 1);

    UColumn* fixed = list->addColumn(40, String("Fixed"), 10, UColumnList::kAddNotMovable | UColumnList::kAddFixedWidth | UColumnList::kAddStretch);
    EXPECT_EQ(fixed->getNumber(), 1);
    EXPECT_FALSE(fixed->hasFlags(UColumn::kMovable));
    EXPECT_TRUE(fixed->hasFlags(UColumn::kFixedWidth | UColumn::kStretch));
    // One stretching column is enough to set the matching flag on the list itself.
    EXPECT_TRUE(list->hasFlags(UColumnList::kHasStretchColumn));

    // Numbers 0, 5, 2: an inserted column takes 6, an added one the count.
    list->getColumn(1)->setNumber(5);
    // Two columns are in the list at this point, so the new one gets number 2 although its
    // neighbour already has 5.
    list->addColumn(30, String("Two"));
    EXPECT_EQ(list->insertColumn(1, 30, String("Six"))->getNumber(), 6);
    EXPECT_EQ(numbersOf(*list), (std::vector<int32> { 0, 6, 5, 2 }));
    EXPECT_EQ(list->prependColumn(0, String("None")), nullptr) << "no width from the title";
    // The refused prepend did not count: four columns are in the list, hence number 4, even though
    // 5 and 6 are in use.
    EXPECT_EQ(list->addColumn(30, String("Four"))->getNumber(), 4);
}

TEST(ColumnList, LookupsWalkTheVisibleColumns)
{
    OPtr<UColumnList> list = threeColumns();
    list->getColumn(1)->setWidth(30);
    list->showColumn(0, false);
    // With column 0 hidden, column 1 covers 0 to 29 and column 2 covers 30 to 79, which makes the
    // total of 80. The right edge of a column belongs to its neighbour, so position 30 already
    // finds column 2, and 80 finds none.
    EXPECT_EQ(list->countVisible(), 2);
    EXPECT_EQ(list->getTotalWidth(), 80);
    // The two lookups are inverse to one another: visible place 0 holds number 1, while number 0
    // is hidden and so has no visible place.
    EXPECT_EQ(list->numberOfVisible(0), 1);
    EXPECT_EQ(list->visibleIndexOf(0), -1);
    EXPECT_EQ(list->visibleIndexOf(2), 1);
    EXPECT_EQ(list->numberAt(29), 1);
    EXPECT_EQ(list->numberAt(30), 2);
    EXPECT_EQ(list->visibleIndexAt(80), -1);
    int32 left = 0;
    int32 right = 0;
    ASSERT_TRUE(list->getColumnExtentByNumber(2, left, right));
    EXPECT_EQ(std::make_pair(left, right), std::make_pair(30, 80));
    EXPECT_FALSE(list->getColumnExtent(3, left, right));
    EXPECT_EQ(list->findColumnByTitle(String("c"))->getNumber(), 2);

    // Numbers above the count still get their bit.
    list->getColumn(2)->setNumber(9);
    BitSet visible;
    // Bits are set by column number and not by index, so the column at index 2 shows up as bit 9.
    ASSERT_TRUE(list->getVisibleColumns(visible));
    EXPECT_TRUE(visible.isSet(9));
    EXPECT_FALSE(visible.isSet(0));
    BitSet untouched;
    // A list without columns reports failure instead of handing out an empty set.
    EXPECT_FALSE(UColumnList().getVisibleColumns(untouched));
}

// A stored list gives its widths as they were written: sums of huge ones stop at the ends of
// the range.
TEST(ColumnList, SumsOfHugeWidthsStopAtTheRangesEnds)
{
    constexpr int32 kMost = std::numeric_limits<int32>::max();
    OPtr<UColumnList> list = threeColumns();
    for (int32 i = 0; i < 3; ++i)
        list->getColumn(i)->setWidth(kMost - 5);
    EXPECT_EQ(list->getTotalWidth(), kMost);
    // The first column ends at kMost - 5, so kMost - 6 is its last position. The second starts
    // there and would end far beyond the range, so its end is held at kMost.
    EXPECT_EQ(list->visibleIndexAt(kMost - 6), 0);
    EXPECT_EQ(list->visibleIndexAt(kMost - 5), 1);
    int32 left = 0;
    int32 right = 0;
    ASSERT_TRUE(list->getColumnExtent(2, left, right));
    // Both edges of the third column are held at the limit, which leaves it with no extent instead
    // of a negative one from an overflowed sum.
    EXPECT_EQ(std::make_pair(left, right), std::make_pair(kMost, kMost));

    constexpr int32 kLeast = std::numeric_limits<int32>::min();
    list->getColumn(0)->setWidth(kLeast + 5);
    list->getColumn(1)->setWidth(-10);
    list->getColumn(2)->setWidth(-10);
    // kLeast + 5 - 10 would already pass the lower end, so the sum is held at kLeast and the last
    // -10 cannot carry it round to a positive total.
    EXPECT_EQ(list->getTotalWidth(), kLeast);
}

TEST(ColumnList, HidingTheSortingColumnMovesSortingOn)
{
    OPtr<UColumnList> list = threeColumns();
    ChangeCounter counter;
    list->addDependent(&counter);
    // Sorting starts at column 0. With column 1 no longer sortable, hiding column 0 has to skip it
    // and land on 2.
    list->getColumn(1)->setFlags(UColumn::kSortable, false);
    list->showColumn(0, false);
    EXPECT_EQ(list->getSortingColumn(), 2) << "the first visible sortable column";
    EXPECT_EQ(counter.bits, UColumnList::kSortingColumnChanged | UColumnList::kVisibilityChanged);
    // Hiding the column and moving the sorting arrive as one notification that carries both bits.
    EXPECT_EQ(counter.changes, 1);
    EXPECT_EQ(list->getFlags() & UColumnList::kChangeBits, 0) << "cleared once the dependents were told";

    list->showColumn(2, false);
    // Column 1 is still visible here but not sortable, so it does not qualify and the list ends up
    // without a sorting column.
    EXPECT_EQ(list->getSortingColumn(), -1) << "no visible sortable column left";

    // A column that is not hideable stays, silently.
    list->getColumn(1)->setFlags(UColumn::kHideable, false);
    int32 before = counter.changes;
    list->showColumn(1, false);
    EXPECT_TRUE(list->getColumn(1)->isVisible());
    EXPECT_EQ(counter.changes, before);

    // Hide all keeps what cannot be hidden; show all brings sorting back only when asked.
    BitSet none(3);
    list->setVisibleColumns(none);
    // Columns 0 and 2 were hidden already; only column 1, which lost its hideable flag, survives
    // the empty set.
    EXPECT_EQ(list->countVisible(), 1);
    BitSet all(3);
    all.setAll();
    list->setVisibleColumns(all);
    EXPECT_EQ(list->countVisible(), 3);
    // The counter is declared after the list and is therefore destroyed first, so it must be taken
    // off the list's dependents before the scope ends.
    list->removeDependent(&counter);
}

TEST(ColumnList, WidthsStopAtTheMinimumAndMovesNeedMovableColumns)
{
    OPtr<UColumnList> list = threeColumns();
    ChangeCounter counter;
    list->addDependent(&counter);
    list->getColumn(0)->setMinWidth(20);
    // A width below the minimum still counts as success: 5 is raised to the minimum of 20 and the
    // call returns true.
    EXPECT_TRUE(list->setColumnWidth(0, 5));
    EXPECT_EQ(list->getColumn(0)->getWidth(), 20);
    EXPECT_EQ(counter.changes, 0) << "deferred";
    // Width changes wait in the update handler until it is triggered, unlike the visibility
    // changes, which reach a dependent at once.
    UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
    EXPECT_EQ(counter.changes, 1);
    EXPECT_EQ(counter.bits, UColumnList::kWidthChanged);
    list->removeDependent(&counter);
    EXPECT_FALSE(list->setColumnWidth(7, 40));
    list->setMinWidth(1, 60);
    // Raising the minimum above the current width of 50 pulls the width up with it.
    EXPECT_EQ(list->getColumn(1)->getWidth(), 60);

    list->addColumn(50, String("d"));
    list->getColumn(2)->setFlags(UColumn::kMovable, false);
    EXPECT_FALSE(list->moveColumn(0, 3)) << "a fixed column lies in between";
    EXPECT_FALSE(list->moveColumn(1, 1));
    // The fixed column sits at index 2. A move from 0 to 3 would have to cross it, while one from
    // 1 to 0 does not touch it.
    EXPECT_TRUE(list->moveColumn(1, 0));
    EXPECT_EQ(numbersOf(*list), (std::vector<int32> { 1, 0, 2, 3 }));

    // Removing renumbers the columns above and follows the sorting column.
    list->setSortingColumn(3);
    // Index 0 holds number 1 after the move. Taking it out leaves 0, 2, 3, which close up to 0, 1,
    // 2, and the sorting column goes from 3 to 2 with its column.
    ASSERT_TRUE(list->removeColumn(0));
    EXPECT_EQ(numbersOf(*list), (std::vector<int32> { 0, 1, 2 }));
    EXPECT_EQ(list->getSortingColumn(), 2);
    EXPECT_FALSE(list->removeColumn(3));
    EXPECT_FALSE(list->removeColumn(-1));
}

TEST(ColumnList, RemovingAColumnKeepsTheRowsSortedByTheSameColumn)
{
    // All cases sort by number 2, the column titled "c". Removing a lower number shifts "c" down
    // to 1, so the sorting number must shift too; left at 2 it would name no column.
    struct Case {
        int32 removedIndex;
        int32 sortingAfter;
        const char8* sortedTitle;
    } cases[] = {
        { 1, 1, "c" }, // the column just before the sorted one
        { 0, 1, "c" },
        { 2, 0, "a" }, // the sorted column itself: the first visible sortable one
    };
    for (const Case& c : cases) {
        OPtr<UColumnList> list = threeColumns();
        list->setSortingColumn(2);
        ASSERT_TRUE(list->removeColumn(c.removedIndex));
        EXPECT_EQ(list->getSortingColumn(), c.sortingAfter) << c.removedIndex;
        // The title is compared as well as the number, because the right number on the wrong
        // column would leave the rows sorted by something else.
        UColumn* sorted = list->findColumn(list->getSortingColumn());
        ASSERT_NE(sorted, nullptr);
        EXPECT_EQ(std::string(sorted->getTitle().narrowText()), c.sortedTitle) << c.removedIndex;
    }
}

TEST(ColumnList, CopiesCloneTheColumns)
{
    OPtr<UColumnList> list = threeColumns();
    list->getColumn(0)->attributes().setInt64("kept", 4);
    list->setSortingColumn(2);
    OPtr<UColumnList> copy = adoptRef(static_cast<UColumnList*>(list->clone()));
    ASSERT_EQ(copy->getColumnCount(), 3);
    EXPECT_NE(copy->getColumn(0), list->getColumn(0));
    EXPECT_EQ(copy->getColumn(0)->attributes().getInt64Value("kept"), 4);
    EXPECT_EQ(copy->getSortingColumn(), 2);
    // Writing to the copy after cloning shows that the attributes are separate: the original must
    // keep its 4.
    copy->getColumn(0)->attributes().setInt64("kept", 5);
    EXPECT_EQ(list->getColumn(0)->attributes().getInt64Value("kept"), 4);
}

TEST(ColumnList, AttributesAndStreamsKeepTheColumns)
{
    OPtr<UColumnList> list = threeColumns();
    list->getColumn(1)->setWidth(77);
    list->getColumn(1)->attributes().setInt64("kept", 4);
    list->setSortingColumn(1);

    FAttributes tree;
    ASSERT_TRUE(list->storeAttributes(tree));
    OPtr<UColumnList> restored = adoptRef(new UColumnList);
    ASSERT_TRUE(restored->restoreAttributes(tree));
    EXPECT_EQ(numbersOf(*restored), numbersOf(*list));
    EXPECT_EQ(restored->getColumn(1)->getWidth(), 77);
    EXPECT_EQ(restored->getFlags(), list->getFlags());
    EXPECT_EQ(restored->getSortingColumn(), 1);
    // Equal numbers alone would also fit shared columns, so the pointers are compared to show that
    // restoring made new ones.
    EXPECT_NE(restored->getColumn(0), list->getColumn(0));

    FAttributes bare;
    bare.setCString("Name", "x");
    UColumn column;
    // The attributes hold neither a width nor a minimum, so the column takes 100 and 50.
    column.restoreAttributes(bare);
    EXPECT_EQ(column.getWidth(), 100);
    EXPECT_EQ(column.getMinWidth(), 50);

    OPtr<CmObject> read = writtenAndReadBack(*list, "UColumnList");
    ASSERT_NE(read, nullptr);
    auto& copy = static_cast<UColumnList&>(*read);
    EXPECT_EQ(numbersOf(copy), numbersOf(*list));
    EXPECT_EQ(copy.getColumn(1)->getWidth(), 77);
    EXPECT_EQ(copy.getColumn(1)->attributes().getInt64Value("kept"), 4);
    EXPECT_EQ(copy.getSortingColumn(), 1);
    EXPECT_TRUE(copy.hasFlags(UColumnList::kTranslate)) << "always set after reading";
}

// A stored number outside the range fails a stream read and is left out of a restore, so
// that no set of numbers grows with it.
TEST(ColumnList, StoredNumbersOutsideTheRangeAreRefused)
{
    auto restoredNumber = [](int32 number) {
        OPtr<UColumn> written = adoptRef(new UColumn);
        written->setNumber(number);
        FAttributes tree;
        written->storeAttributes(tree);
        OPtr<UColumn> restored = adoptRef(new UColumn);
        // The number 3 is put there beforehand as a mark: if it is still there after the restore,
        // the stored number was left out.
        restored->setNumber(3);
        restored->restoreAttributes(tree);
        return restored->getNumber();
    };
    for (int32 number : { UColumn::kMaxStoredNumber + 1, -1, std::numeric_limits<int32>::max() }) {
        OPtr<UColumn> written = adoptRef(new UColumn);
        written->setNumber(number);
        EXPECT_EQ(writtenAndReadBack(*written, "UColumn"), nullptr) << number;
        EXPECT_EQ(restoredNumber(number), 3) << number;
    }
    // The largest permitted number itself is accepted, so the limit is inclusive.
    EXPECT_EQ(restoredNumber(UColumn::kMaxStoredNumber), UColumn::kMaxStoredNumber);
}

TEST(ColumnList, ACraftedColumnCountFailsCleanly)
{
    // None of these counts is backed by column data: one is huge, one negative, and 3 is plausible
    // but the stream ends too soon. Reading must fail without the list growing beyond the three
    // columns it already had.
    for (int32 count : { 0x7FFFFFFF, -1, 3 }) {
        OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
        stream->writeInt16(CmContainer::kOwned);
        stream->writeInt32(count);
        stream->writeInt32(0);
        stream->rewind();
        CmObjectStreamContext reader(stream, 0);
        OPtr<UColumnList> list = threeColumns();
        EXPECT_FALSE(list->readFromStream(reader)) << count;
        EXPECT_LE(list->getColumnCount(), 3) << count;
    }
    // A list cut short of its flags fails too.
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    stream->writeInt16(CmContainer::kOwned);
    stream->writeInt32(0);
    stream->rewind();
    CmObjectStreamContext reader(stream, 0);
    OPtr<UColumnList> list = threeColumns();
    EXPECT_FALSE(list->readFromStream(reader));
}

TEST(ColumnList, TheArrangementPersistsAcrossARestart)
{
    TestSupport::TemporaryFolder folder("qm-column-setup");
    std::string root = folder.path();
    // The folder has to be in the environment before the start-up procedures run, because the
    // defaults file is expected below it further down.
    setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    ASSERT_TRUE(OneTimeProcedure::runInit(50));
    FDefaultPool& pool = FDefaultPool::global();
    ASSERT_TRUE(pool.applyLoaded());
    {
        OPtr<UColumnList> list = threeColumns();
        // The name holds characters that XML reserves, so the file stays well formed only if they
        // are escaped.
        list->setAutosaveName("Mixer & <Inputs>");
        list->setColumnWidth(0, 90);
        list->showColumn(1, false);
        // Moving index 2 to the front turns 0, 1, 2 into 2, 0, 1, so afterwards the widened column
        // 0 lies at index 1 and the hidden column 1 at index 2.
        list->moveColumn(2, 0);
        list->saveSetup();
    }
    ASSERT_TRUE(pool.save(false));
    // The section is dropped from memory after saving, so what the later checks find can only have
    // come from the file.
    pool.removeDefaults(UColumnList::kSetupSection, 0);
    ASSERT_TRUE(pool.load());
    ASSERT_TRUE(pool.applyLoaded());

    std::string file = root + "/quillmark/Defaults.xml";
    EXPECT_NE(TestSupport::readFile(file).find(UColumnList::kSetupSection), std::string::npos);
    if (std::system("command -v xmllint > /dev/null") == 0) {
        EXPECT_EQ(std::system(("xmllint --noout '" + file + "'").c_str()), 0);
    }

    OPtr<UColumnList> list = threeColumns();
    // Giving the list its name is what brings the stored arrangement back; until then it has its
    // initial order 0, 1, 2.
    list->setAutosaveName("Mixer & <Inputs>");
    EXPECT_EQ(numbersOf(*list), (std::vector<int32> { 2, 0, 1 }));
    EXPECT_EQ(list->getColumn(1)->getWidth(), 90);
    EXPECT_FALSE(list->getColumn(2)->isVisible());

    // A setup naming columns 2 and 0 puts the others after them.
    OPtr<FAttributes> partial = adoptRef(new FAttributes);
    for (int32 number : { 2, 0 }) {
        auto* entry = new FAttributes;
        entry->setInt64("number", number);
        partial->addToSubList("columns", entry);
    }
    ASSERT_TRUE(pool.setObject(UColumnList::kSetupSection, "Partial", partial.take(), 0));
    OPtr<UColumnList> other = threeColumns();
    other->setAutosaveName("Partial");
    EXPECT_EQ(numbersOf(*other), (std::vector<int32> { 2, 0, 1 }));
    // The entries carry nothing but a number, and column 1 has no entry at all; neither hides a
    // column.
    EXPECT_EQ(other->countVisible(), 3);
    // The pool is global to the program, so the stored setups are removed before other cases run.
    pool.removeDefaults(UColumnList::kSetupSection, 0);
}

} // namespace
} // namespace Quillmark
