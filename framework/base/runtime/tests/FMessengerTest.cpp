/*
 * Exercises FMessenger, which queues posted messages and delivers them in cycles. The tests share
 * the process-wide instance: they post to receivers on the stack, then call cycle(), which clears
 * one log, runs dispatchMessages() and returns the names handled. Receiver logs a message and then
 * runs the test's action, which lets a test post, cancel, query or dispatch in the middle of a
 * cycle. The shared queue outlives each test, so whatever a test posts has to be delivered or
 * cancelled before its receivers go out of scope; a leftover would also upset the
 * isPending(nullptr) checks of other tests.
 */
#include "base/runtime/idle/IdlePass.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/messages/IMessageReceiver.h"
#include "platform/loop/EventLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace Quillmark;

namespace {

// Records the names of the messages it handles.
class Receiver : public CmObject {
public:
    int32 handleMessage(FMessage& message) override
    {
        // Logging comes before the action, so an action that reads the log or runs a cycle of its
        // own finds the message being handled already in it.
        log.push_back(message.getName());
        if (action)
            action(message);
        return 0;
    }

    std::vector<std::string> log;
    // Runs inside the handler, thus in the middle of a cycle; when it is empty the receiver only
    // logs.
    std::function<void(FMessage&)> action;
};

// Receives posted messages through the receiver interface.
class InterfaceReceiver : public FObject, public IMessageReceiver {
public:
    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IMessageReceiver>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    int32 notify(IMessage* message) override
    {
        int64 value = 0;
        message->getInt("Value", &value);
        total += value;
        ++count;
        return 0;
    }

    // Both counters are plain integers, so notify() has to run on the thread that reads them; the
    // thread test gets this by letting the main loop deliver.
    int64 total = 0;
    int32 count = 0;
};

// The new message carries one reference. A post takes that reference over, so the tests pass the
// result straight on; a test that keeps the message, to send it or as a sample for cancelling,
// wraps it in adoptRef instead.
FMessage* message(const char8* name)
{
    return new FMessage(name);
}

// Converting by way of FObject gives the same FUnknown pointer for an object each time, so that
// posting, asking and cancelling all name the same receiver.
FUnknown* unknown(CmObject& object)
{
    return static_cast<FObject*>(&object);
}

FMessenger& messenger()
{
    return *FMessenger::instance();
}

// Delivers to all receivers with due messages, not just the given one. Only the given receiver's
// log is cleared first, so the result holds this cycle's names, while the logs of other receivers
// keep growing from cycle to cycle.
std::vector<std::string> cycle(Receiver& receiver)
{
    receiver.log.clear();
    messenger().dispatchMessages();
    return receiver.log;
}

using Names = std::vector<std::string>;

} // namespace

// A delay is the number of cycles a message sits out. A with delay 2 misses the first two cycles
// and arrives in the third; B with 0 arrives in the first, and so does C, because a negative delay
// counts as none. B and C keep the order of posting.
TEST(FMessenger, DelaysCountDispatchCycles)
{
    Receiver receiver;
    messenger().postMessage(unknown(receiver), message("A"), false, 2);
    messenger().postMessage(unknown(receiver), message("B"), false, 0);
    messenger().postMessage(unknown(receiver), message("C"), false, -3);
    // A null receiver asks about messages waiting for anyone.
    EXPECT_TRUE(messenger().isPending(nullptr));
    EXPECT_EQ(cycle(receiver), (Names { "B", "C" }));
    EXPECT_TRUE(messenger().isPending(nullptr));
    EXPECT_EQ(cycle(receiver), Names {});
    EXPECT_EQ(cycle(receiver), Names { "A" });
    EXPECT_FALSE(messenger().isPending(nullptr));
}

// The count of cycles begun tells the posts that wait for the same cycle apart.
TEST(FMessenger, AHandlersPostWaitsForTheNextCycle)
{
    Receiver receiver;
    uint64 begunAtSecond = 0;
    receiver.action = [&](FMessage& handled) {
        if (!handled.isMessage("First"))
            return;
        // The count goes up before the first delivery, so a handler in the first cycle already
        // reads begun + 1.
        begunAtSecond = messenger().cyclesBegun();
        messenger().postMessage(unknown(receiver), message("Second"));
    };
    const uint64 begun = messenger().cyclesBegun();
    messenger().postMessage(unknown(receiver), message("First"));
    EXPECT_EQ(messenger().cyclesBegun(), begun) << "a post begins no cycle";
    EXPECT_EQ(cycle(receiver), Names { "First" });
    EXPECT_EQ(begunAtSecond, begun + 1);
    EXPECT_EQ(cycle(receiver), Names { "Second" });
    EXPECT_EQ(messenger().cyclesBegun(), begun + 2);
}

