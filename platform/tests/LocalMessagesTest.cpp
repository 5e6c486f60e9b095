#include "platform/network/LocalMessages.h"

#include "platform/tests/support/EventLoopRun.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "platform/tests/support/ScopedVariable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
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

TEST(LocalMessages, ALiveListenerKeepsItsPathAndAStaleSocketIsReplaced)
{
    TestSupport::TemporaryFolder folder;
    std::string path = folder.at("instance.sock");
    std::vector<std::string> received;
    Listener first = listenAt(path, received);
    ASSERT_TRUE(first);
    auto second = LocalMessageListener::listen(path, nullptr);
    ASSERT_TRUE(second.isError());
    EXPECT_EQ(second.error().kind(), ErrorKind::Exists);

    // A socket file that nothing listens at, as an ended process leaves it.
    std::string stale = folder.at("stale.sock");
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    stale.copy(address.sun_path, sizeof(address.sun_path) - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    close(fd);
    EXPECT_EQ(sendLocalMessage(stale, "x"), LocalSendResult::NoListener);
    Listener replaced = listenAt(stale, received);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(sendLocalMessage(stale, "again"), LocalSendResult::Delivered);
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received[0], "again");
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
