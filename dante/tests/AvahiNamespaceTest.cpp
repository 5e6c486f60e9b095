// The stack against avahi-daemon and a simulated device, in the namespace that
// in-avahi-namespace.sh makes: the device is advertised, resolved over DNS-SD on lo and on
// the veth, opened by name and queried until ACTIVE.
#include "dante/stack/Environment.h"
#include "dante/stack/RoutingChannel.h"
#include "dante/stack/RoutingDevice.h"
#include "dante/stack/RoutingDevices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace dante;

namespace {

// A child process with its standard input (and output, when asked) on pipes.
class Child {
public:
    explicit Child(std::vector<std::string> arguments, bool readOutput = false)
    {
        int input[2];
        int output[2] = { -1, -1 };
        if (pipe2(input, O_CLOEXEC) != 0 || (readOutput && pipe2(output, O_CLOEXEC) != 0))
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        if (readOutput)
            posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        m_input = input[1];
        if (readOutput) {
            close(output[1]);
            m_output = fdopen(output[0], "r");
        }
    }
    ~Child()
    {
        if (m_output)
            std::fclose(m_output);
        close(m_input);
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool running() const { return m_pid > 0; }
    void send(const char* line) const
    {
        [[maybe_unused]] ssize_t written = write(m_input, line, std::strlen(line));
    }
    std::string line() const
    {
        char buffer[128] = {};
        return m_output && std::fgets(buffer, sizeof buffer, m_output) ? buffer : "";
    }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    std::FILE* m_output = nullptr;
};

std::vector<aud_error_t> g_results;
void recordResult(dr_device*, dr_request*, aud_error_t result)
{
    g_results.push_back(result);
}

class AvahiNamespaceTest : public testing::Test {
protected:
    void SetUp() override
    {
        const char* services = std::getenv("QM_AVAHI_SERVICES");
        const char* simulator = std::getenv("QM_SIM_DANTE");
        if (!services || !simulator) {
            GTEST_SKIP() << "needs the namespace of in-avahi-namespace.sh";
        }
        g_results.clear();
        device = std::make_unique<Child>(std::vector<std::string> { simulator, "--name", "dev1", "--host",
                                             "dev1.local", "--address", "10.77.0.2", "--port", "14440", "--services", services },
            true);
        std::string ready = device->line();
        ASSERT_EQ(ready.rfind("ready ", 0), 0u) << ready;
        // A fixed port, so that what the daemon still caches of an earlier test's advert
        // names the same one.
        port = static_cast<std::uint16_t>(std::stoi(ready.substr(6)));
        publisher = std::make_unique<Child>(
            std::vector<std::string> { "avahi-publish", "-a", "-R", "dev1.local", "10.77.0.2" });
        ASSERT_TRUE(publisher->running());
        ASSERT_EQ(aud_env_acquire_shared(&env), AUD_SUCCESS);
        ASSERT_EQ(dr_devices_new(env, nullptr, &devices), AUD_SUCCESS);
    }
    void TearDown() override
    {
        if (opened)
            dr_device_close(opened);
        if (devices) {
            EXPECT_EQ(dr_devices_delete(devices), AUD_SUCCESS);
        }
        if (env)
            aud_env_release(env);
    }
    // Select passes until done() or the time is up.
    bool pumpUntil(const std::function<bool()>& done, int seconds = 15)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            aud_socket_set set;
            dr_devices_get_sockets(devices, &set);
            aud_utime_t wait = aud_utime_from_microseconds(100'000);
            if (aud_socket_set_wait(&set, nullptr, nullptr, &wait, nullptr) != AUD_SUCCESS)
                set.count = 0;
            dr_devices_process(devices, &set);
        }
        return true;
    }
    bool stateIs(dr_device_state state) const { return dr_device_get_state(opened) == state; }
    std::string address() const
    {
        char text[32];
        const aud_sockaddr_in& slot = opened->addresses[0].address;
        return std::string(aud_sockaddr_to_text(&slot, text, sizeof text)) + ":"
            + std::to_string(aud_sockaddr_port(&slot));
    }
    // Runs one request to completion; its result.
    aud_error_t complete(aud_error_t started)
    {
        if (started != AUD_SUCCESS)
            return started;
        std::size_t before = g_results.size();
        if (!pumpUntil([&] { return g_results.size() > before; }, 10))
            return AUD_ERR_INVALIDSTATE;
        return g_results.back();
    }
    aud_error_t update(int component)
    {
        dr_device_mark_component_stale(opened, component, true);
        dr_request* request = nullptr;
        return complete(dr_device_update_component(opened, recordResult, &request, component));
    }

