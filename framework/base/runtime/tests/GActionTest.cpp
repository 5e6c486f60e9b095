/*
 * Checks how an action drives its targets: execute, undo and redo with their rollbacks, the joined
 * description, cloning, filtering and the message sent to a receiver. The fixture holds one action
 * and one log string. addTargets gives the action targets named a, b, c and so on, and each step a
 * target runs is appended to that log, so one string comparison shows both which targets ran and
 * in what order. Tests set the fail flags through the raw target pointers before they drive the
 * action.
 */
#include "base/core/object/OPtr.h"
#include "base/runtime/actions/ActionSender.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/actions/GActionTarget.h"
#include "base/runtime/actions/IActionFilter.h"
#include "base/runtime/messages/FMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// A target that writes each step into a shared log and fails the steps it is told to.
class RecordingTarget : public GActionTarget {
public:
    RecordingTarget(std::string name, std::string* log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }

    bool failDo = false;
    bool failUndo = false;
    bool nothingToDo = false;
    std::string description;

    // Having nothing to do is reported through the state, not the result: the step still returns
    // true unless failDo is set.
    bool doAction() override
    {
        record("do");
        if (nothingToDo)
            setState(kNothingToDo);
        return !failDo;
    }
    // The comma operator logs before the result is formed, so a step that fails still appears in
    // the log.
    bool undoAction() override { return record("undo"), !failUndo; }
    bool redoAction() override { return record("redo"), true; }
    bool getDescription(String& text) override
    {
        // Returning false leaves the text untouched, so a target without a description adds
        // nothing to the joined text.
        if (description.empty())
            return false;
        text.assign(description.c_str());
        return true;
    }

private:
    // The parentheses make a std::string out of the name first; without them the expression would
    // try to add two char pointers.
    void record(const char* step) { *m_log += step + (" " + m_name + ";"); }

    std::string m_name;
    std::string* m_log;
};

struct ActionFixture : ::testing::Test {
    // Declared before the action and so destroyed after it, because the targets keep its address.
    std::string log;
    // Raw pointers for setting flags and naming targets; the vector takes no reference.
    std::vector<RecordingTarget*> targets;
    OPtr<GAction> action = adoptRef(new GAction("Edit", "Delete"));

    void addTargets(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Index 0 gives "a" and index 2 gives "c", which are the names the expected logs use.
            auto* target = new RecordingTarget(std::string(1, char('a' + i)), &log);
            targets.push_back(target);
            action->addTarget(target, false);
        }
    }
};

TEST_F(ActionFixture, ActionWithoutTargetsStaysInvalid)
{
    EXPECT_EQ(action->getState(), GAction::kInvalid);
    EXPECT_FALSE(action->execute());
    EXPECT_FALSE(action->undo());
    EXPECT_FALSE(action->redo());
    // The refused calls must not have moved the state.
    EXPECT_EQ(action->getState(), GAction::kInvalid);
}

TEST_F(ActionFixture, ExecuteUndoRedoWalkTheTargetsInTheirOrders)
{
    addTargets(3);
    // Adding targets is what takes the action from kInvalid to kNew.
    EXPECT_EQ(action->getState(), GAction::kNew);
    EXPECT_TRUE(action->execute());
    EXPECT_TRUE(action->undo());
    EXPECT_TRUE(action->redo());
    EXPECT_EQ(action->getState(), GAction::kDone);
    // Undo walks backwards, so a later change is taken back before the earlier one it may build
    // on.
    EXPECT_EQ(log, "do a;do b;do c;undo c;undo b;undo a;redo a;redo b;redo c;");
    // In kDone only undo is open: execute and redo are both refused.
    EXPECT_FALSE(action->execute());
    EXPECT_FALSE(action->redo());
}

TEST_F(ActionFixture, FailedExecuteUndoesTheEarlierTargetsOnly)
{
    addTargets(3);
    targets[1]->failDo = true;
    EXPECT_FALSE(action->execute());
    // Target b logs its failing step but is not undone, c is never reached, and only a is rolled
    // back.
    EXPECT_EQ(log, "do a;do b;undo a;");
    EXPECT_EQ(action->getState(), GAction::kInvalid);
    EXPECT_EQ(targets[1]->getState(), GActionTarget::kFailed);
}

TEST_F(ActionFixture, TargetWithNothingToDoIsRemoved)
{
    addTargets(2);
    targets[0]->nothingToDo = true;
    // One target drops out and b remains, so the action as a whole still succeeds.
    EXPECT_TRUE(action->execute());
    EXPECT_EQ(action->countTargets(), 1);
    EXPECT_FALSE(action->hasTarget(targets[0]));

    OPtr<GAction> lone = adoptRef(new GAction);
    auto* idle = new RecordingTarget("x", &log);
    idle->nothingToDo = true;
    lone->addTarget(idle, false);
    // When the only target has nothing to do, execute fails and ends in kEmpty, which tells this
    // case apart from the kInvalid left by a failing target.
    EXPECT_FALSE(lone->execute());
    EXPECT_EQ(lone->getState(), GAction::kEmpty);
    EXPECT_EQ(lone->countTargets(), 0);
}

