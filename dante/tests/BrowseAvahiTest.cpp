// Runs beside a real avahi-daemon (with-avahi-daemon.sh inside in-network-namespace.sh):
// services published with avahi-publish are browsed and resolved into the tree, and the
// tree matches what avahi-browse lists.
#include "dante/stack/browse/BrowseAdhoc.h"
#include "dante/stack/io/Clock.h"
#include "dante/stack/io/Environment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace dante;

namespace {

// An avahi-publish process, stopped by its pid.
class Publisher {
public:
    explicit Publisher(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), { "avahi-publish", "-s" });
        m_pid = fork();
        if (m_pid == 0) {
            std::vector<char*> argv;
            for (std::string& argument : arguments)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            execvp("avahi-publish", argv.data());
            _exit(127);
        }
    }
    ~Publisher() { stop(); }
    void stop()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid { -1 };
};

std::string run(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    return output;
}

class BrowseAvahiTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(aud_env_acquire_shared(&env), AUD_SUCCESS);
        config.networkCount = 1;
        config.networkMask = 1;
        config.acceptLocalhost = 1;
        config.resolveTimeout = { 30, 0 };
        const unsigned types = DB_TYPE_MEDIA_DEVICE | DB_TYPE_MEDIA_CHANNEL;
        ASSERT_EQ(db_browse_network_new(types, &config, &tree), AUD_SUCCESS);
        ASSERT_EQ(db_adhoc_browse_new(env, types, tree, &browse), AUD_SUCCESS);
        ASSERT_EQ(db_adhoc_browse_start_config(browse, &config), AUD_SUCCESS);
    }
    void TearDown() override
    {
        db_adhoc_browse_delete(browse);
        db_browse_network_delete(tree);
        aud_env_release(env);
    }
    // Passes until the condition holds, at most ten seconds.
    bool runUntil(const std::function<bool()>& condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            if (condition())
                return true;
            aud_socket_set set;
            if (db_adhoc_browse_get_fdset(browse, &set) != AUD_SUCCESS)
                return false;
            aud_utime_t wait { 0, 100'000 };
            aud_socket_set_wait(&set, nullptr, nullptr, &wait, nullptr);
            db_adhoc_browse_process_fdset(browse, &set, nullptr);
        }
        return condition();
    }

    aud_env* env = nullptr;
    db_browse_config config {};
    db_browse_network* tree = nullptr;
    db_adhoc_browse* browse = nullptr;
};

} // namespace

TEST_F(BrowseAvahiTest, PublishedDeviceAndChannelReachTheTreeAndLeaveIt)
{
    Publisher device({ "Stage-Box", "_netaudio-arc._udp", "4440", "arcp_vers=2.8.0", "router_info=sim", "mf=_0a1b" });
    Publisher channel({ "Out 1@Stage-Box", "_netaudio-chan._udp", "4455", "id=1", "rate=48000", "enc=24", "default" });
    auto complete = [&] {
        db_browse_device* box = db_browse_network_find_device(tree, "Stage-Box");
        return box && (box->presence.all & DB_TYPE_MEDIA_DEVICE) && box->channels.count == 1
            && box->channels[0]->name[0];
    };
    ASSERT_TRUE(runUntil(complete));
    db_browse_device* box = db_browse_network_find_device(tree, "Stage-Box");
    EXPECT_STREQ(box->hostLabel, "qmhost");
    EXPECT_EQ(box->media.port, 4440);
    EXPECT_EQ(box->media.arcpVersion.minor, 8);
    EXPECT_EQ(box->media.manufacturer[1], 0x1B);
    EXPECT_STREQ(box->channels[0]->name, "Out 1");
    EXPECT_EQ(box->channels[0]->encodings.rate, 48000u);

    // The independent browser sees the same services.
    std::string listed = run("avahi-browse -rpt _netaudio-arc._udp 2>/dev/null");
    EXPECT_NE(listed.find("=;lo;IPv4;Stage-Box;_netaudio-arc._udp;local;qmhost.local;127.0.0.1;4440;"),
        std::string::npos)
        << listed;
    EXPECT_NE(listed.find("\"router_info=sim\""), std::string::npos) << listed;

    channel.stop();
    device.stop();
    ASSERT_TRUE(runUntil([&] { return db_browse_network_find_device(tree, "Stage-Box") == nullptr; }))
        << "the withdrawn adverts remove the device";
}
