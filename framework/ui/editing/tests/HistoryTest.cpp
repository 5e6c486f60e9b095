/*
 * Exercises the edit history's list, its branch picture and its window, and checks rows, cell
 * texts, pixels and window counts. The tests perform titled actions on a processor, set a
 * controller on it, and then put a list definition or a branch view on that controller. After the
 * history changes, rebuild() brings the list up to date and layout() the branch view, so these
 * calls come before the rows are read again. The clock value and the alert answer are file-level
 * variables shared with the two hook functions, and the fixture's destructor puts the process-wide
 * settings back.
 */
#include "base/core/runtime/Alert.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/actions/GActionProcessor.h"
#include "base/runtime/actions/IActionFilter.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/editing/history/EditHistory.h"
#include "ui/editing/history/GActionBranchView.h"
#include "ui/editing/history/GActionFilterItem.h"
#include "ui/editing/history/GActionProcessorController.h"
#include "ui/editing/history/GActionProcessorDef.h"
#include "ui/editing/tests/EditorFixture.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/controls/tests/SheetTestSupport.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/tests/FakeSkin.h"
#include "ui/views/tests/GoldenPicture.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/scheme/UScheme.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;
using namespace Quillmark::EditorTest;

namespace {

// Time handed to the processor. perform() moves it forward and nothing sets it back, so it keeps
// rising across the tests of one run.
int64 historyNow = 0;

// Installed by the fixture through setClock(), so that time moves when perform() moves it and not
// while a test runs.
int64 historyClock()
{
    return historyNow;
}

// Claims the actions whose title does not start with "hidden".
class VisibleFilter : public IActionFilter {
public:
    int32 test(CmObject* object) override
    {
        // Null and objects of other classes are not claimed. The check has to stand before the
        // static_cast, which verifies nothing by itself.
        if (!object || !object->isA("GAction"))
            return 0;
        String title(static_cast<GAction*>(object)->getTitle());
        // The first letter decides: "hidden" gives 0, while "a", "c", "d" and "fork" give 1. A
        // title that a test wants to see with this filter on must therefore not begin with 'h'.
        return title.narrowText()[0] == 'h' ? 0 : 1;
    }
};

int32 historyAlertAnswer = 1;
// Questions asked since a test last set this to 0; the fixture does not clear it either.
int historyAlerts = 0;

// Answers at once without showing a box. The texts are ignored and nothing is written through the
// bool pointer.
int32 answerHistoryAlert(const char16*, int32, const char16*, const char16*, const char16*, bool*)
{
    ++historyAlerts;
    return historyAlertAnswer;
}

// The clock, the keep-branches switch, the action filters and the alert handler are shared by the
// whole process, not held by this processor. The destructor has to restore them, or the next test
// would start with what this one left.
struct HistoryFixture : EditorFixture {
    OPtr<GActionProcessor> processor = adoptRef(new GActionProcessor);
    // The initialiser does two things: it installs the test's handler and keeps the one that was
    // there, for the destructor to give back.
    AlertBoxHandler previousAlerts = setAlertBoxHandler(answerHistoryAlert);