TEST_F(ActionFixture, FailedUndoRedoesTheTargetsAlreadyUndone)
{
    addTargets(3);
    ASSERT_TRUE(action->execute());
    targets[0]->failUndo = true;
    log.clear();
    EXPECT_FALSE(action->undo());
    // Undo runs c, b, a and fails at a. The two already undone are then redone in forward order,
    // so the action is wholly done again.
    EXPECT_EQ(log, "undo c;undo b;undo a;redo b;redo c;");
    EXPECT_EQ(action->getState(), GAction::kDone);
}

TEST_F(ActionFixture, DescriptionJoinsTargetTextsAndStopsAtTheLimit)
{
    addTargets(3);
    targets[0]->description = "x";
    targets[2]->description = "y";
    String text;
    EXPECT_TRUE(action->getDescription(text));
    // Target b has no description, so it leaves no stray separator between x and y.
    EXPECT_EQ(std::u16string(text.wideText()), u"x, y");

    targets[0]->description = std::string(100, 'l');
    text.assign("");
    EXPECT_TRUE(action->getDescription(text));
    // The long first text uses up the limit, so " ..." stands in for the y of the third target.
    EXPECT_EQ(std::u16string(text.wideText()), std::u16string(100, u'l') + u" ...");

    action->setDescriptionID(u"Renamed");
    text.assign("");
    EXPECT_TRUE(action->getDescription(text));
    EXPECT_EQ(std::u16string(text.wideText()), u"Renamed");
    action->setDescriptionID(u"");
    text.assign("");
    action->getDescription(text);
    EXPECT_EQ(std::u16string(text.wideText()).substr(0, 3), u"lll");
}

TEST_F(ActionFixture, AttributesAndCloneKeepCopyableValues)
{
    EXPECT_EQ(action->getKeyCommand(), 0);
    action->setKeyCommand(65);
    EXPECT_EQ(action->getKeyCommand(), 65);
    action->setString("Origin", "menu");
    action->setFloat("Amount", 0.5);
    addTargets(1);
    action->setTitle(String("Delete Track"));

    OPtr<GAction> copy = adoptRef(static_cast<GAction*>(action->clone()));
    EXPECT_EQ(copy->getKeyCommand(), 65);
    EXPECT_STREQ(copy->getString("Origin"), "menu");
    EXPECT_EQ(copy->getFloat("Amount"), 0.5);
    // The copy refers to the same target object, not to a clone of it.
    EXPECT_TRUE(copy->hasTarget(targets[0]));
    EXPECT_EQ(std::u16string(copy->getTitle().wideText()), u"Delete Track");
    EXPECT_EQ(copy->getNode(), nullptr);
    EXPECT_TRUE(copy->removeAttribute("Origin"));
    EXPECT_FALSE(copy->removeAttribute("Origin"));
    // Attributes are held separately: removing one from the copy leaves the original's in place.
    EXPECT_STREQ(action->getString("Origin"), "menu");
}

struct MatchTargets : IActionFilter {
    std::vector<CmObject*> wanted;
    int32 test(CmObject* object) override
    {
        // The claim is answered with 2 rather than 1, and visit still accepts it.
        return std::find(wanted.begin(), wanted.end(), object) != wanted.end() ? 2 : 0;
    }
};

TEST_F(ActionFixture, VisitAsksOrExtractsClaimedTargets)
{
    addTargets(2);
    MatchTargets filter;
    filter.wanted = { targets[1] };
    // Asking only reports a claim and changes nothing, so no output list is needed.
    EXPECT_TRUE(action->visit(&filter, GAction::kAsk, nullptr));
    EXPECT_EQ(action->countTargets(), 2);

    GAction::TargetList taken;
    // When extracting, the result is not "something was claimed": it is false while b is taken and
    // a remains, and true once the last target goes.
    EXPECT_FALSE(action->visit(&filter, GAction::kExtract, &taken));
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(action->countTargets(), 1);
    filter.wanted = { targets[0] };
    EXPECT_TRUE(action->visit(&filter, GAction::kExtract, &taken));
    EXPECT_EQ(action->getState(), GAction::kInvalid);
}

// Records the message it is offered and answers a fixed reply.
class RecordingReceiver : public CmObject {
public:
    std::string name;
    CmObject* offered = nullptr;
    int32 handleMessage(FMessage& message) override
    {
        name = message.name().narrowText();
        offered = message.getObject("Action");
        // This reply comes back as the result of sendAction.
        return 1;
    }
};

TEST_F(ActionFixture, SendActionBuildsTheAskedMessage)
{
    // With no receiver set the answer is -1, distinct from the receiver's own replies.
    EXPECT_EQ(sendAction(action, true), -1);
    OPtr<RecordingReceiver> receiver = adoptRef(new RecordingReceiver);
    setActionReceiver(receiver);
    // The flag picks the message: false asks with "CanInterpret", true sends "Interpret".
    EXPECT_EQ(sendAction(action, false), 1);
    EXPECT_EQ(receiver->name, "CanInterpret");
    EXPECT_EQ(receiver->offered, action.get());
    sendAction(action, true);
    EXPECT_EQ(receiver->name, "Interpret");
    // Takes the receiver out before the local reference goes, so the setting does not reach past
    // this test.
    setActionReceiver(nullptr);
}

} // namespace
