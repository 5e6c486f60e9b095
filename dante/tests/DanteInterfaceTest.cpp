// The Dante interface object against the local services simulator (CMM and conmon on
// their loopback ports), with the DNS-SD stand-in, its waits scaled down.
#include "platform/tests/support/WatchedChild.h"
#include "dante/tests/FakeDnsSd.h"
#include "dante/tests/TestRecords.h"
#include "dante/wrapper/CDanteInterface.h"
#include "dante/wrapper/WrapperTime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace dante;
using TestSupport::WatchedChild;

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

// The churn: devices advertised and withdrawn together, once a second, for a time that
// QM_DANTE_CHURN_SECONDS may lengthen.
constexpr int kChurnDevices = 100;
constexpr int kChurnSeconds = 10;
constexpr std::uint32_t kBrowsedInterface = 1;
constexpr const char* kMediaService = "_netaudio-arc._udp.";

int churnSeconds()
{
    const char* seconds = std::getenv("QM_DANTE_CHURN_SECONDS");
    return seconds ? std::atoi(seconds) : kChurnSeconds;
}

fake::DnsSdReply advert(const std::string& name, bool add)
{
    fake::DnsSdReply reply;
    reply.flags = add ? kDNSServiceFlagsAdd : 0;
    reply.interfaceIndex = kBrowsedInterface;
    reply.name = name;
    reply.type = kMediaService;
    return reply;
}

fake::DnsSdReply resolvedOn(std::uint32_t interfaceIndex, const std::string& name)
{
    fake::DnsSdReply reply;
    reply.interfaceIndex = interfaceIndex;
    reply.host = name + ".local.";
    reply.port = 4440;
    reply.data = test::txt({});
    return reply;
}

// The browse's resolve of a device is answered on its interface. The routing device's own
// (on no interface) is answered on another, and the address query that follows only with
// answers from a third, which it ignores: its socket stays open until the device goes, and
// turns readable again and again, so that the routing pump starts wait after wait.
void answerResolves(fake::FakeDnsSd& dnssd, const std::string& name)
{
    constexpr std::uint32_t kAnyInterface = 0;
    constexpr std::uint32_t kRoutedInterface = 7;
    constexpr std::uint32_t kForeignInterface = 9;
    constexpr int kIgnoredAnswers = 20;
    dnssd.scriptOnInterface(fake::DnsSdCall::Resolve, name, kBrowsedInterface, resolvedOn(kBrowsedInterface, name));
    dnssd.scriptOnInterface(fake::DnsSdCall::Resolve, name, kAnyInterface, resolvedOn(kRoutedInterface, name));
    fake::DnsSdReply foreign;
    foreign.interfaceIndex = kForeignInterface;
    foreign.name = name + ".local.";
    foreign.data = { 10, 0, 0, 1 };
    for (int i = 0; i < kIgnoredAnswers; ++i)
        dnssd.scriptOnInterface(fake::DnsSdCall::QueryRecord, foreign.name, kAnyInterface, foreign);
}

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
        services = std::make_unique<WatchedChild>(arguments, WatchedChild::kNoBound);
        ASSERT_EQ(services->nextLine(), "ready\n") << services->report();
    }
    void command(const char* line)
    {
        services->write(line);
        EXPECT_EQ(services->nextLine(), "ok\n") << line << services->report();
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

    // The device names, under the list's lock.
    std::vector<std::string> deviceNames()
    {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < dante->getDeviceCount(); ++i) {
            if (const char* name = dante->getDeviceName(i))
                names.emplace_back(name);
        }
        return names;
    }
    void advertise(const std::string& name, bool add)
    {
        DNSServiceRef browse = dnssd.find(fake::DnsSdCall::Browse, kMediaService);
        ASSERT_NE(browse, nullptr);
        dnssd.reply(browse, advert(name, add));
    }

    const char* simulator = nullptr;
    fake::FakeDnsSd dnssd;
    std::unique_ptr<WatchedChild> services;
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

// Devices removed by the browse pump close their resolve sockets while the routing pump
// waits on them: the wait must never reach a closed socket, and the list ends with the
// devices that stay.
TEST_F(DanteInterfaceFixture, DevicesThatComeAndGoLeaveTheListToTheDevicesThatStay)
{
    startServices();
    ASSERT_EQ(dante->open(nullptr, nullptr, false), Dante::kResultOk);
    startPumps();
    answerResolves(dnssd, "Steady");
    std::vector<std::string> churning;
    for (int i = 0; i < kChurnDevices; ++i) {
        churning.push_back("churn-" + std::to_string(i));
        answerResolves(dnssd, churning.back());
    }
    advertise("Steady", true);
    ASSERT_TRUE(eventually([&] { return deviceNames() == std::vector<std::string> { "Steady" }; }, 10));

    constexpr auto kHalfRound = std::chrono::milliseconds(500);
    int seconds = churnSeconds();
    std::size_t mostListed = 0;
    for (int round = 0; round < seconds; ++round) {
        for (const std::string& name : churning)
            advertise(name, true);
        std::this_thread::sleep_for(kHalfRound);
        mostListed = std::max(mostListed, deviceNames().size());
        for (const std::string& name : churning)
            advertise(name, false);
        std::this_thread::sleep_for(kHalfRound);
    }
    EXPECT_GT(mostListed, 1u) << "the churning devices were listed";
    EXPECT_TRUE(eventually([&] { return deviceNames() == std::vector<std::string> { "Steady" }; }, 20))
        << deviceNames().size() << " devices listed";
}

} // namespace
