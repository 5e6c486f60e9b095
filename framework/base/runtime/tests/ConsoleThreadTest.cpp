/*
 * Queues text for one console from several threads at once and checks that write() runs only when
 * the test thread dispatches messages. The console counts its calls, which shows both that nothing
 * is written early and that no text is lost.
 */
#include "base/core/object/OPtr.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/console/FConsole.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace Quillmark;

namespace {

// Counts the texts written; written only on the dispatching thread.
class CountingConsole : public FConsole {
public:
    int32 write(const char16* text) override
    {
        ++writes;
        return static_cast<int32>(std::char_traits<char16>::length(text));
    }
    char16 readChar() override { return 0; }

    int writes = 0;
};

} // namespace

TEST(ConsoleThreadTest, TextFromOtherThreadsIsWrittenByTheDispatcher)
{
    constexpr int kThreads = 4;
    constexpr int kTexts = 200;
    OPtr<CountingConsole> console = adoptRef(new CountingConsole);
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&console, t] {
            for (int i = 0; i < kTexts; ++i) {
                // The parity of i + t alternates the two entry points and starts neighbouring
                // threads on different ones, so both are in use at the same time.
                if ((i + t) % 2)
                    console->writeDeferred(u"wide");
                else
                    static_cast<IConsoleOutput*>(console.get())->writeText8("narrow");
            }
        });
    }
    // All threads must be done before the count is read and the queue dispatched, or late texts
    // would be missed.
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_EQ(console->writes, 0);
    FMessenger::instance()->dispatchMessages();
    // Texts are not merged: 4 threads with 200 texts each make 800 writes.
    EXPECT_EQ(console->writes, kThreads * kTexts);
}