    std::unique_ptr<Child> device;
    std::unique_ptr<Child> publisher;
    std::uint16_t port = 0;
    aud_env* env = nullptr;
    dr_devices* devices = nullptr;
    dr_device* opened = nullptr;
};

// The main road: opened by name, resolved, queried, ACTIVE with its channels; a
// subscription and a rename show in the next receive-channel answer; a lost answer times
// out.
TEST_F(AvahiNamespaceTest, DeviceOpenedByNameBecomesActive)
{
    dr_device_config config {};
    config.name = "dev1";
    ASSERT_EQ(dr_device_open_with_config(devices, &config, &opened), AUD_SUCCESS);
    ASSERT_TRUE(pumpUntil([&] { return stateIs(DR_DEVICE_STATE_RESOLVED); }));
    EXPECT_TRUE(address() == "127.0.0.1:" + std::to_string(port) || address() == "10.77.0.2:" + std::to_string(port))
        << address();
    EXPECT_EQ(opened->version, 0x2729);
    EXPECT_EQ(opened->routerVersion[0], 4);

    dr_request* request = nullptr;
    ASSERT_EQ(complete(dr_device_query_capabilities(opened, recordResult, &request)), AUD_SUCCESS);
    ASSERT_TRUE(stateIs(DR_DEVICE_STATE_ACTIVE));
    EXPECT_EQ(opened->capabilities.rxChannels, 2);
    ASSERT_EQ(update(DR_COMPONENT_TX_CHANNELS), AUD_SUCCESS);
    ASSERT_EQ(update(DR_COMPONENT_RX_CHANNELS), AUD_SUCCESS);
    EXPECT_STREQ(dr_device_txchannel(opened, 2)->name, "Out 2");
    EXPECT_STREQ(dr_device_rxchannel(opened, 1)->name, "In 1");
    EXPECT_EQ(dr_rxchannel_get_subscription(dr_device_rxchannel(opened, 1)), nullptr);
    ASSERT_EQ(update(DR_COMPONENT_TX_LABELS), AUD_SUCCESS);
    EXPECT_EQ(dr_device_txchannel_by_name(opened, "label 2", DR_FIND_BY_LABEL), dr_device_txchannel(opened, 2));
    ASSERT_EQ(update(DR_COMPONENT_TX_FLOWS), AUD_SUCCESS);
    ASSERT_EQ(update(DR_COMPONENT_RX_FLOWS), AUD_SUCCESS);
    ASSERT_NE(dr_device_txflow_at(opened, 0), nullptr);
    EXPECT_EQ(dr_device_txflow_at(opened, 0)->slots.size(), 2u);
    ASSERT_NE(dr_device_rxflow_at(opened, 0), nullptr);
    EXPECT_EQ(dr_device_rxflow_at(opened, 0)->slots.at(0), std::vector<std::uint16_t> { 1 });

    ASSERT_EQ(complete(dr_rxchannel_subscribe(dr_device_rxchannel(opened, 1), recordResult, &request, "dev2", "Out 3")),
        AUD_SUCCESS);
    ASSERT_EQ(complete(dr_rxchannel_set_name(dr_device_rxchannel(opened, 2), recordResult, &request, "Talkback")),
        AUD_SUCCESS);
    ASSERT_EQ(update(DR_COMPONENT_RX_CHANNELS), AUD_SUCCESS);
    EXPECT_STREQ(dr_rxchannel_get_subscription(dr_device_rxchannel(opened, 1)), "Out 3@dev2");
    EXPECT_STREQ(dr_device_rxchannel(opened, 2)->name, "Talkback");

    device->send("lose\n");
    EXPECT_EQ(update(DR_COMPONENT_RX_CHANNELS), AUD_ERR_TIMEDOUT);
}

// Resolved on the veth alone, the device's host name is queried for its address.
TEST_F(AvahiNamespaceTest, ResolvesOnTheVethThroughTheHostAddress)
{
    dr_device_config config {};
    config.name = "dev1";
    config.interfaces[0].flags = AUD_CONFIGURED_BY_NAME;
    std::strcpy(config.interfaces[0].name, "vA");
    ASSERT_EQ(dr_device_open_with_config(devices, &config, &opened), AUD_SUCCESS);
    ASSERT_TRUE(pumpUntil([&] { return stateIs(DR_DEVICE_STATE_RESOLVED); }));
    EXPECT_EQ(address(), "10.77.0.2:" + std::to_string(port));
}

// An independent browser sees exactly the simulator's adverts (its listing replays
// removals of earlier tests' adverts, so the services present are those added last).
TEST_F(AvahiNamespaceTest, BrowserListsTheSimulatorsAdverts)
{
    std::set<std::string> expected;
    for (const char* interface : { "lo", "vA" }) {
        for (const char* type : { "_netaudio-arc._udp", "_netaudio-cmc._udp" })
            expected.insert(std::string(interface) + ";IPv4;dev1;" + type + ";local");
    }
    std::set<std::string> present;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (present != expected && std::chrono::steady_clock::now() < end) {
        present.clear();
        std::FILE* browse = popen("avahi-browse -apt 2>/dev/null", "r");
        ASSERT_NE(browse, nullptr);
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, browse)) {
            std::string line(buffer);
            if (line.size() < 3 || line[1] != ';')
                continue;
            std::string service = line.substr(2, line.find_last_not_of('\n') - 1);
            if (line[0] == '+')
                present.insert(service);
            else if (line[0] == '-')
                present.erase(service);
        }
        pclose(browse);
    }
    EXPECT_EQ(present, expected);
}

} // namespace