// While a cycle is delivered, what is still to come in it is due; a post made meanwhile is not.
TEST(FMessenger, MessagesStillToComeInTheCycleAreDue)
{
    Receiver receiver;
    Receiver other;
    std::vector<bool> due;
    receiver.action = [&](FMessage& handled) {
        if (handled.isMessage("First"))
            messenger().postMessage(unknown(receiver), message("Later"));
        // Asked once per handled message, after the possible post, so the entries of due match the
        // entries of the log one to one.
        due.push_back(messenger().isDueInCycle(unknown(receiver), "Tick"));
    };
    messenger().postMessage(unknown(receiver), message("First"));
    messenger().postMessage(unknown(other), message("Tick"));
    messenger().postMessage(unknown(receiver), message("Tick"));
    messenger().postMessage(unknown(receiver), message("Tick"));
    // The messages are queued, but none is due until a cycle has begun.
    EXPECT_FALSE(messenger().isDueInCycle(unknown(receiver), "Tick")) << "outside a cycle";
    EXPECT_EQ(cycle(receiver), (Names { "First", "Tick", "Tick" }));
    // The message being handled no longer counts: during First two Ticks are still to come, during
    // the first Tick one is, and during the second none.
    EXPECT_EQ(due, (std::vector<bool> { true, true, false }));
    due.clear();
    EXPECT_EQ(cycle(receiver), Names { "Later" });
    EXPECT_EQ(due, std::vector<bool> { false });
}

// Without a receiver, a message of the name for anyone is due; one cancelled during the cycle
// is not any more.
TEST(FMessenger, MessagesCancelledInTheCycleAreNoLongerDue)
{
    Receiver receiver;
    Receiver other;
    std::vector<bool> due;
    receiver.action = [&](FMessage& handled) {
        // Each handled message adds two answers, one before and one after the possible cancel.
        // First gives true and then false, as the cancel takes away the only Tick; Last gives
        // false twice.
        due.push_back(messenger().isDueInCycle(nullptr, "Tick"));
        if (handled.isMessage("First"))
            messenger().cancelMessages(unknown(other));
        due.push_back(messenger().isDueInCycle(nullptr, "Tick"));
    };
    messenger().postMessage(unknown(receiver), message("First"));
    messenger().postMessage(unknown(other), message("Tick"));
    messenger().postMessage(unknown(receiver), message("Last"));
    EXPECT_EQ(cycle(receiver), (Names { "First", "Last" }));
    EXPECT_EQ(due, (std::vector<bool> { true, false, false, false }));
    // The log of other is cleared before this cycle runs, so the check is that the cancelled Tick
    // does not turn up in a later cycle.
    EXPECT_EQ(cycle(other), Names {});
}

// A handler that runs a cycle of its own (a loop following the mouse) gets the rest of its
// outer cycle, in order, also when nothing was posted since.
TEST(FMessenger, ACycleInsideAHandlerDeliversTheRestOfTheOuterCycle)
{
    Receiver receiver;
    Names inner;
    receiver.action = [&](FMessage& handled) {
        if (!handled.isMessage("Press"))
            return;
        // The inner call delivers Move and Release before it returns. Their handlers leave early,
        // so there is no deeper nesting, and the outer cycle then finds nothing left and delivers
        // nothing twice.
        messenger().dispatchMessages();
        inner = receiver.log;
    };
    messenger().postMessage(unknown(receiver), message("Press"));
    messenger().postMessage(unknown(receiver), message("Move"));
    messenger().postMessage(unknown(receiver), message("Release"));
    EXPECT_EQ(cycle(receiver), (Names { "Press", "Move", "Release" }));
    EXPECT_EQ(inner, (Names { "Press", "Move", "Release" }));
    EXPECT_FALSE(messenger().isPending(nullptr));
}

