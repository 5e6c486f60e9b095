// The Dante module in the host beside the Dante module's listener, inside the namespace of
// dante/tests/in-avahi-namespace.sh: avahi-daemon, a simulated device on the veth peer and
// the local services simulator. Skipped elsewhere.
#include "DanteListenerModule.h"

#include "platform/tests/support/WatchedChild.h"
#include "dante/wrapper/INotification.h"
#include "host/core/Host.h"
#include "host/runtime/HostShutdownGate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <functional>
#include <string>
#include <net/if.h>
#include <thread>

using hostsim::Host;
using TestSupport::WatchedChild;

namespace {

constexpr const char* kDeviceId = "0011223344556677";
constexpr const char* kDeviceProcess = "4660";
// How long an ended device's adverts may take to leave the daemon's records.
constexpr int kAdvertsGoneSeconds = 30;

class DanteInHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* services = std::getenv("QM_AVAHI_SERVICES");
        if (!services)
            GTEST_SKIP() << "needs the namespace of in-avahi-namespace.sh";
        unsigned veth = if_nametoindex("vA");
        local = std::make_unique<WatchedChild>(std::vector<std::string> { QM_SIM_DANTE_LOCAL, "--interface",
                                                   "vA:" + std::to_string(veth) + ":10.77.0.1", "--interface",
                                                   "vX:" + std::to_string(veth) + ":10.77.0.1", "--device",
                                                   std::string("dev1:") + kDeviceId + ":" + kDeviceProcess },
            WatchedChild::kNoBound);
        ASSERT_EQ(local->nextLine(), "ready\n") << local->report();
        device = std::make_unique<WatchedChild>(std::vector<std::string> { QM_SIM_DANTE, "--name", "dev1", "--host",
                                                    "dev1.local", "--address", "10.77.0.2", "--port", "14440", "--rx", "4",
                                                    "--services", services },
            WatchedChild::kNoBound);
        ASSERT_EQ(device->nextLine().rfind("ready ", 0), 0u) << device->report();
        publisher
            = std::make_unique<WatchedChild>(std::vector<std::string> { "avahi-publish", "-a", "-R", "dev1.local", "10.77.0.2" },
                WatchedChild::kNoBound);
        // The DNS-SD library that the Dante module loads keeps what it allocates (its D-Bus
        // connection) in statics of its own, which the leak checker cannot see once the
        // library is unmapped with the module: it stays loaded.
        dlopen("libdns_sd.so.1", RTLD_NOW | RTLD_NODELETE);
        std::string error;
        ASSERT_TRUE(host.load(QM_PATCHBRIDGE_MODULE, error)) << error;
        ASSERT_TRUE(host.load(QM_DANTE_LISTENER_MODULE, error)) << error;
        void* library = dlopen(QM_DANTE_LISTENER_MODULE, RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(library, nullptr);
        auto heard = reinterpret_cast<DanteListenerHeardFunction>(dlsym(library, "DanteListenerHeard"));
        dlclose(library);
        ASSERT_NE(heard, nullptr);
        log = heard();
        ASSERT_EQ(log->failure, "");
    }
    void TearDown() override
    {
        // The device's adverts go with it. A case leaves nothing that the next one sees: the
        // next case's device of the same name must not meet them in the daemon's records.
        device.reset();
        publisher.reset();
        for (int waited = 0; waited < kAdvertsGoneSeconds * 10 && advertised("dev1"); ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(advertised("dev1")) << "the ended device's adverts stayed";
    }
    // Whether the namespace's avahi-daemon still lists a service of the device.
    static bool advertised(const std::string& name)
    {
        FILE* browse = popen("avahi-browse -p -t -k _netaudio-arc._udp 2>/dev/null", "r");
        if (!browse)
            return false;
        std::string listed;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, browse))
            listed += buffer;
        pclose(browse);
        return listed.find(";" + name + ";") != std::string::npos;
    }
    // What the listener heard, a note a line, for a failure's message.
    std::string heardNotes()
    {
        std::lock_guard guard(log->lock);
        std::string text;
        for (const DanteListenerNote& note : log->notes)
            text += std::to_string(note.code) + " " + note.text + " " + std::to_string(note.value1) + "\n";
        return text;
    }
    bool pumpUntil(const std::function<bool()>& done, int seconds)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            host.pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    const DanteListenerNote* find(std::int32_t code, const std::string& text = {})
    {
        std::lock_guard guard(log->lock);
        for (const DanteListenerNote& note : log->notes) {
            if (note.code == code && (text.empty() || note.text == text))
                return &note;
        }
        return nullptr;
    }
    void command(const std::string& line)
    {
        local->write((line + "\n").c_str());
        EXPECT_EQ(local->nextLine(), "ok\n") << line << local->report();
    }

    std::unique_ptr<WatchedChild> local;
    std::unique_ptr<WatchedChild> device;
    std::unique_ptr<WatchedChild> publisher;
    Host host;
    DanteListenerLog* log = nullptr;
};

