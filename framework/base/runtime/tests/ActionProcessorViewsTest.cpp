/*
 * Tests two views over action processors: a combined one that undoes and redoes across its members
 * in the order their actions came, and a filtered one that reaches only the actions its filter
 * claims. The target of each performed action writes a letter to the fixture's log, so the log's
 * text shows which actions are done at that moment. The fixture's perform moves a test clock on
 * before it hands over an action.
 */
#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/actions/GActionProcessor.h"
#include "base/runtime/actions/GActionTarget.h"
#include "base/runtime/actions/GCombinedActionProcessor.h"
#include "base/runtime/actions/GFilteredActionProcessor.h"
#include "base/runtime/actions/IActionFilter.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;

namespace {

// Not reset between tests, so time runs on from one test to the next and does not go backwards.
int64 viewsNow = 0;

int64 viewsClock()
{
    return viewsNow;
}

// Appends its letter to a shared log when done or redone and removes it when undone.
class LetterTarget : public GActionTarget {
public:
    // The log is borrowed and must outlive the target.
    LetterTarget(std::string* log, char letter)
        : m_log(log)
        , m_letter(letter)
    {
    }
    // The comma drops the result of the append and returns true, so doing an action does not fail.
    bool doAction() override { return *m_log += m_letter, true; }
    bool undoAction() override
    {
        // Searches from the end but takes the letter out wherever it stands, so an undo out of
        // order works: removing 'k' from "kx" leaves "x".
        auto at = m_log->rfind(m_letter);
        // A letter that is not in the log makes the undo fail, so an action that is not done
        // cannot be undone unnoticed.
        if (at == std::string::npos)
            return false;
        m_log->erase(at, 1);
        return true;
    }
    bool redoAction() override { return doAction(); }

private:
    std::string* m_log;
    char m_letter;
};

// Claims the actions of one name.
class NameFilter : public IActionFilter {
public:
    explicit NameFilter(const char8* name)
        : m_name(name)
    {
    }
    int32 test(CmObject* object) override
    {
        // The class is checked before the cast; a null object or one of another class is not
        // claimed.
        auto* action = object && object->isA("GAction") ? static_cast<GAction*>(object) : nullptr;
        return action && action->getName() == m_name.c_str() ? 1 : 0;
    }

private:
    std::string m_name;
};

// Counts the notices of one processor.
class NoticeCounter : public CmObject {
public:
    int cleared = 0;
    int added = 0;
    void notify(CmObject*, int32 message) override
    {
        // Each comparison adds 1 or 0, so notices of other kinds leave both counts as they are.
        cleared += message == GActionProcessor::kHistoryCleared;
        added += message == GActionProcessor::kActionAdded;
    }
};

struct ProcessorViewsFixture : ::testing::Test {
    std::string log;

    void SetUp() override
    {
        UpdateHandler::instance();
        GActionProcessor::setClock(viewsClock);
    }
    // The clock is static, so without this the test clock would stay set for tests outside the
    // fixture.
    void TearDown() override { GActionProcessor::setClock(nullptr); }

