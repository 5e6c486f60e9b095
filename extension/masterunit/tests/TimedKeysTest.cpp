#include "extension/masterunit/unit/JMU.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/masterunit/transport/PrevNextBtn.h"
#include "extension/masterunit/keys/TimerBtn.h"

#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/tests/support/SettingsFile.h"
#include "extension/tests/support/TestHost.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "ui/application/timers/UTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace Quillmark;
using JMU::PrevNextBtn;
using JMU::TimerBtn;

namespace {

constexpr int32 kFastPeriodMs = 5;

// A timed key with a command, ticking every kFastPeriodMs.
class TimedKey final : public TimerBtn {
public:
    TimedKey(JMU::JMU* unit, IHostServiceDirectory* host)
        : TimerBtn(unit, host, unit, 3, 255, "Transport", "Locate Next Event", kFastPeriodMs)
    {
    }
};

// The core, counting what the unit is sent.
class CountingCore final : public UnitCommunicationDouble {
public:
    uint8 sendToUnit(int32, uint16, const std::vector<uint8>&, uint8, uint8) override
    {
        ++sent;
        return 1;
    }
    int sent { 0 };
};

// The threads of the process named "FThread", from its task list.
int repeatThreads()
{
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        count += name == "FThread" ? 1 : 0;
    }
    return count;
}

class TimedKeys : public ::testing::Test {
protected:
    TimedKeys()
    {
        host.offerFrameworkUpdates();
        host.offerHostValues();
        host.objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(m_setup.get()));
        host.transport();
        host.commandTable();
        host.modalMode();
        unit = adoptRef(new JMU::JMU(&host, &core, 5, 32, 0x10));
    }
    ~TimedKeys() override
    {
        unit = nullptr;
        FMessenger::instance()->dispatchMessages();
    }
    size_t commands() { return host.calls().commandsPerformed.size(); }
    static void tick(UTimer* timer)
    {
        FMessage message("Timer");
        message.setObject("Timer", timer, false);
        timer->getTarget()->handleMessage(message);
    }
    // Delivers the posted ticks until count commands ran; false when they did not within a
    // second.
    bool awaitCommands(size_t count)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (commands() < count && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            FMessenger::instance()->dispatchMessages();
        }
        return commands() >= count;
    }

    ExtensionTest::TestHost host;
    CountingCore core;
    OPtr<JMU::JMU> unit;

private:
    ExtensionTest::SettingsFile m_settings;
    OPtr<KIV_Setup> m_setup = adoptRef(new KIV_Setup(nullptr));
};

} // namespace

// A held locate key runs its command at the press, 600 ms later and then every 100 ms; the
// release ends it at once, and a press let go within 600 ms runs it once.
TEST_F(TimedKeys, PrevNextRepeatsAt600AndThenEvery100Ms)
{
    const OPtr<PrevNextBtn> next = adoptRef(new PrevNextBtn(unit.get(), &host, unit.get(), PrevNextBtn::kNextLed, "Locate Next Event"));
    next->input(1, 0);
    EXPECT_EQ(commands(), 1u);
    EXPECT_EQ(next->repeatTimer()->getInterval(), PrevNextBtn::kFirstRepeatMs);
    for (size_t repeat = 2; repeat <= 4; ++repeat) {
        tick(next->repeatTimer());
        EXPECT_EQ(commands(), repeat);
        EXPECT_EQ(next->repeatTimer()->getInterval(), PrevNextBtn::kRepeatMs) << "repeat " << repeat;
    }
    next->input(0, 0);
    EXPECT_FALSE(next->repeatTimer()->isRunning());
    tick(next->repeatTimer());
    EXPECT_EQ(commands(), 4u);
    next->input(1, 0);
    next->input(0, 0);
    EXPECT_EQ(commands(), 5u);
    EXPECT_EQ(host.calls().commandsPerformed.back(), std::make_pair(std::string("Transport"), std::string("Locate Next Event")));
    EXPECT_EQ(core.sent, 0) << "the key sends no LED";
}

// A press while a modal dialog is open does nothing; a dialog that opens ends a repeat, and
// so does the unit that goes away.
TEST_F(TimedKeys, AModalDialogOrTheUnitGoingAwayEndsTheRepeat)
{
    const OPtr<PrevNextBtn> previous = adoptRef(new PrevNextBtn(unit.get(), &host, unit.get(), PrevNextBtn::kPreviousLed, "Locate Previous Event"));
    host.modalMode().set(true);
    previous->input(1, 0);
    previous->input(0, 0);
    EXPECT_EQ(commands(), 0u);
    host.modalMode().set(false);
    previous->input(1, 0);
    host.modalMode().set(true);
    EXPECT_FALSE(previous->repeatTimer()->isRunning());
    host.modalMode().set(false);
    tick(previous->repeatTimer());
    EXPECT_EQ(commands(), 1u);

    previous->input(1, 0);
    unit->shutdown(0);
    EXPECT_FALSE(previous->repeatTimer()->isRunning());
    EXPECT_FALSE(unit->sharedValues().heldKeys.isHeld(previous.get()));
}

// A held timed key runs its command at the press and at each tick of its repeat thread,
// delivered on the main thread; a release pauses the thread, a modal dialog releases the key,
// and the key's end leaves no repeat thread behind.
TEST_F(TimedKeys, TimedKeysRepeatOnTheirThreadUntilReleased)
{
    const int before = repeatThreads();
    OPtr<TimedKey> key = adoptRef(new TimedKey(unit.get(), &host));
    EXPECT_EQ(repeatThreads(), before + 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(4 * kFastPeriodMs));
    FMessenger::instance()->dispatchMessages();
    EXPECT_EQ(commands(), 0u) << "a paused thread does not tick";
    key->input(1, 0);
    EXPECT_EQ(commands(), 1u);
    EXPECT_TRUE(awaitCommands(4));
    key->input(0, 0);
    FMessenger::instance()->dispatchMessages();
    const size_t released = commands();
    std::this_thread::sleep_for(std::chrono::milliseconds(4 * kFastPeriodMs));
    FMessenger::instance()->dispatchMessages();
    EXPECT_EQ(commands(), released);

    key->input(1, 0);
    host.modalMode().set(true);
    EXPECT_FALSE(key->isPressed());
    host.modalMode().set(false);
    key->input(1, 0);
    key = nullptr;
    EXPECT_EQ(repeatThreads(), before) << "the held key's thread is joined";
}
