#include "NetNamespace.h"

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* MarkerVariable = "CREWLINK_TEST_NETNS";

std::string ownExecutable()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, size_t(length)) : std::string();
}

int exitCode(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

}

bool insideTestNamespace()
{
    return std::getenv(MarkerVariable) != nullptr;
}

bool shell(const std::string& command)
{
    return exitCode(std::system(command.c_str())) == 0;
}

int runCurrentTestInNamespace()
{
    if (!shell("unshare -rn true >/dev/null 2>&1"))
        return -1;
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string(info->test_suite_name()) + "." + info->name();
    const std::string command = std::string(MarkerVariable) + "=1 unshare -rn '" + ownExecutable() + "' --gtest_filter='" + filter + "'";
    return exitCode(std::system(command.c_str()));
}

bool makeVethPair()
{
    return shell("echo 0 > /proc/sys/net/ipv6/conf/default/accept_dad && echo 0 > /proc/sys/net/ipv6/conf/all/accept_dad"
                 " && ip link set lo up"
                 " && ip link add v0 address 02:11:22:33:44:55 type veth peer name v1 address 02:11:22:33:44:66"
                 " && ip link set v0 up && ip link set v1 up");
}
