/*
 * Checks GActionProcessor, which performs actions and keeps them as a history for undo and redo.
 * perform() wraps a StepTarget in an action; the target adds its step to the fixture's value, and
 * undo subtracts it again, so the value tells which actions are in effect. Steps such as 1, 10 and
 * 100 make each combination a different sum. Time comes from fakeClock(), so the tests decide
 * whether two actions are close enough to merge. Clock, step limit and branch keeping are static
 * settings of the class, which the fixture resets after each test.
 */
#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/actions/GActionProcessor.h"
#include "base/runtime/actions/GActionTarget.h"
#include "base/runtime/actions/IActionFilter.h"
#include "base/runtime/actions/IActionIterator.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;

namespace {

// Not reset between tests; only the distance between two actions matters.
int64 fakeNow = 0;

int64 fakeClock()
{
    return fakeNow;
}

// A target that changes one shared number by a step; targets of one kind merge by adding
// up their steps.
class StepTarget : public GActionTarget {
public:
    StepTarget(int* value, int step)
        : m_value(value)
        , m_step(step)
    {
    }
    bool doAction() override { return *m_value += m_step, true; }
    bool undoAction() override { return *m_value -= m_step, true; }
    bool redoAction() override { return doAction(); }
    bool merge(IActionTarget* other) override
    {
        // The cast is unchecked, so other must be a StepTarget. Both steps have already been done,
        // so only the steps are added and the number stays: after 1 and 2 the value is 3, and one
        // undo takes off 3.
        auto* next = static_cast<StepTarget*>(other);
        m_step += next->m_step;
        return true;
    }

private:
    int* m_value;
    int m_step;
};

// Counts the "UpdateEditMenus" messages it gets.
class MenuReceiver : public CmObject {
public:
    int updates = 0;
    int32 handleMessage(FMessage& message) override
    {
        updates += message.name() == "UpdateEditMenus";
        return 1;
    }
};

struct ProcessorFixture : ::testing::Test {
    // Declared before the processor, so it is destroyed after it; the targets in the history point
    // to this number.
    int value = 0;
    OPtr<GActionProcessor> processor = adoptRef(new GActionProcessor);

    void SetUp() override { GActionProcessor::setClock(fakeClock); }
    void TearDown() override
    {
        GActionProcessor::setClock(nullptr);
        GActionProcessor::setMaxUndoSteps(-1);
        GActionProcessor::setKeepBranches(false);
    }

    bool perform(int step, const char16* title = nullptr)
    {
        OPtr<GAction> action = adoptRef(new GAction("Edit", "Step"));
        action->addTarget(new StepTarget(&value, step), false);
        // Moves the clock far enough that actions performed this way stay separate entries.
        fakeNow += 1000;
        return processor->perform(action, title);
    }

