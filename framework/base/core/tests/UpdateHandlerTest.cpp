#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace Quillmark;

namespace {

// A watched object that records its updateDone calls.
class Watched : public FObject {
public:
    void updateDone(int32 message) override { done.push_back(message); }
    std::vector<int32> done;
};

// An object that answers no FUnknown identity.
class Faceless : public FUnknown {
public:
    tresult queryInterface(const FUID&, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
};

using Log = std::vector<std::string>;

// A dependent that writes "<name>:<message>" into a shared log and then runs its action.
class Recorder : public FObject {
public:
    Recorder(std::string name, Log& log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }
    void update(FUnknown*, int32 message) override
    {
        m_log.push_back(m_name + ":" + std::to_string(message));
        if (onUpdate)
            onUpdate();
    }

    std::function<void()> onUpdate;

private:
    std::string m_name;
    Log& m_log;
};

class UpdateHandlerTest : public testing::Test {
protected:
    OPtr<UpdateHandler> handler = adoptRef(new UpdateHandler);
    Log log;
    Watched object;
    Watched other;
    Recorder a { "a", log };
    Recorder b { "b", log };
    Recorder c { "c", log };
};

TEST_F(UpdateHandlerTest, TellsEveryDependentInOrderThenUpdateDone)
{
    handler->addDependent(&object, &a);
    handler->addDependent(&other, &c);
    handler->addDependent(&object, &b);
    handler->addDependent(&object, &a);

    EXPECT_EQ(handler->triggerUpdates(&object, 5), kResultOk);
    EXPECT_EQ(log, (Log { "a:5", "b:5", "a:5" }));
    EXPECT_EQ(object.done, (std::vector<int32> { 5 }));

    // One removal takes both entries of the pair.
    log.clear();
    handler->removeDependent(&object, &a);
    handler->triggerUpdates(&object, 6);
    EXPECT_EQ(log, (Log { "b:6" }));
}

// Told at once, or deferred and delivered for all objects or for it alone.
TEST_F(UpdateHandlerTest, ObjectReleasedByItsDependentLivesUntilItsUpdateDone)
{
    class Logged : public FObject {
    public:
        explicit Logged(Log& log)
            : m_log(log)
        {
        }
        ~Logged() override { m_log.push_back("gone"); }
        void updateDone(int32 message) override { m_log.push_back("done:" + std::to_string(message)); }

    private:
        Log& m_log;
    };
    const std::vector<std::pair<std::string, std::function<void(Logged*)>>> deliveries {
        { "at once", [&](Logged* watched) { EXPECT_EQ(handler->triggerUpdates(watched, 4), kResultOk); } },
        { "deferred", [&](Logged* watched) {
             handler->deferUpdates(watched, 4);
             handler->triggerDeferedUpdates(nullptr);
         } },
        { "deferred, delivered for the object", [&](Logged* watched) {
             handler->deferUpdates(watched, 4);
             handler->triggerDeferedUpdates(watched);
         } },
    };
    for (const auto& [name, deliver] : deliveries) {
        SCOPED_TRACE(name);
        log.clear();
        // The dependent drops the only reference while it is told.
        auto* watched = new Logged(log);
        handler->addDependent(watched, &a);
        a.onUpdate = [&] {
            handler->removeDependent(watched, &a);
            watched->release();
        };
        deliver(watched);
        EXPECT_EQ(log, (Log { "a:4", "done:4", "gone" }));
    }
}

TEST_F(UpdateHandlerTest, MessageTwoHasNoUpdateDone)
{
    handler->addDependent(&object, &a);
    handler->triggerUpdates(&object, IDependent::kNoUpdateDone);
    EXPECT_EQ(log, (Log { "a:2" }));
    EXPECT_TRUE(object.done.empty());

    // Without dependents the answer is false, and updateDone still follows.
    EXPECT_EQ(handler->triggerUpdates(&other, 3), kResultFalse);
    EXPECT_EQ(other.done, (std::vector<int32> { 3 }));
}

// changed() asks the records only of objects that may be watched: the object's dependents
// are told as they come and go, and one that nothing watches still gets its updateDone.
TEST_F(UpdateHandlerTest, ChangedTellsTheDependentsAsTheyComeAndGo)
{
    object.changed(3);
    object.changed(IDependent::kNoUpdateDone);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(object.done, (std::vector<int32> { 3 }));

    handler->addDependent(&object, &a);
    object.changed(4);
    other.changed(5);
    EXPECT_EQ(log, (Log { "a:4" }));
    EXPECT_EQ(other.done, (std::vector<int32> { 5 })) << "an unwatched neighbour of a watched object";

    handler->removeDependent(nullptr, &a);
    object.changed(6);
    handler->addDependent(&object, &b);
    object.changed(7);
    handler->removeDependent(&object, &b);
    object.changed(8);
    EXPECT_EQ(log, (Log { "a:4", "b:7" }));
    EXPECT_EQ(object.done, (std::vector<int32> { 3, 4, 6, 7, 8 }));

    // An object that answers another's identity (a holder of it) changes as that one: its
    // dependents are told, though nothing watches the holder itself.
    class Holder : public FObject {
    public:
        explicit Holder(Watched& held)
            : m_held(held)
        {
        }
        tresult queryInterface(const FUID& iid, void** obj) override { return m_held.queryInterface(iid, obj); }

    private:
        Watched& m_held;
    };
    Holder holder(object);
    handler->addDependent(&object, &c);
    holder.changed(9);
    EXPECT_EQ(log, (Log { "a:4", "b:7", "c:9" }));
    EXPECT_EQ(object.done.back(), 9);
}

TEST_F(UpdateHandlerTest, RefusesNullsAndObjectsWithoutIdentity)
{
    Faceless faceless;
    EXPECT_EQ(handler->addDependent(nullptr, &a), kResultFalse);
    EXPECT_EQ(handler->addDependent(&faceless, &a), kResultFalse);
    EXPECT_EQ(handler->addDependent(&object, nullptr), kResultFalse);
    EXPECT_EQ(handler->removeDependent(nullptr, nullptr), kResultFalse);
    EXPECT_EQ(handler->removeDependent(&faceless, &a), kResultFalse);
    EXPECT_EQ(handler->triggerUpdates(nullptr, 1), kResultFalse);
    EXPECT_EQ(handler->triggerUpdates(&faceless, 1), kResultFalse);
    EXPECT_EQ(handler->deferUpdates(nullptr, 1), kResultFalse);
    EXPECT_EQ(handler->deferUpdates(&faceless, 1), kResultFalse);
    EXPECT_EQ(handler->cancelUpdates(nullptr), kResultFalse);
    EXPECT_EQ(handler->triggerDeferedUpdates(&faceless), kResultOk);
    EXPECT_TRUE(log.empty());
}

TEST_F(UpdateHandlerTest, RemovalDuringAPassSkipsTheRemoved)
{
    // a removes, during its update, b from the object, b everywhere, or every dependent of
    // the object.
    struct Case {
        FUnknown* removedFrom;
        IDependent* removed;
        Log expected;
    };
    const Case cases[] = {
        { &object, &b, { "a:1", "c:1" } },
        { nullptr, &b, { "a:1", "c:1" } },
        { &object, nullptr, { "a:1" } },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(&testCase - cases);
        log.clear();
        handler->addDependent(&object, &a);
        handler->addDependent(&object, &b);
        handler->addDependent(&object, &c);
        a.onUpdate = [&] { handler->removeDependent(testCase.removedFrom, testCase.removed); };
        handler->triggerUpdates(&object, 1);
        EXPECT_EQ(log, testCase.expected);
        handler->removeDependent(&object, nullptr);
    }
}

TEST_F(UpdateHandlerTest, TellsEveryOneOfManyDependents)
{
    constexpr int32 kCount = 12000;
    std::vector<std::unique_ptr<Recorder>> dependents;
    for (int32 i = 0; i < kCount; ++i) {
        dependents.push_back(std::make_unique<Recorder>("d", log));
        handler->addDependent(&object, dependents.back().get());
    }
    // The first one removes the last one, whose slot is on the heap.
    Recorder* last = dependents.back().get();
    dependents.front()->onUpdate = [&] { handler->removeDependent(&object, last); };
    handler->triggerUpdates(&object, 1);
    EXPECT_EQ(log.size(), static_cast<std::size_t>(kCount - 1));
    handler->removeDependent(&object, nullptr);
}

TEST_F(UpdateHandlerTest, DeferedChangesAreDeliveredOnceInQueueOrder)
{
    handler->addDependent(&object, &a);
    handler->addDependent(&other, &b);
    handler->deferUpdates(&object, 1);
    handler->deferUpdates(&other, 1);
    handler->deferUpdates(&object, 1);
    handler->deferUpdates(&object, 3);
    handler->deferUpdates(&object, 1);
    EXPECT_TRUE(log.empty());

    EXPECT_EQ(handler->triggerDeferedUpdates(nullptr), kResultOk);
    EXPECT_EQ(log, (Log { "a:1", "b:1", "a:3" }));
    EXPECT_EQ(object.done, (std::vector<int32> { 1, 3 }));

    log.clear();
    handler->triggerDeferedUpdates(nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(UpdateHandlerTest, DeferWithoutDependentsCallsUpdateDoneAtOnce)
{
    handler->deferUpdates(&object, 4);
    handler->deferUpdates(&object, IDependent::kNoUpdateDone);
    EXPECT_EQ(object.done, (std::vector<int32> { 4 }));

    handler->addDependent(&object, &a);
    handler->triggerDeferedUpdates(nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(UpdateHandlerTest, DeliversTheQueueOfOneObject)
{
    handler->addDependent(&object, &a);
    handler->addDependent(&other, &b);
    handler->deferUpdates(&other, 1);
    handler->deferUpdates(&object, 2);
    handler->deferUpdates(&object, 3);

    handler->triggerDeferedUpdates(&object);
    EXPECT_EQ(log, (Log { "a:2", "a:3" }));
    handler->triggerDeferedUpdates(nullptr);
    EXPECT_EQ(log, (Log { "a:2", "a:3", "b:1" }));
}

TEST_F(UpdateHandlerTest, RemovingTheLastDependentDropsQueuedChanges)
{
    handler->addDependent(&object, &a);
    handler->addDependent(&object, &b);
    handler->addDependent(&other, &c);
    handler->deferUpdates(&object, 1);
    handler->deferUpdates(&other, 1);

    // A dependent removed everywhere leaves the queue alone.
    handler->removeDependent(nullptr, &a);
    // Another object keeps its dependents and its queue.
    handler->removeDependent(&object, &b);
    handler->addDependent(&object, &b);
    handler->cancelUpdates(&other);
    handler->triggerDeferedUpdates(nullptr);
    EXPECT_TRUE(log.empty());

    handler->deferUpdates(&object, 2);
    handler->deferUpdates(&other, 2);
    handler->removeDependent(&other, nullptr);
    handler->addDependent(&other, &c);
    handler->triggerDeferedUpdates(nullptr);
    EXPECT_EQ(log, (Log { "b:2" }));
}

TEST_F(UpdateHandlerTest, KeepsRemovalOfOneOfSeveralDependentsFromDroppingTheQueue)
{
    handler->addDependent(&object, &a);
    handler->addDependent(&object, &b);
    handler->deferUpdates(&object, 1);
    handler->removeDependent(&object, &a);
    handler->triggerDeferedUpdates(nullptr);
    EXPECT_EQ(log, (Log { "b:1" }));
}

TEST_F(UpdateHandlerTest, ReentrantDeliveryKeepsChangesOfARunningPass)
{
    handler->addDependent(&object, &a);
    handler->addDependent(&other, &b);
    handler->deferUpdates(&object, 7);
    handler->deferUpdates(&other, 8);
    a.onUpdate = [&] {
        a.onUpdate = nullptr;
        handler->triggerDeferedUpdates(nullptr);
    };

    handler->triggerUpdates(&object, 1);
    EXPECT_EQ(log, (Log { "a:1", "b:8" }));

    handler->triggerDeferedUpdates(nullptr);
    EXPECT_EQ(log, (Log { "a:1", "b:8", "a:7" }));
}

// A change kept back for its running pass, and deferred again meanwhile, stands twice in the
// queue: it is delivered twice, and deferred once more between the two it is still queued.
TEST_F(UpdateHandlerTest, ChangeKeptBackAndDeferredAgainStandsTwice)
{
    handler->addDependent(&object, &a);
    handler->addDependent(&other, &b);
    handler->deferUpdates(&object, 7);
    handler->deferUpdates(&other, 8);
    b.onUpdate = [&] { handler->deferUpdates(&object, 7); };
    a.onUpdate = [&] {
        a.onUpdate = nullptr;
        handler->triggerDeferedUpdates(nullptr);
    };
    handler->triggerUpdates(&object, 1);
    EXPECT_EQ(log, (Log { "a:1", "b:8" }));

    a.onUpdate = [&] {
        a.onUpdate = nullptr;
        handler->deferUpdates(&object, 7);
    };
    handler->triggerDeferedUpdates(nullptr);
    EXPECT_EQ(log, (Log { "a:1", "b:8", "a:7", "a:7" }));
    handler->triggerDeferedUpdates(nullptr);
    EXPECT_EQ(log.size(), 4u);
}

// Small message codes and all others alike: a change is queued once, it stands twice when it
// is kept back for its running pass and deferred again meanwhile, and cancelling drops both.
TEST_F(UpdateHandlerTest, ChangesOfAnyMessageCodeAreQueuedOnce)
{
    handler->addDependent(&object, &a);
    handler->addDependent(&other, &b);
    for (int32 message : { 0, 127, 128, -1, 0x7FFFFFFF }) {
        SCOPED_TRACE(message);
        std::string told = "a:" + std::to_string(message);
        auto standTwice = [&] {
            handler->deferUpdates(&object, message);
            handler->deferUpdates(&other, 8);
            b.onUpdate = [&] { handler->deferUpdates(&object, message); };
            a.onUpdate = [&] {
                a.onUpdate = nullptr;
                handler->triggerDeferedUpdates(nullptr);
            };
            handler->triggerUpdates(&object, 1);
            b.onUpdate = nullptr;
            handler->deferUpdates(&object, message);
        };
        log.clear();
        standTwice();
        handler->cancelUpdates(&object);
        handler->triggerDeferedUpdates(nullptr);
        EXPECT_EQ(log, (Log { "a:1", "b:8" }));

        log.clear();
        standTwice();
        a.onUpdate = [&] {
            a.onUpdate = nullptr;
            handler->deferUpdates(&object, message);
        };
        handler->triggerDeferedUpdates(nullptr);
        handler->deferUpdates(&object, message);
        handler->deferUpdates(&object, message);
        handler->triggerDeferedUpdates(nullptr);
        EXPECT_EQ(log, (Log { "a:1", "b:8", told, told, told }));
    }
}

// Deferring, cancelling and delivering the queue of all or of one object at random, over
// more changes than the queue's records first hold, against a plain list that queues each
// change once.
TEST_F(UpdateHandlerTest, QueueMatchesAListOfChangesQueuedOnce)
{
    constexpr int32 kObjects = 40;
    constexpr int32 kMessages = 6;
    using Change = std::pair<int32, int32>;
    std::vector<Watched> objects(kObjects);
    std::vector<std::unique_ptr<Recorder>> dependents;
    for (int32 i = 0; i < kObjects; ++i) {
        dependents.push_back(std::make_unique<Recorder>(std::to_string(i), log));
        handler->addDependent(&objects[i], dependents.back().get());
    }
    std::vector<Change> model;
    Log expected;
    auto deliver = [&](int32 object) {
        for (auto change = model.begin(); change != model.end();) {
            if (object >= 0 && change->first != object) {
                ++change;
                continue;
            }
            expected.push_back(std::to_string(change->first) + ":" + std::to_string(change->second));
            change = model.erase(change);
        }
    };
    std::mt19937 random(19);
    std::size_t checked = 0;
    for (int32 step = 0; step < 20000; ++step) {
        int32 object = int32(random() % kObjects);
        int32 message = int32(random() % kMessages) + 3;
        switch (random() % 16) {
        case 0:
            handler->cancelUpdates(&objects[object]);
            std::erase_if(model, [&](const Change& change) { return change.first == object; });
            break;
        case 1:
            handler->triggerDeferedUpdates(&objects[object]);
            deliver(object);
            break;
        case 2:
            if (random() % 8 == 0) {
                handler->triggerDeferedUpdates(nullptr);
                deliver(-1);
            }
            break;
        default:
            handler->deferUpdates(&objects[object], message);
            if (std::find(model.begin(), model.end(), Change(object, message)) == model.end())
                model.emplace_back(object, message);
        }
        ASSERT_EQ(Log(log.begin() + checked, log.end()), Log(expected.begin() + checked, expected.end()))
            << "step " << step;
        checked = std::min(log.size(), expected.size());
    }
    handler->triggerDeferedUpdates(nullptr);
    deliver(-1);
    EXPECT_EQ(log, expected);
    for (Watched& watched : objects)
        handler->removeDependent(&watched, nullptr);
}

TEST_F(UpdateHandlerTest, AnswersItsInterfaces)
{
    for (const FUID& iid :
        { IUpdateHandler::iid, IUpdateManager::iid, FObject::iid, FUnknown::iid }) {
        void* face = nullptr;
        EXPECT_EQ(handler->queryInterface(iid, &face), kResultOk);
        static_cast<FUnknown*>(face)->release();
    }
    void* face = nullptr;
    EXPECT_EQ(handler->queryInterface(FUID(1, 2, 3, 4), &face), kNoInterface);
}

// The only test of this program that uses the module's own handler.
TEST(ModuleUpdateHandlerTest, CreatingItsClassIdGivesTheOneHandler)
{
    EXPECT_EQ(UpdateHandler::instance(false), nullptr);
    FUnknown* first = ClassFactory::instance()->createObject(IUpdateHandler::iid);
    FUnknown* second = ClassFactory::instance()->createObject(IUpdateHandler::iid);
    UpdateHandler* handler = UpdateHandler::instance(false);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(first, static_cast<IUpdateHandler*>(handler));
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->release(), 2u);
    EXPECT_EQ(second->release(), 1u);

    // It is the module's current handler, through which framework objects report.
    EXPECT_EQ(getUpdateHandler(), static_cast<IUpdateHandler*>(handler));
    Log log;
    Watched object;
    Recorder dependent("d", log);
    object.addDependent(&dependent);
    object.changed(3);
    object.deferUpdate(4);
    handler->triggerDeferedUpdates(nullptr);
    object.removeDependent(&dependent);
    EXPECT_EQ(log, (Log { "d:3", "d:4" }));
    EXPECT_EQ(object.done, (std::vector<int32> { 3, 4 }));
}

} // namespace
