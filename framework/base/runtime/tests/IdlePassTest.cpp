#include "base/runtime/idle/IIdleHandler.h"
#include "base/runtime/idle/IdlePass.h"

#include "base/core/object/FObject.h"
#include "base/core/runtime/UpdateHandler.h"
#include "platform/EventLoop.h"
#include "platform/Thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

using namespace Quillmark;

namespace {

class Handler : public FObject, public IIdleHandler {
public:
    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IIdleHandler>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }

    void onIdle() override
    {
        ++calls;
        threads.push_back(platform::currentThreadId());
        if (action)
            action();
    }

    int calls = 0;
    std::vector<platform::ThreadId> threads;
    std::function<void()> action;
};

bool runLoopUntil(const std::function<bool()>& condition)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        platform::EventLoop::current().runOnce(100);
    }
    return true;
}

} // namespace

TEST(IdlePass, IdleTickCallsHandlersOnTheMainThread)
{
    IdlePass idlePass;
    EXPECT_EQ(IdlePass::instance(), &idlePass);
    Handler handler;
    EXPECT_EQ(idlePass.registerIdleHandler(&handler), kResultOk);
    ASSERT_TRUE(runLoopUntil([&] { return handler.calls >= 3; }));
    for (platform::ThreadId thread : handler.threads)
        EXPECT_EQ(thread, platform::currentThreadId());

    EXPECT_EQ(idlePass.unregisterIdleHandler(&handler), kResultOk);
    EXPECT_EQ(idlePass.unregisterIdleHandler(&handler), kInvalidArgument);
    int calls = handler.calls;
    idlePass.onIdle();
    EXPECT_EQ(handler.calls, calls);
}

TEST(IdlePass, APassCallsEachRegistrationInOrder)
{
    IdlePass idlePass;
    std::vector<int> order;
    Handler first;
    Handler second;
    first.action = [&] { order.push_back(1); };
    second.action = [&] { order.push_back(2); };
    idlePass.registerIdleHandler(&first);
    idlePass.registerIdleHandler(&second);
    idlePass.registerIdleHandler(&first);
    idlePass.onIdle();
    EXPECT_EQ(order, (std::vector<int> { 1, 2, 1 }));
}

TEST(IdlePass, HandlersMayChangeTheListDuringAPass)
{
    IdlePass idlePass;
    Handler late;
    Handler adding;
    Handler leaving;
    adding.action = [&] {
        if (adding.calls == 1)
            idlePass.registerIdleHandler(&late);
    };
    leaving.action = [&] { idlePass.unregisterIdleHandler(&leaving); };
    idlePass.registerIdleHandler(&adding);
    idlePass.onIdle();
    EXPECT_EQ(late.calls, 1) << "a handler added during a pass is reached in that pass";

    idlePass.registerIdleHandler(&leaving);
    idlePass.onIdle();
    idlePass.onIdle();
    EXPECT_EQ(leaving.calls, 1);
    EXPECT_EQ(adding.calls, 3);
    EXPECT_EQ(late.calls, 3);
}

TEST(IdlePass, ANestedPassSkipsTheHandlers)
{
    IdlePass idlePass;
    Handler handler;
    handler.action = [&] { idlePass.onIdle(); };
    idlePass.registerIdleHandler(&handler);
    idlePass.onIdle();
    EXPECT_EQ(handler.calls, 1);
}

TEST(IdlePass, AnIdlePassDeliversChangesDeferedByAnotherThread)
{
    IdlePass idlePass;
    class Dependent : public FObject {
    public:
        void update(FUnknown*, int32 message) override
        {
            messages.push_back(message);
            threads.push_back(platform::currentThreadId());
        }
        std::vector<int32> messages;
        std::vector<platform::ThreadId> threads;
    };
    FObject source;
    Dependent dependent;
    UpdateHandler* updates = UpdateHandler::instance(true);
    updates->addDependent(&source, &dependent);
    std::thread([&] { updates->deferUpdates(&source, 7); }).join();
    EXPECT_TRUE(dependent.messages.empty());

    ASSERT_TRUE(runLoopUntil([&] { return !dependent.messages.empty(); }));
    EXPECT_EQ(dependent.messages, (std::vector<int32> { 7 }));
    EXPECT_EQ(dependent.threads.front(), platform::currentThreadId());
    updates->removeDependent(&source, nullptr);
}
