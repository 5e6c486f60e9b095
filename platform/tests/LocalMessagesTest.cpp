#include "platform/network/LocalMessages.h"

#include "platform/tests/support/EventLoopRun.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "platform/tests/support/ScopedVariable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

using Listener = std::unique_ptr<LocalMessageListener>;

Listener listenAt(const std::string& path, std::vector<std::string>& received)
{
    auto made = LocalMessageListener::listen(path, [&received](const std::string& message) { received.push_back(message); });
    EXPECT_FALSE(made.isError());
    return made.isError() ? nullptr : std::move(made.value());
}

// Connects to path and writes bytes without the sender's checks; false when it cannot.
bool writeRaw(const std::string& path, const std::string& bytes)
{
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    bool done = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
        && send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    close(fd);
    return done;
}

// Leaves a socket file at path that nothing listens at, as an ended process leaves it.
bool leaveDeadSocket(const std::string& path)
{
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return bound;
}

// What stands at path, the entry itself: its kind and inode, with a file's bytes or a link's
// target.
std::string standingAt(const std::string& path)
{
    struct stat info { };
    if (lstat(path.c_str(), &info) != 0)
        return "nothing";
    const std::string inode = " inode " + std::to_string(info.st_ino);
    if (S_ISREG(info.st_mode))
        return "file" + inode + ": " + TestSupport::readFile(path);
    if (S_ISLNK(info.st_mode)) {
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        return "link" + inode + " to " + std::string(target, static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
    }
    if (S_ISFIFO(info.st_mode))
        return "fifo" + inode;
    return (S_ISSOCK(info.st_mode) ? "socket" : "other") + inode;
}

} // namespace

TEST(LocalMessages, MessagesArriveWholeAndTheSocketIsTheOwnersAlone)
{
    TestSupport::TemporaryFolder folder;
    std::string path = folder.at("instance.sock");
    std::vector<std::string> received;
    Listener listener = listenAt(path, received);
    ASSERT_TRUE(listener);
    struct stat info { };
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    std::string large(LocalMessageListener::kMaximumMessage, 'x');
    EXPECT_EQ(sendLocalMessage(path, "/home/user/a file.txt"), LocalSendResult::Delivered);
    EXPECT_EQ(sendLocalMessage(path, ""), LocalSendResult::Delivered);
    EXPECT_EQ(sendLocalMessage(path, large), LocalSendResult::Delivered);
    EXPECT_EQ(sendLocalMessage(path, large + "y"), LocalSendResult::Failed);
    EXPECT_EQ(sendLocalMessage(path, "last"), LocalSendResult::Delivered);
    // The empty message only shows that someone listens: it gives none.
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return received.size() == 3; }));
    EXPECT_EQ(received, (std::vector<std::string> { "/home/user/a file.txt", large, "last" }));

    listener.reset();
    EXPECT_NE(access(path.c_str(), F_OK), 0);
    EXPECT_EQ(sendLocalMessage(path, "late"), LocalSendResult::NoListener);
}

TEST(LocalMessages, AMessageAboveTheBoundIsDroppedAndTheListenerGoesOn)
{
    TestSupport::TemporaryFolder folder;
    std::string path = folder.at("instance.sock");
    std::vector<std::string> received;
    Listener listener = listenAt(path, received);
    ASSERT_TRUE(listener);
    ASSERT_TRUE(writeRaw(path, std::string(LocalMessageListener::kMaximumMessage + 1, 'z')));
    EXPECT_EQ(sendLocalMessage(path, "after"), LocalSendResult::Delivered);
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return !received.empty(); }));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], "after");
}

// Only a socket file that nothing listens at any more is replaced; whatever else stands at
// the path keeps its kind and its bytes, and the listen fails with ErrorKind::Exists.
TEST(LocalMessages, OnlyASocketOfAnEndedProcessIsReplaced)
{
    TestSupport::TemporaryFolder folder;
    std::vector<std::string> received;
    const std::string target = folder.at("target.txt");
    TestSupport::writeFile(target, "user text");
    const std::string deadTarget = folder.at("dead-target.sock");
    ASSERT_TRUE(leaveDeadSocket(deadTarget));
    Listener live;
    struct Case {
        const char* name;
        // Makes what stands at path.
        std::function<bool(const std::string& path)> make;
        bool replaced;
    };
    const Case cases[] = {
        { "regular-file", [](const std::string& path) { TestSupport::writeFile(path, "9 bytes\n\n"); return true; },
            false },
        { "link-to-file", [&](const std::string& path) { return symlink(target.c_str(), path.c_str()) == 0; }, false },
        { "fifo", [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }, false },
        { "dangling-link", [&](const std::string& path) { return symlink(folder.at("missing").c_str(), path.c_str()) == 0; },
            false },
        { "link-to-dead-socket", [&](const std::string& path) { return symlink(deadTarget.c_str(), path.c_str()) == 0; },
            false },
        { "live-socket", [&](const std::string& path) { return (live = listenAt(path, received)) != nullptr; }, false },
        { "dead-socket", [](const std::string& path) { return leaveDeadSocket(path); }, true },
    };
    for (const Case& run : cases) {
        const std::string path = folder.at(run.name);
        ASSERT_TRUE(run.make(path)) << run.name;
        const std::string before = standingAt(path);
        auto made = LocalMessageListener::listen(path, nullptr);
        EXPECT_EQ(made.isError(), !run.replaced) << run.name;
        if (run.replaced) {
            EXPECT_EQ(sendLocalMessage(path, "x"), LocalSendResult::Delivered) << run.name;
            continue;
        }
        EXPECT_EQ(made.error().kind(), ErrorKind::Exists) << run.name;
        EXPECT_EQ(standingAt(path), before) << run.name;
    }
    EXPECT_EQ(TestSupport::readFile(target), "user text");
    EXPECT_EQ(standingAt(deadTarget).rfind("socket ", 0), 0u);
    // The live listener still takes its messages.
    EXPECT_EQ(sendLocalMessage(folder.at("live-socket"), "still"), LocalSendResult::Delivered);
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received, std::vector<std::string> { "still" });
}

