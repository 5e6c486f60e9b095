/*
 * Runs a listener on the test's event loop against peers on their own threads, and checks how a
 * byte stream is cut into lines and answered. The test runs the loop until the peer reports done
 * and only then compares the replies. The handler writes to a vector that must outlive the
 * listener, so each test declares the vector first.
 */
#include "platform/network/LocalLineListener.h"

#include "platform/tests/support/EventLoopRun.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

// A peer on its own thread: sends the pieces one write each (with a pause between, so
// that each arrives apart), ends its side and collects every reply until the listener
// closes the connection.
class LinePeer {
public:
    // The lambda copies path and pieces, as the thread may run on after the constructor's
    // arguments are gone.
    LinePeer(const std::string& path, std::vector<std::string> pieces)
        : m_thread([this, path, pieces] { run(path, pieces); })
    {
    }
    ~LinePeer() { m_thread.join(); }

    bool done() const { return m_done.load(); }
    // Valid once done.
    const std::string& replies() const { return m_replies; }

private:
    void run(const std::string& path, const std::vector<std::string>& pieces)
    {
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof(address.sun_path) - 1);
        // After a failed connect the peer still ends as done, with no replies, so the test fails
        // on its comparison instead of waiting.
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
            for (const std::string& piece : pieces) {
                // Without MSG_NOSIGNAL, a write to a connection the listener has already closed
                // would raise SIGPIPE and end the test process.
                send(fd, piece.data(), piece.size(), MSG_NOSIGNAL);
                usleep(20000);
            }
            // Only the sending side ends: the listener sees the end of input while its replies can
            // still arrive.
            shutdown(fd, SHUT_WR);
            char buffer[256];
            for (ssize_t got; (got = recv(fd, buffer, sizeof(buffer), 0)) > 0;)
                m_replies.append(buffer, static_cast<std::size_t>(got));
        }
        close(fd);
        // Set after the last append, so that a thread that sees true can read m_replies without a
        // lock.
        m_done = true;
    }

    std::string m_replies;
    std::atomic<bool> m_done { false };
    // Declared last, since members are built in this order and the thread uses the other two.
    std::thread m_thread;
};

std::unique_ptr<LocalLineListener> echoListener(const std::string& path, std::vector<std::string>& lines)
{
    auto made = LocalLineListener::listen(path, [&lines](const std::string& line) {
        lines.push_back(line);
        return "<" + line + ">\n";
    });
    EXPECT_FALSE(made.isError());
    return made.isError() ? nullptr : std::move(made.value());
}

TEST(LocalLineListener, AnswersEveryWholeLineInOrder)
{
    TestSupport::TemporaryFolder folder;
    const std::string path = folder.at("control");
    std::vector<std::string> lines;
    auto listener = echoListener(path, lines);
    ASSERT_TRUE(listener);
    struct stat info { };
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The pieces cut across lines: sec and ond join to second, the carriage return after first is
    // dropped, and two line ends in a row give an empty line, which is answered too.
    LinePeer peer(path, { "first\r\nsec", "ond\n\nthird", " unfinished" });
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return peer.done(); }));
    EXPECT_EQ(peer.replies(), "<first>\n<second>\n<>\n") << "a line without its end gets no answer";
    EXPECT_EQ(lines, (std::vector<std::string> { "first", "second", "" }));
    listener.reset();
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}

TEST(LocalLineListener, ALineAboveTheBoundClosesItsConnectionAndTheListenerGoesOn)
{
    TestSupport::TemporaryFolder folder;
    const std::string path = folder.at("control");
    std::vector<std::string> lines;
    auto listener = echoListener(path, lines);
    ASSERT_TRUE(listener);
    {
        const std::string longest(LocalLineListener::kMaximumLine, 'x');
        // A line of exactly kMaximumLine is answered. The next is one character longer, by the y,
        // so it gets kTooLong, and lost never reaches the handler.
        LinePeer peer(path, { longest + "\n", longest, "y\nlost\n" });
        ASSERT_TRUE(TestSupport::runLoopUntil([&] { return peer.done(); }));
        EXPECT_EQ(peer.replies(), "<" + longest + ">\n" + LocalLineListener::kTooLong);
    }
    LinePeer after(path, { "after\n" });
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return after.done(); }));
    EXPECT_EQ(after.replies(), "<after>\n");
    EXPECT_EQ(lines.size(), 2u);
}

TEST(LocalLineListener, AHandlerThatRunsTheLoopMeanwhileKeepsItsConnectionAndTheOrder)
{
    TestSupport::TemporaryFolder folder;
    const std::string path = folder.at("control");
    std::vector<std::string> lines;
    // The first line waits in nested passes (a modal wait) while the peer sends the rest
    // and ends its side.
    auto made = LocalLineListener::listen(path, [&lines](const std::string& line) {
        lines.push_back(line);
        for (int pass = 0; line == "first" && pass < 10; ++pass)
            EventLoop::current().runOnce(20);
        return "<" + line + ">\n";
    });
    ASSERT_FALSE(made.isError());
    LinePeer peer(path, { "first\nsec", "ond\n", "third\n" });
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return peer.done(); }));
    // The replies prove the order where lines cannot: were second handled inside a nested pass,
    // lines would read the same, but its reply would go out before that of first.
    EXPECT_EQ(peer.replies(), "<first>\n<second>\n<third>\n");
    EXPECT_EQ(lines, (std::vector<std::string> { "first", "second", "third" }));
}

} // namespace
