// The Dante interface object against the local services simulator (CMM and conmon on
// their loopback ports), with the DNS-SD stand-in, its waits scaled down.
#include "dante/tests/ChildProcess.h"
#include "dante/tests/FakeDnsSd.h"
#include "dante/wrapper/CDanteInterface.h"
#include "dante/wrapper/WrapperTime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

using namespace dante;
using dante::test::Child;

namespace {

// The wrapper's sleeps a tenth as long.
void scaledSleep(std::int64_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::microseconds(milliseconds * 100));
}

struct Heard {
    std::int32_t code;
    std::int64_t value1;
    std::u16string primary;
};

class Listener : public Dante::INotification {
public:
    void notify(const char*, std::int32_t code, std::int64_t value1, std::int64_t value2) override
    {
        std::lock_guard guard(lock);
        Heard heard { code, value1, {} };
        if (code == Dante::kInterfacesChanged) {
            heard.primary = reinterpret_cast<const char16_t*>(value1);
            (void)value2;
        }
        codes.push_back(heard);
    }
    bool heard(std::int32_t code)
    {
        std::lock_guard guard(lock);
        for (const Heard& each : codes) {
            if (each.code == code)
                return true;
        }
        return false;
    }
    std::mutex lock;
    std::vector<Heard> codes;
};

std::u16string utf16(const char* text)
{
    return std::u16string(text, text + std::strlen(text));
}

class DanteInterfaceFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Dante::setSleepHook(scaledSleep);
        simulator = std::getenv("QM_SIM_DANTE_LOCAL");
        ASSERT_NE(simulator, nullptr);
    }
    void TearDown() override
    {
        stopPumps();
        dante.reset();
        services.reset();
        Dante::setSleepHook(nullptr);
    }
    void startServices(std::vector<std::string> extra = {})
    {
        std::vector<std::string> arguments { simulator, "--interface", "lo:1:127.0.0.1", "--interface",
            "lo2:1:127.0.0.1" };
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        services = std::make_unique<Child>(arguments, true);
        ASSERT_EQ(services->line(), "ready\n");
    }
    void command(const char* line)
    {
        services->send(line);
        EXPECT_EQ(services->line(), "ok\n") << line;
    }
    void startPumps()
    {
        running = true;
        for (int index = 0; index < 4; ++index)
            pumps.emplace_back([this, index] {
                while (running)
                    dante->pump(index);
            });
    }
    void stopPumps()
    {
        running = false;
        for (std::thread& pump : pumps)
            pump.join();
        pumps.clear();
    }
    template<class Condition>
    bool eventually(Condition condition, int seconds)
    {
        for (int i = 0; i < seconds * 20; ++i) {
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return condition();
    }

    const char* simulator = nullptr;
    fake::FakeDnsSd dnssd;
    std::unique_ptr<Child> services;
    std::unique_ptr<Dante::CDanteInterface> dante = std::make_unique<Dante::CDanteInterface>();
    std::atomic<bool> running { false };
    std::vector<std::thread> pumps;
    Listener listener;
};

TEST_F(DanteInterfaceFixture, OpensWithTheOfferedInterfacesAndFollowsAChangeOfThem)
{
    startServices();
    ASSERT_EQ(dante->open(nullptr, nullptr, false), Dante::kResultOk);
    EXPECT_EQ(dante->getInterfaceCount(), 2);
    EXPECT_EQ(std::u16string(dante->getInterfaceName(1)), u"lo2");
    EXPECT_EQ(std::u16string(dante->getInterfaceName(7)), u"") << "fewer offered";
    EXPECT_EQ(dante->getInterfaceName(8), nullptr);
    EXPECT_EQ(std::u16string(dante->getCurrentInterfaceName(true)), u"lo");
    EXPECT_EQ(dante->getDeviceCount(), 0);
    EXPECT_EQ(dante->getDeviceName(0), nullptr);
    EXPECT_EQ(dante->setSubscription("nobody", 0, "a", "b"), Dante::kResultNoDevice);
    EXPECT_EQ(dante->getDeviceKind("nobody"), 0);

    dante->addListener(&listener);
    startPumps();
    command("cmm current lo2\n");
    ASSERT_TRUE(eventually([&] { return listener.heard(Dante::kInterfacesChanged); }, 5));
    std::lock_guard guard(listener.lock);
    EXPECT_EQ(listener.codes.back().primary, u"lo2");
}

TEST_F(DanteInterfaceFixture, AnInvalidConfigurationNeedsAnInterfaceNamed)
{
    startServices({ "--invalid" });
    EXPECT_EQ(dante->open(nullptr, nullptr, false), Dante::kResultNoValidInterface);
    dante = std::make_unique<Dante::CDanteInterface>();
    std::u16string name = utf16("lo");
    EXPECT_EQ(dante->open(name.c_str(), nullptr, false), Dante::kResultOk);
    EXPECT_EQ(std::u16string(dante->getCurrentInterfaceName(true)), u"lo");
}

TEST_F(DanteInterfaceFixture, WithoutConmonTheOpenFails)
{
    startServices();
    command("conmon stop\n");
    EXPECT_EQ(dante->open(nullptr, nullptr, false), Dante::kResultConmonNotConnected);
}

TEST_F(DanteInterfaceFixture, ARestartedConmonServerIsConnectedAgain)
{
    startServices();
    ASSERT_EQ(dante->open(nullptr, nullptr, false), Dante::kResultOk);
    startPumps();
    command("conmon stop\n");
    ASSERT_TRUE(eventually([&] { return !dante->connected(); }, 10)) << "the keepalive is refused";
    command("conmon start\n");
    EXPECT_TRUE(eventually([&] { return dante->connected(); }, 15));
}

} // namespace