    // Counts the entries on both sides of the current position, so undoing does not change the
    // result.
    int historyLength()
    {
        ActionList done;
        ActionList undone;
        processor->collectHistory(done, undone);
        return static_cast<int>(done.size() + undone.size());
    }
};

TEST_F(ProcessorFixture, UndoAndRedoFollowTheHistory)
{
    EXPECT_FALSE(processor->undo());
    ASSERT_TRUE(perform(1));
    ASSERT_TRUE(perform(10));
    EXPECT_EQ(value, 11);
    EXPECT_TRUE(processor->undo());
    EXPECT_TRUE(processor->undo());
    EXPECT_FALSE(processor->undo());
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(processor->redo());
    // Redo starts with the action undone last, the step of 1; the step of 10 is then next in line.
    EXPECT_EQ(value, 1);
    EXPECT_EQ(processor->getRedoAction()->getState(), GAction::kUndone);
}

TEST_F(ProcessorFixture, ActionsCloseInTimeMerge)
{
    ASSERT_TRUE(perform(1, u"first"));
    OPtr<GAction> second = adoptRef(new GAction);
    second->addTarget(new StepTarget(&value, 2), false);
    // 500 after the first action the second is merged into it and gives the entry its title; the
    // third comes 900 after the second and gets an entry of its own.
    fakeNow += 500;
    ASSERT_TRUE(processor->perform(second, u"second"));
    EXPECT_EQ(historyLength(), 1);
    EXPECT_EQ(std::u16string(processor->getUndoAction()->getTitle().wideText()), u"second");

    OPtr<GAction> third = adoptRef(new GAction);
    third->addTarget(new StepTarget(&value, 4), false);
    fakeNow += 900;
    ASSERT_TRUE(processor->perform(third, nullptr));
    EXPECT_EQ(historyLength(), 2);
    processor->undo();
    processor->undo();
    EXPECT_EQ(value, 0);
}

TEST_F(ProcessorFixture, MaxUndoStepsDropsTheOldest)
{
    GActionProcessor::setMaxUndoSteps(3);
    for (int step : { 1, 10, 100, 1000 })
        perform(step);
    EXPECT_EQ(historyLength(), 3);
    while (processor->undo()) { }
    // The dropped action can no longer be undone, so its step of 1 stays in the value.
    EXPECT_EQ(value, 1);
}

TEST_F(ProcessorFixture, BranchKeepingDecidesTheFateOfUndoneActions)
{
    for (int step : { 1, 10, 100 })
        perform(step);
    processor->undo();
    processor->undo();
    perform(5);
    // With branches off, performing 5 drops the undone 10 and 100; only 1 and 5 are left.
    EXPECT_EQ(historyLength(), 2);
    EXPECT_EQ(processor->getBranchCount(), 1);

    GActionProcessor::setKeepBranches(true);
    processor->undo();
    // The undone 5 is now kept. Branch 0 holds 1 and 5, branch 1 holds 1 and 7, and the newest is
    // current.
    perform(7);
    EXPECT_EQ(processor->getBranchCount(), 2);
    EXPECT_EQ(processor->getCurrentBranch(), 1);
    EXPECT_TRUE(GActionProcessor::anyHistoryHasBranches());
    // Selecting the branch that is already current gives false. Selecting branch 0 undoes 7 and
    // redoes 5, so the value goes from 8 over 1 to 6.
    EXPECT_FALSE(processor->selectBranch(1));
    EXPECT_TRUE(processor->selectBranch(0));
    EXPECT_EQ(value, 6);

    IActionIterator* walk = processor->newIterator(-2);
    int count = 0;
    while (!walk->isDone())
        count += walk->next() != nullptr;
    walk->release();
    // The walk covers both branches, and the shared first action counts once: 1, 5 and 7.
    EXPECT_EQ(count, 3);

    // Turning the setting off cuts the existing history back to one branch at once.
    GActionProcessor::setKeepBranches(false);
    EXPECT_EQ(processor->getBranchCount(), 1);
}

// Locks are counted. Only the first lock and the last unlock announce a change, so the updates
// stay at 1 through the nested pair and reach 2 at the end. Dispatching after each call shows
// which one posted.
TEST_F(ProcessorFixture, NestedLocksRefreshTheMenusOnlyAtTheEdges)
{
    OPtr<MenuReceiver> receiver = adoptRef(new MenuReceiver);
    GActionProcessorBase::setEditMenuReceiver(receiver);
    FMessenger* messenger = FMessenger::instance();
    processor->setLocked(true);
    messenger->dispatchMessages();
    processor->setLocked(true);
    messenger->dispatchMessages();
    processor->setLocked(false);
    messenger->dispatchMessages();
    EXPECT_TRUE(processor->isLocked());
    EXPECT_EQ(receiver->updates, 1);
    processor->setLocked(false);
    messenger->dispatchMessages();
    EXPECT_EQ(receiver->updates, 2);
    EXPECT_FALSE(processor->isLocked());
    // The receiver is taken out first, so that nothing new is posted to it, and then its waiting
    // messages are cancelled before it goes away.
    GActionProcessorBase::setEditMenuReceiver(nullptr);
    messenger->cancelMessages(receiver);
}

TEST_F(ProcessorFixture, GroupsGiveOneEntry)
{
    processor->beginGroup();
    EXPECT_TRUE(processor->isLocked());
    for (int step : { 1, 10, 100 })
        perform(step);
    EXPECT_TRUE(processor->endGroup(u"Group"));
    EXPECT_EQ(historyLength(), 1);
    EXPECT_TRUE(processor->undo());
    EXPECT_EQ(value, 0);

    processor->beginGroup();
    // A group without actions leaves no entry, but ending it still releases the lock.
    EXPECT_FALSE(processor->endGroup(u"Empty"));
    EXPECT_FALSE(processor->isLocked());

    EXPECT_TRUE(GActionProcessor::beginActionGroup());
    // A second begin while the group is open is refused and does not nest, so a single end closes
    // it.
    EXPECT_FALSE(GActionProcessor::beginActionGroup());
    perform(1);
    perform(2);
    EXPECT_TRUE(GActionProcessor::endActionGroup(u"Macro"));
    // The undone entry from the first group is dropped when new actions follow, so only Macro
    // counts.
    EXPECT_EQ(historyLength(), 1);
}

TEST_F(ProcessorFixture, RemoveActionKeepsTheLaterActions)
{
    for (int step : { 1, 10, 100 })
        perform(step);
    ActionList done;
    ActionList undone;
    // The done list runs from newest to oldest: done[0] is the step of 100, done[2] the step of 1.
    processor->collectHistory(done, undone);
    EXPECT_TRUE(processor->removeAction(done[1]));
    EXPECT_EQ(historyLength(), 2);
    EXPECT_EQ(processor->getUndoAction(), done[0].get());
    EXPECT_EQ(done[0]->getPreviousAction(), done[2].get());
    // The list still holds a reference, so the removed action can be looked at; without a node it
    // is in no history, and removing it again fails.
    EXPECT_EQ(done[1]->getNode(), nullptr);
    EXPECT_FALSE(processor->removeAction(done[1]));
}

TEST_F(ProcessorFixture, UndoSelectedMovesTheOlderActionNext)
{
    for (int step : { 1, 10, 100 })
        perform(step);
    ActionList done;
    ActionList undone;
    processor->collectHistory(done, undone);
    // Only the oldest step is undone, 111 - 1 = 110. It moves behind the later actions and becomes
    // the next redo, while 100 stays the next undo.
    EXPECT_TRUE(processor->undoSelected(done[2]));
    EXPECT_EQ(value, 110);
    EXPECT_EQ(processor->getRedoAction(), done[2].get());
    EXPECT_EQ(processor->getUndoAction(), done[0].get());
}

TEST_F(ProcessorFixture, PerformTargetUsesTheDefaultProcessor)
{
    auto* target = new StepTarget(&value, 3);
    // Without a default processor the call fails and leaves the target with the caller, so the
    // same target is used again below.
    EXPECT_FALSE(performTarget(target, u"Step", nullptr));
    GActionProcessorBase::setDefault(processor);
    EXPECT_TRUE(performTarget(target, u"Step", nullptr));
    // performTarget() does not take over the caller's reference, unlike addTarget() in the
    // fixture.
    target->release();
    EXPECT_EQ(value, 3);
    EXPECT_EQ(historyLength(), 1);
    GActionProcessorBase::setDefault(nullptr);
}

// Claims the actions whose undo step is step, by the value they add.
struct StepFilter : IActionFilter {
    // Has to point to the number the targets change, or the measured step would be wrong.
    int* value = nullptr;
    int wanted = 0;
    int32 test(CmObject* object) override
    {
        auto* action = object->isTypeOf("GAction", false) ? static_cast<GAction*>(object) : nullptr;
        if (!action || action->countTargets() != 1)
            return 0;
        // Asks the target by doing it on a copy of the number.
        int before = *value;
        // Redoing changes the real number; the difference is the step, and the old value is put
        // back so that a search leaves no trace. The cast needs histories made of StepTarget
        // objects only.
        auto* target = static_cast<StepTarget*>(action->getTarget(0));
        target->redoAction();
        int step = *value - before;
        *value = before;
        return step == wanted ? 1 : 0;
    }
};

TEST_F(ProcessorFixture, UntilFindAndPurgeUseTheFilter)
{
    for (int step : { 1, 10, 100 })
        perform(step);
    StepFilter filter;
    filter.value = &value;
    filter.wanted = 10;
    EXPECT_NE(processor->findAction(&filter), nullptr);
    // The matching action is undone too: 111 goes over 11 to 1. The redo brings back both 10 and
    // 100.
    EXPECT_TRUE(processor->undoUntil(&filter));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(processor->redoUntil(&filter));
    EXPECT_EQ(value, 111);

    // The action with step 10 loses its only target and leaves the history with it.
    EXPECT_TRUE(processor->purgeTargets(&filter));
    EXPECT_EQ(historyLength(), 2);
    EXPECT_EQ(processor->findAction(&filter), nullptr);
    filter.wanted = 5;
    EXPECT_FALSE(processor->purgeTargets(&filter));
    EXPECT_FALSE(processor->undoUntil(&filter));

    EXPECT_TRUE(processor->clearHistory());
    EXPECT_EQ(historyLength(), 0);
    EXPECT_EQ(processor->getUndoAction(), nullptr);
}

TEST_F(ProcessorFixture, ProcessorIsCreatedByName)
{
    FUnknown* made = ClassFactory::instance()->createObject("GActionProcessor");
    ASSERT_NE(made, nullptr);
    auto* created = static_cast<CmObject*>(CmObject::takeOver(made));
    ASSERT_NE(created, nullptr);
    // With true the check also accepts a base class of the created object.
    EXPECT_TRUE(created->isTypeOf("GActionProcessorBase", true));
    created->release();
}

} // namespace