// Starters at one path at once, at a free path and at a socket an ended process left: exactly
// one listens, the socket standing there is the one it bound and it takes connections; the
// others, ending, leave it. A live socket is never replaced, a dead one by one starter only.
TEST(LocalMessages, OfStartersAtOnePathAtOnceExactlyOneListens)
{
    constexpr int kRounds = 300;
    constexpr int kStarters = 4;
    TestSupport::TemporaryFolder folder;
    const std::string path = folder.at("instance.sock");
    for (int round = 0; round < kRounds; ++round) {
        const bool atDeadSocket = round % 2 == 1;
        if (atDeadSocket) {
            ASSERT_TRUE(leaveDeadSocket(path));
        }
        std::vector<ErrorOr<LocalSocket>> made(kStarters, SystemError::fromCode(EEXIST));
        std::atomic<int> ready { 0 };
        std::vector<std::thread> starters;
        for (int starter = 0; starter < kStarters; ++starter) {
            starters.emplace_back([&, starter] {
                // Every starter is up before any calls, so that the calls meet.
                ready.fetch_add(1);
                while (ready.load() < kStarters) {
                }
                made[starter] = listenLocalSocket(path);
            });
        }
        for (std::thread& starter : starters)
            starter.join();
        std::vector<LocalSocket> listening;
        for (const ErrorOr<LocalSocket>& one : made) {
            if (one.isError()) {
                EXPECT_EQ(one.error().kind(), ErrorKind::Exists) << "round " << round;
                continue;
            }
            listening.push_back(one.value());
        }
        ASSERT_EQ(listening.size(), 1u) << "round " << round << (atDeadSocket ? " at a dead socket" : " at a free path");
        const LocalSocket server = listening.front();
        struct stat standing { };
        ASSERT_EQ(lstat(path.c_str(), &standing), 0) << "round " << round;
        EXPECT_EQ(standing.st_dev, server.device) << "round " << round;
        EXPECT_EQ(standing.st_ino, server.inode) << "round " << round;
        EXPECT_TRUE(writeRaw(path, "x")) << "round " << round;
        removeLocalSocket(path, server);
        close(server.fd);
        ASSERT_NE(access(path.c_str(), F_OK), 0) << "round " << round;
    }
}

// A listener that ends removes its own socket file only: a file put in its place stays.
TEST(LocalMessages, AnEndingListenerLeavesWhatReplacedItsSocket)
{
    TestSupport::TemporaryFolder folder;
    const std::string path = folder.at("instance.sock");
    std::vector<std::string> received;
    Listener listener = listenAt(path, received);
    ASSERT_TRUE(listener);
    ASSERT_EQ(unlink(path.c_str()), 0);
    TestSupport::writeFile(path, "user text");
    listener.reset();
    EXPECT_EQ(TestSupport::readFile(path), "user text");
}

// Another user reaches the socket only when its permissions are opened for the test; the
// listener still refuses what that user sends.
TEST(LocalMessages, APeerOfAnotherUserIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to another user needs root";
    // In the system's temporary folder, which the other user may enter, as the run's is not.
    TestSupport::TemporaryFolder folder { "qm-test", "/tmp" };
    ASSERT_EQ(chmod(folder.path().c_str(), 0777), 0);
    std::string path = folder.at("instance.sock");
    std::vector<std::string> received;
    Listener listener = listenAt(path, received);
    ASSERT_TRUE(listener);
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool changed = setgid(65534) == 0 && setuid(65534) == 0;
        _exit(changed && writeRaw(path, "from another user") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(sendLocalMessage(path, "own"), LocalSendResult::Delivered);
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return !received.empty(); }));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], "own");
}

TEST(LocalMessages, TheRuntimeFolderIsPrivate)
{
    TestSupport::TemporaryFolder runtime;
    TestSupport::TemporaryFolder temporary;
    TestSupport::ScopedVariable tmp("TMPDIR", temporary.path());

    ASSERT_EQ(chmod(runtime.path().c_str(), 0700), 0);
    {
        TestSupport::ScopedVariable variable("XDG_RUNTIME_DIR", runtime.path());
        EXPECT_EQ(userRuntimeFolder(), runtime.path());
    }
    // A folder that others may enter is not taken; the private one in the temporary
    // folder is made instead.
    ASSERT_EQ(chmod(runtime.path().c_str(), 0755), 0);
    TestSupport::ScopedVariable variable("XDG_RUNTIME_DIR", runtime.path());
    std::string fallback = temporary.path() + "/quillmark-" + std::to_string(geteuid());
    EXPECT_EQ(userRuntimeFolder(), fallback);
    struct stat info { };
    ASSERT_EQ(stat(fallback.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Opened to others, it is refused.
    ASSERT_EQ(chmod(fallback.c_str(), 0777), 0);
    EXPECT_EQ(userRuntimeFolder(), "");
}
