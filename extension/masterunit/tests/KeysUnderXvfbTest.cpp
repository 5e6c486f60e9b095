#include "extension/masterunit/unit/JMU.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/masterunit/keypad/NumKeyBtn.h"

#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/tests/support/SettingsFile.h"
#include "extension/tests/support/TestHost.h"

#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/input/ISyntheticKeyboard.h"
#include "platform/input/XTestKeyboard.h"
#include "platform/tests/support/XvfbServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

using namespace Quillmark;
using JMU::NumKeyBtn;

namespace {

// What xev, watching the root window of the test's X server, printed so far.
class XevWatch {
public:
    explicit XevWatch(const TestSupport::XvfbServer& server)
        : m_path("/tmp/masterunit-xev-" + std::to_string(::getpid()) + ".txt")
    {
        server.run("sh -c 'timeout 10 stdbuf -oL xev -root -event keyboard > " + m_path + " 2>&1 &'");
        awaitText("");
    }
    ~XevWatch() { std::remove(m_path.c_str()); }

    std::string text() const
    {
        std::ostringstream text;
        text << std::ifstream(m_path).rdbuf();
        return text.str();
    }
    // Waits up to two seconds for wanted in what xev printed (for its first line when empty).
    bool awaitText(const std::string& wanted) const
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < until) {
            const std::string seen = text();
            if (wanted.empty() ? !seen.empty() || waitedLong(until) : seen.find(wanted) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

private:
    // xev prints nothing until an event comes: after half a second it is taken to listen.
    static bool waitedLong(std::chrono::steady_clock::time_point until)
    {
        return until - std::chrono::steady_clock::now() < std::chrono::milliseconds(1500);
    }

    std::string m_path;
};

} // namespace

// In keyboard mode a keypad digit types the keypad's digit on the X server with Num Lock on
// for it, as xev sees it, and Num Lock goes back off; Enter types Return.
TEST(MasterUnitKeysUnderXvfb, KeypadDigitsTypeWithNumLockAsXevSees)
{
    TestSupport::XvfbServer server(640, 480);
    if (!server.isRunning())
        GTEST_SKIP() << "Xvfb is not available";
    std::unique_ptr<platform::XTestKeyboard> keyboard = platform::XTestKeyboard::open(nullptr);
    ASSERT_TRUE(keyboard) << "Xvfb offers XTEST";
    platform::ISyntheticKeyboard::setSystem(keyboard.get());
    {
        ExtensionTest::SettingsFile settings;
        ExtensionTest::TestHost host;
        host.offerFrameworkUpdates();
        host.offerHostValues();
        OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup(nullptr));
        host.objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(setup.get()));
        host.modalMode();
        UnitCommunicationDouble core;
        const OPtr<JMU::JMU> unit = adoptRef(new JMU::JMU(&host, &core, 5, 32, 0x10));
        IValue* mode = unit->sharedValues().value(JMU::JMU_SharedValues::kMonitorTarget);
        mode->setMax(14);
        mode->setValueNotify(NumKeyBtn::kKeyboardMode, false);
        const OPtr<NumKeyBtn> five = adoptRef(new NumKeyBtn(&host, unit.get(), 11, mode));
        const OPtr<NumKeyBtn> enter = adoptRef(new NumKeyBtn(&host, unit.get(), 22, mode));

        const XevWatch xev(server);
        five->input(1, 0);
        five->input(0, 0);
        enter->input(1, 0);
        EXPECT_TRUE(xev.awaitText("(keysym 0xff0d, Return)")) << xev.text();
        const std::string seen = xev.text();
        const size_t lockOn = seen.find("Num_Lock");
        const size_t digit = seen.find("(keysym 0xffb5, KP_5)");
        EXPECT_NE(lockOn, std::string::npos) << seen;
        EXPECT_NE(digit, std::string::npos) << "the keypad's 5 with Num Lock on: " << seen;
        EXPECT_LT(lockOn, digit);
        EXPECT_NE(seen.find("Num_Lock", digit), std::string::npos) << "Num Lock back off after the digit";
        EXPECT_FALSE(keyboard->isNumLockOn());
        FMessenger::instance()->dispatchMessages();
    }
    platform::ISyntheticKeyboard::setSystem(nullptr);
}
