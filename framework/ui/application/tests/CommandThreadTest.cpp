/*
 * Checks that commands performed on a worker thread are accepted at once but reach the handler
 * only when the main thread dispatches its messages.
 */
#include "ui/application/tests/CommandTestSupport.h"

#include "base/runtime/messages/FMessenger.h"

#include <gtest/gtest.h>

#include <thread>

namespace Quillmark::CommandTests {
namespace {

TEST(CommandThreadTest, PerformCommandFromAWorkerRunsOnTheMainThread)
{
    ManagerReset reset;
    TestEnvironment environment;
    OPtr<RecordingHandler> handler = adoptRef(new RecordingHandler);
    handler->answers = { { "Act", 1 }, { "Unregistered", 1 } };
    GCommandManager& manager = ManagerReset::manager();
    manager.addHandler(handler.get());
    manager.registerCommand("Edit", "Act", nullptr, UKeyCode(), nullptr);

    tresult answers[2] = { kResultFailed, kResultFailed };
    std::thread worker([&] {
        answers[0] = manager.performCommand("Edit", "Act");
        // This command was never registered, yet it is accepted and offered to the handler like
        // the other.
        answers[1] = manager.performCommand("Host", "Unregistered");
    });
    worker.join();
    // The join makes the answers readable here. kResultOk only means accepted, as the handler has
    // seen nothing yet.
    EXPECT_EQ(answers[0], kResultOk);
    EXPECT_EQ(answers[1], kResultOk);
    EXPECT_TRUE(handler->seen.empty());

    // Delivers both waiting commands in the order they were performed.
    FMessenger::instance()->dispatchMessages();
    EXPECT_EQ(handler->seen, std::vector<std::string>({ "Interpret:Act", "Interpret:Unregistered" }));
    manager.removeHandler(handler.get());
}

} // namespace
} // namespace Quillmark::CommandTests