    HistoryFixture() { GActionProcessor::setClock(historyClock); }
    ~HistoryFixture() override
    {
        GActionProcessor::setClock(nullptr);
        // Tests that need forks switch this on. Resetting it here also covers a test that an
        // ASSERT ends early.
        GActionProcessor::setKeepBranches(false);
        setAlertBoxHandler(previousAlerts);
        removeAllActionFilters();
    }
    // Performs one action with this title. The caller gets a plain pointer without ownership,
    // since the local OPtr ends with the call.
    GAction* perform(const char16* title)
    {
        // The clock moves before the action is performed, so two actions in a row see times 10000
        // apart, for example 10000 and 20000.
        historyNow += 10000;
        OPtr<GAction> action = performOn(*processor, title);
        return action;
    }
    // A refused cell reads "(none)", which keeps it apart from a cell that exists but is empty.
    std::string cell(GActionProcessorDef& def, int32 row, int32 column)
    {
        String text;
        if (!def.getCellText(row, text, column))
            return "(none)";
        return text.narrowText();
    }
};

// One history of three actions is taken through clicks and keys, and each step starts from the
// state the step before it left. The last executed row goes 2, -1, 2, 1, 0, 1, so the blocks can't
// be reordered.
TEST_F(HistoryFixture, TheListFollowsTheHistoryAndItsExecutionLine)
{
    for (const char16* title : { u"one", u"two", u"three" })
        perform(title);
    OPtr<GActionProcessorController> controller = adoptRef(new GActionProcessorController(processor, nullptr));
    OPtr<GActionProcessorDef> def = adoptRef(new GActionProcessorDef(controller));
    // rebuild() returns whether the list changed: true for the first fill, false for a second call
    // on the same history.
    EXPECT_TRUE(def->rebuild());
    EXPECT_FALSE(def->rebuild()) << "nothing changed";
    ASSERT_EQ(def->getActions().count(), 3);
    EXPECT_EQ(def->getLastExecutedRow(), 2);
    // Rows count from 0 but the number column counts from 1, so row 0 shows "1".
    EXPECT_EQ(cell(*def, 0, GActionProcessorDef::kNumberColumn), "1");
    EXPECT_EQ(cell(*def, 1, GActionProcessorDef::kActionColumn), "two");
    EXPECT_EQ(cell(*def, 2, GActionProcessorDef::kStateColumn), "Executed");

    // All executed: the line lies at the top of the empty last row.
    int32 y = 0;
    // The arguments are the row, its top and its bottom. With rows 20 high, row 3 spans 60 to 80
    // and the line at its top is y = 60.
    EXPECT_TRUE(def->executionLineIn(3, 60, 80, y));
    EXPECT_EQ(y, 60);
    // The same line seen from the row above it: row 2 spans 40 to 60, so it reports its bottom
    // edge, again 60. Row 1 touches no line and returns false.
    EXPECT_TRUE(def->executionLineIn(2, 40, 60, y));
    EXPECT_EQ(y, 60);
    EXPECT_FALSE(def->executionLineIn(1, 20, 40, y));

    // A click on row 0 undoes everything, the line then at the top of row 0.
    EXPECT_TRUE(def->editCell(URect(), GActionProcessorDef::kActionColumn, 0, false));
    EXPECT_EQ(processor->getUndoAction(), nullptr);
    def->rebuild();
    // The line belongs above row getLastExecutedRow() + 1. With nothing executed that is -1 + 1 =
    // 0; with three executed it was 2 + 1 = 3.
    EXPECT_EQ(def->getLastExecutedRow(), -1);
    EXPECT_TRUE(def->executionLineIn(0, 0, 20, y));
    EXPECT_EQ(y, 0);
    EXPECT_EQ(cell(*def, 0, GActionProcessorDef::kStateColumn), "Undone");

    // A click below the rows redoes everything; one on row 2 leaves two done.
    EXPECT_TRUE(def->editCell(URect(), GActionProcessorDef::kActionColumn, -1, false));
    def->rebuild();
    EXPECT_EQ(def->getLastExecutedRow(), 2);
    // A click on row r leaves r actions executed. Row 2 thus undoes "three" itself and leaves rows
    // 0 and 1 done, where the last executed row is 1.
    def->editCell(URect(), GActionProcessorDef::kActionColumn, 2, false);
    def->rebuild();
    EXPECT_EQ(def->getLastExecutedRow(), 1);

    // Up Arrow undoes one step, Down Arrow redoes it.
    EXPECT_TRUE(def->keyDown(UKeyCode(0, UKeyCode::kUpKey, 0)));
    def->rebuild();
    EXPECT_EQ(def->getLastExecutedRow(), 0);
    // The UKeyCode arguments are character, key and modifiers; an arrow key has no character,
    // hence the 0 in front.
    EXPECT_TRUE(def->keyDown(UKeyCode(0, UKeyCode::kDownKey, 0)));
    // "three" could still be redone here, so the refusal comes from the Shift modifier. The last
    // executed row stays 1 instead of becoming 2.
    EXPECT_FALSE(def->keyDown(UKeyCode(0, UKeyCode::kDownKey, UKeyCode::kShift)));
    def->rebuild();
    EXPECT_EQ(def->getLastExecutedRow(), 1);
}

// Counts the filters deleted.
class CountedFilter : public IActionFilter {
public:
    // Keeps a reference to the caller's counter, which must therefore outlive the filter. The test
    // declares the counter before the items for that reason.
    explicit CountedFilter(int& deleted)
        : m_deleted(deleted)
    {
    }
    ~CountedFilter() override { ++m_deleted; }
    int32 test(CmObject*) override { return 1; }

private:
    int& m_deleted;
};

TEST_F(HistoryFixture, CopiesOfTheListAndOfAFilterItemTakeNoOwnership)
{
    int deleted = 0;
    // The plain pointer is kept to compare with the copy's filter. It dangles once the owning item
    // is released below, so the comparison comes first.
    auto* filter = new CountedFilter(deleted);
    OPtr<GActionFilterItem> item = adoptRef(new GActionFilterItem(filter, true, u"Counted"));
    OPtr<GActionFilterItem> copy = adoptRef(static_cast<GActionFilterItem*>(item->clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getFilter(), filter);
    EXPECT_EQ(std::u16string(copy->getTitle().wideText()), u"Counted");
    // The owner goes first, so the copy outlives the filter it points to. Releasing the copy
    // afterwards must leave the count at 1.
    item = nullptr;
    EXPECT_EQ(deleted, 1);
    copy = nullptr;
    EXPECT_EQ(deleted, 1) << "only the owning item deletes the filter";

    perform(u"one");
    OPtr<GActionProcessorController> controller = adoptRef(new GActionProcessorController(processor, nullptr));
    OPtr<GActionProcessorDef> def = adoptRef(new GActionProcessorDef(controller));
    def->rebuild();
    // Cloned after rebuild(), so that there is one action for the copy to carry over along with
    // the processor.
    OPtr<GActionProcessorDef> list = adoptRef(static_cast<GActionProcessorDef*>(def->clone()));
    EXPECT_EQ(list->getProcessor(), processor.get());
    EXPECT_EQ(list->getActions().count(), 1);
    // Once the first definition is gone, only the copy could still receive the controller's
    // update. kResultFalse shows that nobody did.
    def = nullptr;
    EXPECT_EQ(UpdateHandler::instance(true)->triggerUpdates(static_cast<CmObject*>(controller.get()), 1), kResultFalse)
        << "the copy is nobody's dependent";
}

TEST_F(HistoryFixture, ForksShowTheirBranchesAndAskBeforeTheyGo)
{
    // Has to be on before the loop, because the undone "b" and "c" must survive the actions
    // performed after them.
    GActionProcessor::setKeepBranches(true);
    GAction* first = perform(u"first");
    // Each undo returns the history to "first", so the next action becomes another successor of
    // it. With "b", "c" and "d" that makes three successors and three branches; "d" is not undone
    // and ends the active one.
    for (const char16* title : { u"b", u"c" }) {
        perform(title);
        processor->undo();
    }
    perform(u"d");
    ASSERT_EQ(first->getSuccessorCount(), 3);
    ASSERT_EQ(processor->getBranchCount(), 3);
    OPtr<GActionProcessorController> controller = adoptRef(new GActionProcessorController(processor, nullptr));
    OPtr<GActionProcessorDef> def = adoptRef(new GActionProcessorDef(controller));
    def->rebuild();
    // The state cell of a fork adds a count after "Br:"; here both the successors and the branches
    // number three.
    EXPECT_EQ(cell(*def, 0, GActionProcessorDef::kStateColumn), "Executed - Br: 3");

    // Another branch: no line, no navigation, and "Activate Selected" offered.
    int32 active = processor->getCurrentBranch();
    // Picks an index that is not the active one: active 2 gives 0, active 0 gives 1. Both are
    // valid among three branches.
    int32 other = active == 0 ? 1 : 0;
    UValue* activate = controller->getValue(GActionProcessorController::kActivateSelectedTag);
    EXPECT_FALSE(activate->isEnabled());
    controller->selectBranch(other);
    EXPECT_FALSE(controller->isShowingActiveBranch());
    EXPECT_TRUE(activate->isEnabled());
    def->rebuild();
    int32 y = 0;
    // The row passed is the one that would carry the line on the active branch, so false is due to
    // the branch shown and not to a wrong row.
    EXPECT_FALSE(def->executionLineIn(def->getLastExecutedRow() + 1, 0, 20, y));
    EXPECT_FALSE(def->editCell(URect(), GActionProcessorDef::kActionColumn, 0, false));
    EXPECT_FALSE(def->keyDown(UKeyCode(0, UKeyCode::kUpKey, 0)));
    // Choosing the active branch by its index reads back as kActiveBranch, not as that number.
    controller->selectBranch(active);
    EXPECT_EQ(controller->getSelectedBranch(), GActionProcessorController::kActiveBranch);

    // Switching branches off asks; cancel turns the switch back on.
    UValue* enabled = controller->getValue(GActionProcessorController::kBranchesEnabledTag);
    EXPECT_EQ(enabled->getValue(), 1);
    historyAlertAnswer = 2;
    historyAlerts = 0;
    // The pair stands for the user's click: the value changes first, then the notice makes the
    // controller ask.
    enabled->setValue(0);
    enabled->notifyTarget();
    EXPECT_EQ(historyAlerts, 1);
    EXPECT_EQ(enabled->getValue(), 1);
    EXPECT_EQ(processor->getBranchCount(), 3);
    historyAlertAnswer = 1;
    // Cancel has put the value back to 1, so setting 0 is a real change again and asks a second
    // time.
    enabled->setValue(0);
    enabled->notifyTarget();
    EXPECT_FALSE(GActionProcessor::getKeepBranches());
    // A history without forks still counts as one branch, hence 1 and not 0.
    EXPECT_EQ(processor->getBranchCount(), 1) << "Continue removed them";
    EXPECT_EQ(enabled->getValue(), 0);
}

TEST_F(HistoryFixture, TheBranchViewLaysOutRowsAndSkippedActions)
{
    // Registered before the controller is created. Until the filter value is set to 1 further
    // down, the layout still contains "hidden".
    addActionFilter(new VisibleFilter, true, u"Visible");
    for (const char16* title : { u"a", u"hidden", u"c" })
        perform(title);
    OPtr<GActionProcessorController> controller = adoptRef(new GActionProcessorController(processor, nullptr));
    OPtr<GActionBranchView> view = adoptRef(new GActionBranchView(controller));
    view->layout(true);
    ASSERT_EQ(view->getRows().size(), 1u);
    // The layout root stands for no action: its child "a" has depth 0. Following the first child
    // visits the whole history as long as nothing forks.
    GActionBranchNode* node = view->getLayoutRoot();
    std::vector<int32> depths;
    while (node && node->countChildren() > 0) {
        node = node->getChild(0);
        depths.push_back(node->getDepth());
        EXPECT_EQ(node->getRow(), 0);
    }
    EXPECT_EQ(depths, (std::vector<int32> { 0, 1, 2 })) << "no forks: one row";

    // With the filter the hidden action leaves a skipped mark before the next one.
    UValue* filters = controller->getValue(GActionProcessorController::kFilterListTag);
    ASSERT_NE(filters, nullptr);
    // Entry 1 is the one filter registered above, which is why getCurrentFilter() is no longer
    // null.
    filters->setValue(1);
    EXPECT_NE(controller->getCurrentFilter(), nullptr);
    view->layout(true);
    GActionBranchNode* a = view->getLayoutRoot()->getChild(0);
    // "hidden" has no node of its own now. "c" hangs directly below "a" and its depth drops from 2
    // to 1, with the skipped flag telling of the gap.
    ASSERT_EQ(a->countChildren(), 1);
    GActionBranchNode* c = a->getChild(0);
    EXPECT_TRUE(c->isSkipped());
    EXPECT_EQ(c->getDepth(), 1);
    EXPECT_EQ(view->getUndoNode(), c);

    // A click below the last row selects the last row's branch.
    GActionProcessor::setKeepBranches(true);
    // Undoing "c" and performing "fork" gives the hidden action two successors, so two rows are
    // expected.
    processor->undo();
    perform(u"fork");
    // The controller was set up while the history had a single branch. The processor is taken away
    // and given back before the new layout.
    controller->setProcessor(nullptr, false);
    controller->setProcessor(processor);
    view->layout(true);
    ASSERT_EQ(view->getRows().size(), 2u);
    UPoint below(5, 500);
    EXPECT_TRUE(view->onMouseDown(below));
    // getRows() holds a branch index for each row, so its last element is the branch the click has
    // to select.
    int32 lastBranch = view->getRows().back();
    EXPECT_EQ(controller->getShownBranch(true), lastBranch);
}

TEST_F(HistoryFixture, DraggingAboveTheListUndoesAllAndBelowRedoesAll)
{
    for (const char16* title : { u"one", u"two", u"three", u"four" })
        perform(title);
    OPtr<GActionProcessorController> controller = adoptRef(new GActionProcessorController(processor, nullptr));
    // The definition and the columns are plain pointers given to the list, and this test doesn't
    // release them.
    auto* def = new GActionProcessorDef(controller);
    ViewTests::ShownWindow shown;
    shown.window->setSize(URect(0, 0, 400, 400), false);
    auto* columns = new UColumnList;
    columns->addColumn(150, String(u"Action"), 10);
    // The list starts at y = 100 inside a window 400 high, which leaves room above it to drag out
    // of it.
    auto* list = new UMatrixView(URect(0, 100, 400, 300), UScrollView::kVScroll, def, columns, 0, 0);
    shown.window->addSubview(list);
    ASSERT_TRUE(list->isAttached());
    // Four actions plus the empty last row.
    ASSERT_EQ(list->getRowCount(), 5);
    int32 rowHeight = list->getRowHeight();
    // The pointer positions are computed from this height. With 0, both presses would land at y =
    // 100 whatever row they mean.
    ASSERT_GT(rowHeight, 0);

    // Each flush of the display moves the held pointer to the next point; after the last
    // one the button is released.
    ViewTests::RecordingPlatformWindow& pointer = *shown.platform;
    std::vector<UPoint> moves;
    // A path of two points takes three flushes: two moves, then the release. The button has to be
    // let go here, or the drag would have no end.
    platform.onFlush = [&] {
        if (moves.empty()) {
            pointer.mouseButtons = 0;
            return;
        }
        pointer.mousePosition = Point(moves.front().x, moves.front().y);
        moves.erase(moves.begin());
    };
    // The path is stored before the event is sent, because the drag runs to its end inside
    // dispatchMouseEvent(). With rows of 20, the first press goes from 130 over 110 to 40, above
    // the list's top at 100. The second goes from 110 to 210, beneath the five rows but still
    // inside the list, which ends at 300.
    auto press = [&](int32 y, std::vector<UPoint> path) {
        moves = std::move(path);
        pointer.hasMouse = true;
        pointer.mouseButtons = IViewEventController::kPrimaryButton;
        pointer.mousePosition = Point(50, y);
        UWindow::dispatchMouseEvent(shown.window, UWindow::kMousePressed, UPoint(50, y),
            IViewEventController::kPrimaryButton, 0);
    };
    // Pressed on row 1, dragged above the list: everything undone.
    press(100 + rowHeight + rowHeight / 2, { UPoint(50, 100 + rowHeight / 2), UPoint(50, 40) });
    EXPECT_EQ(processor->getUndoAction(), nullptr);
    // Pressed on row 0, dragged inside the list below the last row: everything redone.
    press(100 + rowHeight / 2, { UPoint(50, 100 + 5 * rowHeight + rowHeight / 2) });
    // An undo action alone would also be there after a single redo; together with the missing redo
    // action it proves that all four are executed.
    ASSERT_NE(processor->getUndoAction(), nullptr);
    EXPECT_EQ(processor->getRedoAction(), nullptr);
    // The callback refers to locals of this test, while the platform outlives the body, so it is
    // taken off first.
    platform.onFlush = nullptr;
}

// A blob of one colour, as a skin would give it.
OPtr<UBitmap> blob(uint32 argb)
{
    OPtr<UBitmap> picture = adoptRef(new UBitmap(Point(GActionBranchView::kBlobWidth, 18), 0));
    BitmapPixelAccess access(picture->getImage(), Graphics::kLockWrite);
    // The accessor steps through the picture until pixel() is null, which ends the loop.
    for (; access.pixel(); access.advance())
        access.setArgb(access.pixel(), argb);
    return picture;
}

// The pixels of one colour in a picture.
int32 pixelsOf(UBitmap& picture, uint32 argb)
{
    int32 count = 0;
    BitmapPixelAccess access(picture.getImage(), 0);
    // The whole ARGB value has to match, so a pixel blended with its surroundings does not count.
    for (; access.pixel(); access.advance())
        count += access.argb(access.pixel()) == argb ? 1 : 0;
    return count;
}

TEST_F(HistoryFixture, TheBranchViewDrawsRowsOfBlobsWithTheSkippedMarker)
{
    Quillmark::Test::FakeSkin skin;
    skin.bitmaps["bmExecutedActionBlob"] = blob(0xFF2E8B57).get();
    skin.bitmaps["bmUndoneActionBlob"] = blob(0xFFB0B0B0).get();
    skin.bitmaps["bmExecutedSkippedActionBlob"] = blob(0xFF8FBC8F).get();
    skin.bitmaps["bmUndoneSkippedActionBlob"] = blob(0xFFDCDCDC).get();
    OPtr<UScheme> scheme = adoptRef(new UScheme);
    scheme->setNamedColor("activeBranchBackgroundColor", UColor(0xFFFFF3C0), 0);
    scheme->setNamedColor("selectedBranchBackgroundColor", UColor(0xFFC8DCFF), 0);
    scheme->setNamedColor("executedActionsTextColor", UColor(0xFFFFFFFF), 0);
    scheme->setNamedColor("undoneActionsTextColor", UColor(0xFF404040), 0);
    scheme->setNamedColor("connectionLineColor", UColor(0xFF303030), 0);
    UApplicationSchemes::setCurrentScheme(scheme);

    // a, then "hidden" and c undone, then d: a forks into the hidden branch and d.
    GActionProcessor::setKeepBranches(true);
    addActionFilter(new VisibleFilter, true, u"Visible");
    for (const char16* title : { u"a", u"hidden", u"c" })
        perform(title);
    // Two undos, for "c" and "hidden", lead back to "a". With one, the fork would lie at the
    // hidden action instead.
    processor->undo();
    processor->undo();
    perform(u"d");
    OPtr<GActionProcessorController> controller = adoptRef(new GActionProcessorController(processor, nullptr));
    controller->getValue(GActionProcessorController::kFilterListTag)->setValue(1);
    OPtr<GActionBranchView> view = adoptRef(new GActionBranchView(controller));
    view->layout(true);
    ASSERT_EQ(view->getRows().size(), 2u);
    GActionBranchNode* a = view->getLayoutRoot()->getChild(0);
    ASSERT_EQ(a->countChildren(), 2);
    EXPECT_TRUE(a->getChild(0)->isSkipped()) << "c, after the hidden action";
    // "d", the second child, opens row 1.
    EXPECT_EQ(a->getChild(1)->getRow(), 1);

    ControlTests::Sheet sheet(1, 1, 120, 80);
    view->setSize(URect(0, 0, 120, 80), false);
    sheet.draw(view);
    ViewTests::expectGoldenPicture(*sheet.bitmap, std::string(QM_EDITING_TEST_DIR) + "/golden", "undo-branches", 8, 40);
    // The current scheme is an application-wide setting, so it is cleared before the local scheme
    // goes.
    UApplicationSchemes::setCurrentScheme(nullptr);
}

TEST_F(HistoryFixture, TheBranchViewTakesTheBlobsOfTheSkinItIsDrawnWith)
{
    // Both colours differ from those of the three other blobs, so a pixel count tells which
    // executed blob was drawn.
    constexpr uint32 kFirst = 0xFF2E8B57;
    constexpr uint32 kReloaded = 0xFF8B2E57;
    // Both actions stay executed and no filter is chosen, so the executed blob is the one that
    // appears.
    for (const char16* title : { u"a", u"b" })
        perform(title);
    OPtr<GActionProcessorController> controller = adoptRef(new GActionProcessorController(processor, nullptr));
    OPtr<GActionBranchView> view = adoptRef(new GActionBranchView(controller));
    view->layout(true);
    view->setSize(URect(0, 0, 120, 80), false);
    // A new sheet per call keeps earlier drawings out of the count, while the view stays the same,
    // since it is the view that must not hold on to an old blob.
    auto drawnPixels = [&](uint32 argb) {
        ControlTests::Sheet sheet(1, 1, 120, 80);
        sheet.draw(view);
        return pixelsOf(*sheet.bitmap, argb);
    };
    EXPECT_EQ(drawnPixels(kFirst), 0) << "no skin, no blobs";

    // The skin has to come after the first drawing, which is meant to find none.
    Quillmark::Test::FakeSkin skin;
    skin.bitmaps["bmExecutedActionBlob"] = blob(kFirst).get();
    skin.bitmaps["bmUndoneActionBlob"] = blob(0xFFB0B0B0).get();
    skin.bitmaps["bmExecutedSkippedActionBlob"] = blob(0xFF8FBC8F).get();
    skin.bitmaps["bmUndoneSkippedActionBlob"] = blob(0xFFDCDCDC).get();
    EXPECT_GT(drawnPixels(kFirst), 0) << "the skin loaded after the first drawing";
    skin.bitmaps["bmExecutedActionBlob"] = blob(kReloaded).get();
    // Neither layout() nor a new view comes between the swap and this drawing, so the view has to
    // pick up the new blob when it draws.
    EXPECT_GT(drawnPixels(kReloaded), 0) << "the reloaded skin's blob, not the one it replaced";
}

TEST_F(HistoryFixture, TheListDrawsItsRowsAndTheExecutionLine)
{
    OPtr<UScheme> scheme = adoptRef(new UScheme);
    scheme->setNamedColor("ssResultMvBackColor", UColor(0xFFFFFFFF), 0);
    scheme->setNamedColor("ssResultMvForeColor", UColor(0xFF000000), 0);
    scheme->setNamedColor(GActionProcessorDef::kLineHandleColor, UColor(0xFF2050C0), 0);
    scheme->setNamedColor(GActionProcessorDef::kLineArrowColor, UColor(0xFFC02020), 0);
    UApplicationSchemes::setMainScheme(scheme);
    UApplicationSchemes::setCurrentScheme(scheme);
    for (const char16* title : { u"Move Fader", u"Mute", u"Rename" })
        perform(title);
    // Undoes "Rename": rows 0 and 1 stay executed and the line lies at the top of row 2.
    processor->undo();
    OPtr<GActionProcessorController> controller = adoptRef(new GActionProcessorController(processor, nullptr));
    auto* def = new GActionProcessorDef(controller);
    // The time of day depends on the clock and the zone: the list shows no time column.
    auto* columns = new UColumnList;
    columns->addColumn(20, String(u"#"), 10);
    columns->addColumn(90, String(u"Action"), 10);
    // With a column left out, position and column number no longer agree, so this one is tied to
    // the state explicitly.
    columns->addColumn(80, String(u"State"), 10)->setNumber(GActionProcessorDef::kStateColumn);
    OPtr<UMatrixView> list = adoptRef(new UMatrixView(URect(0, 0, 200, 90), 0, def, columns, 0, 0));
    def->rebuild();
    ASSERT_EQ(list->getRowCount(), 4);
    ControlTests::Sheet sheet(1, 1, 200, 90);
    sheet.draw(list);
    ViewTests::expectGoldenPicture(*sheet.bitmap, std::string(QM_EDITING_TEST_DIR) + "/golden", "history-list", 8, 60);
    UApplicationSchemes::setCurrentScheme(nullptr);
    UApplicationSchemes::setMainScheme(nullptr);
}

TEST_F(HistoryFixture, TheExecutionLineFollowsTheSkinsColourWhenItChanges)
{
    constexpr uint32 kFirst = 0xFF2050C0;
    constexpr uint32 kReloaded = 0xFF20A040;
    OPtr<UScheme> scheme = adoptRef(new UScheme);
    scheme->setNamedColor(GActionProcessorDef::kLineHandleColor, UColor(kFirst), 0);
    UApplicationSchemes::setMainScheme(scheme);
    UApplicationSchemes::setCurrentScheme(scheme);
    for (const char16* title : { u"Move Fader", u"Mute" })
        perform(title);
    // Leaves "Move Fader" done and "Mute" undone, so the line runs between two rows.
    processor->undo();
    OPtr<GActionProcessorController> controller = adoptRef(new GActionProcessorController(processor, nullptr));
    auto* def = new GActionProcessorDef(controller);
    auto* columns = new UColumnList;
    columns->addColumn(90, String(u"Action"), 10);
    OPtr<UMatrixView> list = adoptRef(new UMatrixView(URect(0, 0, 100, 90), 0, def, columns, 0, 0));
    def->rebuild();
    auto drawnPixels = [&](uint32 argb) {
        ControlTests::Sheet sheet(1, 1, 100, 90);
        sheet.draw(list);
        return pixelsOf(*sheet.bitmap, argb);
    };
    EXPECT_GT(drawnPixels(kFirst), 0);
    // A skin reload gives the scheme its new colours.
    scheme->setNamedColor(GActionProcessorDef::kLineHandleColor, UColor(kReloaded), 0);
    // There is no rebuild() after the colour change, so the colour must be looked up during the
    // drawing.
    EXPECT_GT(drawnPixels(kReloaded), 0) << "the line takes the colour the skin has now";
    UApplicationSchemes::setCurrentScheme(nullptr);
    UApplicationSchemes::setMainScheme(nullptr);
}

TEST_F(HistoryFixture, OpeningTheHistoryTwiceFrontsTheFirstWindow)
{
    perform(u"edit");
    UDesktop* desktop = UDesktop::instance();
    // Other windows may be open already, so the counts are compared with this one and not with
    // fixed numbers.
    int32 before = desktop->countWindows();
    ASSERT_TRUE(openEditHistory(processor, nullptr));
    ASSERT_EQ(desktop->countWindows(), before + 1);
    // The call succeeds although no window is added: finding the open history counts as success.
    EXPECT_TRUE(openEditHistory(processor, nullptr));
    EXPECT_EQ(desktop->countWindows(), before + 1) << "the same window";
    // Index 0 is taken to be the history window, now in front. Closing it keeps it from staying on
    // the desktop after the test.
    auto* window = static_cast<UWindow*>(desktop->getWindows().at(0));
    window->closeNow();
}

} // namespace