// The third argument of postMessage drops a post when the same receiver already has a message of
// that name waiting. The two posts for receiver leave one Tick, while other gets its own because
// the receiver is part of the comparison.
TEST(FMessenger, UniquePostingComparesWithWaitingMessagesOnly)
{
    Receiver receiver;
    Receiver other;
    messenger().postMessage(unknown(receiver), message("Tick"), true);
    messenger().postMessage(unknown(receiver), message("Tick"), true);
    messenger().postMessage(unknown(other), message("Tick"), true);
    int handled = 0;
    receiver.action = [&](FMessage&) {
        // The Tick being handled is no longer waiting, so this unique post is accepted and arrives
        // in the next cycle. The counter stops the second Tick from posting a third, which would
        // keep the queue from ever running empty.
        if (++handled == 1)
            messenger().postMessage(unknown(receiver), message("Tick"), true);
    };
    EXPECT_EQ(cycle(receiver), Names { "Tick" });
    EXPECT_EQ(other.log, Names { "Tick" });
    EXPECT_TRUE(messenger().isPending(unknown(receiver), "Tick"));
    EXPECT_EQ(cycle(receiver), Names { "Tick" });
    EXPECT_FALSE(messenger().isPending(nullptr));
}

TEST(FMessenger, CancelRemovesWaitingAndDueMessages)
{
    Receiver p;
    Receiver q;
    messenger().postMessage(unknown(q), message("Keep"), false, 1);
    messenger().postMessage(unknown(q), message("Drop"), false, 1);
    // A sample that is never posted: cancelling matches by name, not by object, so it removes the
    // other Drop and leaves Keep.
    OPtr<FMessage> drop = adoptRef(message("Drop"));
    messenger().cancelMessages(unknown(q), drop);
    EXPECT_FALSE(messenger().isPending(unknown(q), "Drop"));
    EXPECT_TRUE(messenger().isPending(unknown(q), "Keep"));
    // Without a sample, everything waiting for the receiver goes.
    messenger().cancelMessages(unknown(q));
    EXPECT_FALSE(messenger().isPending(unknown(q)));

    // P's handler cancels Q's message that is due in the same cycle.
    p.action = [&](FMessage&) { messenger().cancelMessages(unknown(q)); };
    // P has to be posted first, so that its handler runs while Q's message is still to come in the
    // same cycle.
    messenger().postMessage(unknown(p), message("P"));
    messenger().postMessage(unknown(q), message("Q"));
    EXPECT_EQ(cycle(p), Names { "P" });
    EXPECT_EQ(q.log, Names {});
    EXPECT_FALSE(messenger().isPending(nullptr));
}

// Late has a delay of 1. Three paused cycles neither deliver it nor use up its delay: after
// resuming, one cycle still passes empty and the next delivers. Had the paused cycles counted,
// Late would have come in the first one. setPaused() returns the state before the call, hence
// false and then true.
TEST(FMessenger, PauseStopsCyclesAndDelays)
{
    Receiver receiver;
    messenger().postMessage(unknown(receiver), message("Late"), false, 1);
    EXPECT_FALSE(messenger().setPaused(true));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cycle(receiver), Names {});
    EXPECT_TRUE(messenger().isPending(nullptr));
    EXPECT_TRUE(messenger().setPaused(false));
    EXPECT_EQ(cycle(receiver), Names {});
    EXPECT_EQ(cycle(receiver), Names { "Late" });
}

// A name belongs to one receiver at a time: a second registration is refused and the first stays
// in force. Sending calls the handler at once, so the log is filled without a cycle; sending to an
// unknown name gives 0.
TEST(FMessenger, NamedReceivers)
{
    Receiver first;
    Receiver second;
    EXPECT_TRUE(messenger().registerReceiver("Main", &first));
    EXPECT_FALSE(messenger().registerReceiver("Main", &second));
    OPtr<FMessage> sent = adoptRef(message("Now"));
    messenger().sendToNamed("Main", sent);
    EXPECT_EQ(first.log, Names { "Now" });
    EXPECT_EQ(messenger().sendToNamed("Nobody", sent), 0);

    messenger().postToNamed("Main", message("Later"));
    messenger().postToNamed("Nobody", message("Lost"));
    EXPECT_TRUE(messenger().unregisterReceiver("Main"));
    EXPECT_FALSE(messenger().unregisterReceiver("Main"));
    // No cycle has run, yet nothing waits: Later went with the name it was posted to, and Lost was
    // not queued since nobody had its name.
    EXPECT_FALSE(messenger().isPending(nullptr));
    EXPECT_TRUE(second.log.empty());
}