TEST_F(DanteInHost, ListenersHearTheModuleAndItsDevicesInTheIdleCalls)
{
    ASSERT_TRUE(pumpUntil([&] { return find(Dante::kModuleAnnouncement) != nullptr; }, 30));
    const DanteListenerNote* ready = find(Dante::kModuleAnnouncement);
    EXPECT_EQ(ready->text, Dante::kModuleName);
    EXPECT_EQ(ready->value1, Dante::kModuleReady);
    EXPECT_EQ(ready->thread, std::this_thread::get_id()) << "delivered in the host's idle call";
    EXPECT_TRUE(log->moduleNullBeforeListening);

    ASSERT_TRUE(pumpUntil([&] { return find(Dante::kDeviceActive, "dev1") != nullptr; }, 60))
        << "the listener heard:\n"
        << heardNotes() << "the daemon lists dev1: " << advertised("dev1");
    const DanteListenerNote* active = find(Dante::kDeviceActive, "dev1");
    EXPECT_TRUE(active->value1 == 3 || active->value1 == 4) << active->value1;
    EXPECT_EQ(active->value2, 4) << "the receive channels";
    EXPECT_EQ(active->thread, std::this_thread::get_id());

    command("inject dev1 0x80 48000 96000");
    ASSERT_TRUE(pumpUntil([&] { return find(Dante::kSampleRateStatus, "dev1") != nullptr; }, 10));
    EXPECT_EQ(find(Dante::kSampleRateStatus, "dev1")->value1, 48000);
    EXPECT_EQ(find(Dante::kSampleRateStatus, "dev1")->value2, 96000);
    std::size_t before = log->notes.size();
    command("inject dev1 0x100 4");
    pumpUntil([] { return false; }, 2);
    EXPECT_EQ(find(Dante::kDeviceRemoved, "dev1"), nullptr) << "an unchanged count re-opens nothing";
    (void)before;

    // A change of the computer's interfaces reaches the listener with copies of the names,
    // then restarts the interface object.
    command("cmm current vX");
    ASSERT_TRUE(pumpUntil([&] { return find(Dante::kInterfacesChanged) != nullptr; }, 10));
    EXPECT_EQ(find(Dante::kInterfacesChanged)->primary, u"vX");
    auto announcements = [&](std::int64_t state) {
        std::lock_guard guard(log->lock);
        int count = 0;
        for (const DanteListenerNote& note : log->notes)
            count += note.code == Dante::kModuleAnnouncement && note.value1 == state ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(pumpUntil([&] { return announcements(Dante::kModuleStopping) == 1; }, 10));
    EXPECT_TRUE(pumpUntil([&] { return announcements(Dante::kModuleReady) == 2; }, 30)) << "started again";

    // The last listener leaves: the threads stop and the interface object goes.
    log->leave();
    EXPECT_TRUE(pumpUntil([&] { return !log->serverReady(); }, 10));

    // A terminate the host's gate refuses leaves the server as it is.
    host.shutdownGate().setMayTerminate(false);
    EXPECT_FALSE(host.terminate()) << "the server refuses";
    EXPECT_EQ(announcements(Dante::kModuleTerminated), 0);
    host.shutdownGate().setMayTerminate(true);
}

// The host ends the module while its four pumps run: each stops within its bounded wait
// (3000 ms), and the unloading that follows leaves nothing behind (the test also runs
// under valgrind).
TEST_F(DanteInHost, EndingWithThePumpsRunningStaysWithinTheBoundedWaits)
{
    constexpr auto kBound = std::chrono::milliseconds(4 * 3000);
    ASSERT_TRUE(pumpUntil([&] { return find(Dante::kDeviceActive, "dev1") != nullptr; }, 60))
        << "the listener heard:\n"
        << heardNotes() << "the daemon lists dev1: " << advertised("dev1");
    ASSERT_TRUE(log->serverReady());
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(host.terminate());
    EXPECT_LT(std::chrono::steady_clock::now() - start, kBound);
}

} // namespace