    // Each action comes later than the merge interval, so that none merges.
    bool perform(GActionProcessorBase& processor, char letter, const char8* name = "Letter")
    {
        OPtr<GAction> action = adoptRef(new GAction("Edit", name));
        action->addTarget(new LetterTarget(&log, letter), false);
        viewsNow += 10000;
        return processor.perform(action, nullptr);
    }
};

TEST_F(ProcessorViewsFixture, CombinedUndoFollowsTheOrderOfTheMembersActions)
{
    OPtr<GActionProcessor> a = adoptRef(new GActionProcessor);
    OPtr<GActionProcessor> b = adoptRef(new GActionProcessor);
    OPtr<GCombinedActionProcessor> combined = adoptRef(new GCombinedActionProcessor);
    combined->addProcessor(a);
    combined->addProcessor(b);
    ASSERT_TRUE(perform(*a, 'a'));
    ASSERT_TRUE(perform(*b, 'b'));
    // b acted last, so the combined undo starts with its action.
    EXPECT_EQ(combined->getUndoAction(), b->getUndoAction());

    EXPECT_TRUE(combined->undo());
    EXPECT_EQ(log, "a");
    EXPECT_TRUE(combined->undo());
    EXPECT_EQ(log, "");
    EXPECT_FALSE(combined->undo());
    // The undos ran b, then a, so a's action is the first to redo and b's waits behind it.
    EXPECT_EQ(combined->getRedoAction(), a->getRedoAction());
    EXPECT_TRUE(combined->redo());
    EXPECT_EQ(log, "a");

    // A new action in either member empties the combined redo order.
    ASSERT_TRUE(perform(*a, 'c'));
    // b's undone action was still waiting for a redo; a's new action drops it, so the log stays
    // "ac" and no 'b' returns.
    EXPECT_FALSE(combined->redo());
    EXPECT_EQ(log, "ac");
}

TEST_F(ProcessorViewsFixture, ClearingOneMemberLeavesTheOthersActions)
{
    OPtr<GActionProcessor> a = adoptRef(new GActionProcessor);
    OPtr<GActionProcessor> b = adoptRef(new GActionProcessor);
    OPtr<GCombinedActionProcessor> combined = adoptRef(new GCombinedActionProcessor);
    combined->addProcessor(a);
    combined->addProcessor(b);
    ASSERT_TRUE(perform(*b, 'b'));
    ASSERT_TRUE(perform(*a, 'a'));
    ASSERT_TRUE(perform(*a, 'c'));
    // Clearing forgets a's two actions without undoing them: the log is still "bac".
    ASSERT_TRUE(a->clearHistory());

    // Only b's action is left, although it is the oldest of the three; taking 'b' out of "bac"
    // gives "ac".
    EXPECT_TRUE(combined->undo());
    EXPECT_EQ(log, "ac");
    EXPECT_FALSE(combined->undo());

    // Actions handed to the combined processor go to its recorder.
    combined->setRecorder(b);
    ASSERT_TRUE(perform(*combined, 'd'));
    EXPECT_EQ(b->getUndoAction(), combined->getUndoAction());
}

TEST_F(ProcessorViewsFixture, CombinedCopyHoldsItsOwnRegistrations)
{
    OPtr<GActionProcessor> a = adoptRef(new GActionProcessor);
    OPtr<GCombinedActionProcessor> combined = adoptRef(new GCombinedActionProcessor);
    combined->addProcessor(a);
    ASSERT_TRUE(perform(*a, 'a'));
    OPtr<GCombinedActionProcessor> copy = adoptRef(static_cast<GCombinedActionProcessor*>(combined->clone()));
    // Letting the original go first shows that the copy hears of a's next action through its own
    // registration.
    combined = nullptr;
    ASSERT_TRUE(perform(*a, 'b'));
    // Two undos succeed: one for the action performed after the copy was made, one for the action
    // the copy took over from the original.
    EXPECT_TRUE(copy->undo());
    EXPECT_TRUE(copy->undo());
    EXPECT_EQ(log, "");
}

TEST_F(ProcessorViewsFixture, FilteredUndoReachesOnlyTheMatchingActions)
{
    OPtr<GActionProcessor> target = adoptRef(new GActionProcessor);
    OPtr<GFilteredActionProcessor> filtered = adoptRef(new GFilteredActionProcessor(target, new NameFilter("Keep")));
    ASSERT_TRUE(perform(*target, 'k', "Keep"));
    ASSERT_TRUE(perform(*target, 'x', "Other"));

    // Out of order: only the matching action is undone, the later one stays done.
    EXPECT_TRUE(filtered->undo());
    // The log was "kx"; a plain undo on the target would have taken 'x' first.
    EXPECT_EQ(log, "x");
    // 'x' can still be undone in the target, but the filter does not claim it, so the view shows
    // nothing to undo.
    EXPECT_EQ(filtered->getUndoAction(), nullptr);
    EXPECT_FALSE(filtered->undo());
    EXPECT_TRUE(filtered->redo());
    // A redo appends its letter, so 'k' comes back behind 'x' and not at its old place.
    EXPECT_EQ(log, "xk");

    // The target's notices pass on; clearing through the view adds its own.
    OPtr<NoticeCounter> counter = adoptRef(new NoticeCounter);
    filtered->addDependent(counter);
    ASSERT_TRUE(perform(*filtered, 'y', "Keep"));
    // Performed through the view, the action still gives one added notice, not one from the view
    // and another from the target.
    EXPECT_EQ(counter->added, 1);
    EXPECT_TRUE(filtered->clearHistory());
    EXPECT_EQ(counter->cleared, 2);
    // counter is declared after filtered and so is released first; it has to leave the view's
    // dependents before that.
    filtered->removeDependent(counter);
}

TEST_F(ProcessorViewsFixture, FilterThatMatchesNothingUndoesNothing)
{
    OPtr<GActionProcessor> target = adoptRef(new GActionProcessor);
    OPtr<GFilteredActionProcessor> filtered = adoptRef(new GFilteredActionProcessor(target, new NameFilter("None")));
    ASSERT_TRUE(perform(*target, 'a'));
    EXPECT_EQ(filtered->getUndoAction(), nullptr);
    EXPECT_FALSE(filtered->undo());
    EXPECT_EQ(log, "a");

    // A copy keeps its own reference and registration; the filter goes with the last copy.
    OPtr<GFilteredActionProcessor> copy = adoptRef(static_cast<GFilteredActionProcessor*>(filtered->clone()));
    filtered = nullptr;
    // The copy still reaches the target after the original view is gone, and its filter still
    // claims nothing.
    EXPECT_EQ(copy->getTarget(), target.get());
    EXPECT_FALSE(copy->undo());
}

TEST_F(ProcessorViewsFixture, FilteredWithoutTargetIsLockedAndMadeByName)
{
    // Both views must be creatable from their class names alone, that is, without a target, a
    // filter or members.
    for (const char8* name : { "GFilteredActionProcessor", "GCombinedActionProcessor" }) {
        OPtr<CmObject> made = adoptRef(CmObject::takeOver(ClassFactory::instance()->createObject(name)));
        ASSERT_TRUE(made) << name;
        EXPECT_TRUE(made->isTypeOf("GActionProcessorBase", true)) << name;
    }
    GFilteredActionProcessor empty;
    // A view without a target reports itself locked and refuses undo, redo and clearing.
    EXPECT_TRUE(empty.isLocked());
    EXPECT_FALSE(empty.undo());
    EXPECT_FALSE(empty.redo());
    EXPECT_FALSE(empty.clearHistory());
    // There is no target to pass the lock on to; the call only has to return.
    empty.setLocked(true);
}

} // namespace