// Group numbers come from one rising sequence shared by all messengers, so a number given out by
// one messenger does not name a group in another. Members get a message in the order they joined,
// and one that joined twice gets it twice.
TEST(FMessenger, GroupsSendAndPostToEveryMemberInOrder)
{
    FMessenger other;
    int32 first = messenger().createGroup();
    EXPECT_FALSE(other.sendToGroup(first, nullptr)) << "no group in this messenger yet";
    int32 second = other.createGroup();
    EXPECT_GT(second, first);
    // The result is true once this messenger has some group, even for a number it did not give out
    // itself, so it does not tell that the group was found.
    EXPECT_TRUE(other.sendToGroup(first, nullptr));
    EXPECT_TRUE(other.removeGroup(second));
    EXPECT_FALSE(other.removeGroup(second));
    EXPECT_GT(messenger().createGroup(), second);

    Receiver a;
    Receiver b;
    std::vector<Receiver*> order;
    a.action = [&](FMessage&) { order.push_back(&a); };
    b.action = [&](FMessage&) { order.push_back(&b); };
    EXPECT_TRUE(messenger().addToGroup(first, &b));
    EXPECT_TRUE(messenger().addToGroup(first, &a));
    EXPECT_TRUE(messenger().addToGroup(first, &b));
    EXPECT_FALSE(messenger().addToGroup(first, nullptr));
    // The number second came from the other messenger, so no group here takes the member.
    EXPECT_FALSE(messenger().addToGroup(second, &a));

    OPtr<FMessage> sent = adoptRef(message("Group"));
    EXPECT_TRUE(messenger().sendToGroup(first, sent));
    EXPECT_EQ(order, (std::vector<Receiver*> { &b, &a, &b }));
    order.clear();
    messenger().postToGroup(first, message("Posted"));
    messenger().dispatchMessages();
    EXPECT_EQ(order, (std::vector<Receiver*> { &b, &a, &b }));
    EXPECT_TRUE(messenger().removeFromGroup(first, &b));
    EXPECT_TRUE(messenger().removeGroup(first));
}

// Among many groups, some removed, each post reaches its own group's members, each member
// with a message of its own.
TEST(FMessenger, PostsFindTheirGroupAmongManyAndGiveEachMemberItsOwnMessage)
{
    std::vector<int32> groups;
    for (int i = 0; i < 300; ++i)
        groups.push_back(messenger().createGroup());
    // Removes the indices 0, 3, 6 and so on up to 297, 100 groups in all. Of those used below, 201
    // is divisible by 3 and gone, while 199 and 200 remain.
    for (size_t i = 0; i < groups.size(); i += 3)
        EXPECT_TRUE(messenger().removeGroup(groups[i]));
    Receiver a;
    Receiver b;
    // Holds bare pointers without references, so they may be compared after the cycle but not
    // followed.
    std::vector<FMessage*> seen;
    a.action = [&](FMessage& message) {
        seen.push_back(&message);
        message.setInt("Touched", 1);
    };
    b.action = [&](FMessage& message) {
        seen.push_back(&message);
        EXPECT_EQ(message.getInt("Touched"), 0) << "a member's change reaches no other member";
    };
    const int32 target = groups[200];
    EXPECT_FALSE(messenger().addToGroup(groups[201], &a)) << "a removed group takes no member";
    // a has to join before b: it then changes its message first, and b's check for an untouched
    // value means something.
    EXPECT_TRUE(messenger().addToGroup(target, &a));
    EXPECT_TRUE(messenger().addToGroup(target, &b));
    // Makes b a member of a neighbouring group as well; its log must still show just one Posted,
    // the one from the target group.
    EXPECT_TRUE(messenger().addToGroup(groups[199], &b));
    auto* posted = message("Posted");
    posted->setInt("Value", 7);
    messenger().postToGroup(target, posted);
    messenger().dispatchMessages();
    EXPECT_EQ(a.log, (std::vector<std::string> { "Posted" }));
    EXPECT_EQ(b.log, (std::vector<std::string> { "Posted" }));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0], seen[1]);
    // The numbers already removed are tried again too, which only makes removeGroup() return
    // false.
    for (int32 group : groups)
        messenger().removeGroup(group);
}

TEST(FMessenger, APostToAGroupQueuesOnlyClonesAndReleasesTheCallersMessage)
{
    const int32 group = messenger().createGroup();
    Receiver members[3];
    std::vector<FMessage*> seen;
    for (Receiver& member : members) {
        member.action = [&](FMessage& message) { seen.push_back(&message); };
        EXPECT_TRUE(messenger().addToGroup(group, &member));
    }
    FMessage* posted = message("Posted");
    // The post takes over one reference and this one stays with the test. It keeps the message
    // alive to the end, so no clone can be given the same address and the pointer comparison below
    // is reliable.
    posted->addRef();
    messenger().postToGroup(group, posted);
    // addRef() returns the new count, so the tests read a count by adding a reference and
    // releasing it again: one is left after the post, which makes 2 here.
    EXPECT_EQ(posted->addRef(), 2u) << "only the test's own reference is left after the post";
    posted->release();
    messenger().dispatchMessages();
    ASSERT_EQ(seen.size(), 3u);
    for (FMessage* received : seen)
        EXPECT_NE(received, posted);
    posted->release();
    messenger().removeGroup(group);
}

