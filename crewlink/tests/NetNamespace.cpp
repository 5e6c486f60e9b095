/*
 * Runs the current test a second time in a child process under unshare, so that it gets namespaces
 * of its own. An environment variable marks the child, and the macros in the header look for it to
 * decide between starting the child and running the test body. The remaining helpers are for use
 * inside: they set up links, poll for a condition and look up bound ports.
 */
#include "NetNamespace.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace {

// Only the presence of a marker is tested, not its value. Without it the child would start yet
// another child.
constexpr const char* NetworkMarker = "CREWLINK_TEST_NETNS";
constexpr const char* UnprivilegedMarker = "CREWLINK_TEST_UNPRIVILEGED";

std::string ownExecutable()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, size_t(length)) : std::string();
}

// A child killed by a signal counts as 128, so a crash is never taken for success.
int exitCode(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// Runs the current test again under unshare with the given options, marked as inside.
int rerunUnder(const char* options, const char* marker)
{
    // Tries the same options on a harmless command first. That keeps "not permitted" (-1, test
    // skipped) apart from a failing test, whose exit code is never negative.
    if (!shell(std::string("unshare ") + options + " true >/dev/null 2>&1"))
        return -1;
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string(info->test_suite_name()) + "." + info->name();
    const std::string command = std::string(marker) + "=1 unshare " + options + " '" + ownExecutable() + "' --gtest_filter='" + filter + "'";
    return exitCode(std::system(command.c_str()));
}

}

bool shell(const std::string& command)
{
    return exitCode(std::system(command.c_str())) == 0;
}

bool insideTestNamespace()
{
    return std::getenv(NetworkMarker) != nullptr;
}

int runCurrentTestInNamespace()
{
    return rerunUnder("-rn", NetworkMarker);
}

bool insideUnprivilegedNamespace()
{
    return std::getenv(UnprivilegedMarker) != nullptr;
}

int runCurrentTestUnprivileged()
{
    return rerunUnder("-U", UnprivilegedMarker);
}

bool makeVethPair()
{
    // The accept_dad defaults must be written before the links exist, because a new interface
    // copies them when it is created.
    return shell("echo 0 > /proc/sys/net/ipv6/conf/default/accept_dad && echo 0 > /proc/sys/net/ipv6/conf/all/accept_dad"
                 " && ip link set lo up"
                 " && ip link add v0 address 02:11:22:33:44:55 type veth peer name v1 address 02:11:22:33:44:66"
                 " && ip link set v0 up && ip link set v1 up");
}

bool eventually(const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool udp6PortBound(unsigned port)
{
    // Each socket's line holds its local address as hex digits, a colon and the port in hex.
    std::ifstream table("/proc/net/udp6");
    std::string line;
    // Skips the line of column titles.
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot;
        std::string local;
        fields >> slot >> local;
        const auto colon = local.rfind(':');
        // Port 51000 appears as C738 in this table, so the text after the colon is parsed in base
        // 16.
        if (colon != std::string::npos && std::stoul(local.substr(colon + 1), nullptr, 16) == port)
            return true;
    }
    return false;
}