// A shared post queues the caller's message itself for every member, holding one reference
// per member until each has had it, and may be posted again while it waits.
TEST(FMessenger, ASharedPostToAGroupGivesEveryMemberTheCallersMessage)
{
    const int32 group = messenger().createGroup();
    Receiver members[2];
    std::vector<FMessage*> seen;
    for (Receiver& member : members) {
        member.action = [&](FMessage& message) { seen.push_back(&message); };
        EXPECT_TRUE(messenger().addToGroup(group, &member));
    }
    FMessage* posted = message("Posted");
    for (int post = 0; post < 2; ++post) {
        // Each post takes over one reference, so one is added per post and the test's own stays.
        posted->addRef();
        messenger().postSharedToGroup(group, posted);
    }
    // Two posts to two members hold four references, the test holds one, and this call adds the
    // sixth.
    EXPECT_EQ(posted->addRef(), 6u) << "one reference per member and post, and the test's own";
    posted->release();
    messenger().dispatchMessages();
    EXPECT_EQ(seen, std::vector<FMessage*>(4, posted));
    EXPECT_EQ(posted->addRef(), 2u) << "the delivered posts let their references go";
    posted->release();
    posted->release();
    messenger().removeGroup(group);
}

TEST(FMessenger, InterfacePostsOnlyMessages)
{
    IMessenger* face = nullptr;
    ASSERT_EQ(messenger().queryInterface(IMessenger::iid, reinterpret_cast<void**>(&face)), kResultOk);
    // The class factory hands out the one shared messenger for this interface, not a new object.
    EXPECT_EQ(ClassFactory::instance()->createObject(IMessenger::iid), static_cast<FUnknown*>(face));
    Receiver receiver;
    OPtr<CmObject> notMessage = adoptRef(new CmObject);
    EXPECT_NE(face->post(unknown(receiver), static_cast<FObject*>(notMessage.get())), kResultOk);
    EXPECT_FALSE(face->isPending(nullptr));
    EXPECT_EQ(face->post(unknown(receiver), static_cast<IMessage*>(message("One"))), kResultOk);
    EXPECT_EQ(face->post(unknown(receiver), static_cast<IMessage*>(message("Two"))), kResultOk);
    EXPECT_TRUE(face->isPending(unknown(receiver)));
    OPtr<FMessage> one = adoptRef(message("One"));
    // As with cancelMessages(), a message serves as a sample by name, so Two is left waiting.
    face->cancel(unknown(receiver), static_cast<IMessage*>(one.get()));
    EXPECT_EQ(cycle(receiver), Names { "Two" });
    face->post(unknown(receiver), static_cast<IMessage*>(message("Three")));
    // An object that is no message gives no name to compare, and Three, posted under another name,
    // goes as well.
    face->cancel(unknown(receiver), static_cast<FObject*>(notMessage.get()));
    EXPECT_FALSE(face->isPending(unknown(receiver)));
}

// Four threads post 500 messages each with the value 1, so both the count and the total must reach
// 2000. Nothing here calls dispatchMessages(); delivery has to come out of the event loop.
TEST(FMessenger, PostsFromFourThreadsReachTheMainLoop)
{
    IdlePass idlePass;
    InterfaceReceiver receiver;
    // The class reaches FUnknown through both of its bases, so the path must be named; the posts
    // and the isPending() calls then share this one pointer.
    FUnknown* self = static_cast<IMessageReceiver*>(&receiver);
    constexpr int kThreads = 4;
    constexpr int kPosts = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([self] {
            for (int i = 0; i < kPosts; ++i) {
                FMessage* posted = new FMessage("Work");
                posted->setInt("Value", 1);
                // Delays of 0, 1 and 2 in turn spread the posts of each thread over several
                // cycles.
                messenger().postMessage(self, posted, false, i % 3);
                if (i % 50 == 0)
                    messenger().isPending(self, "Work");
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // The deadline makes a lost message fail the checks below instead of looping for ever.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (receiver.count < kThreads * kPosts && std::chrono::steady_clock::now() < deadline)
        platform::EventLoop::current().runOnce(50);
    EXPECT_EQ(receiver.total, kThreads * kPosts);
    EXPECT_FALSE(messenger().isPending(self));
}
