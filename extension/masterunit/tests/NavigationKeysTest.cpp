#include "extension/masterunit/wheel/EnumlateBtn.h"
#include "extension/masterunit/unit/JMU.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/masterunit/wheel/ModifierBtn.h"

#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_PCKeyboardEmulation.h"
#include "extension/tests/support/Project.h"
#include "extension/tests/support/SettingsFile.h"
#include "extension/tests/support/TestHost.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "platform/input/SyntheticKeyRecorder.h"
#include "ui/application/timers/UTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Quillmark;
using JMU::EnumlateBtn;
using JMU::JMU_SharedValues;
using JMU::ModifierBtn;

namespace {

using Command = std::pair<std::string, std::string>;

class NavigationKeys : public ::testing::Test {
protected:
    NavigationKeys()
    {
        host.offerFrameworkUpdates();
        host.offerHostValues();
        host.objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(m_setup.get()));
        host.commandTable();
        host.modalMode();
        host.projects().activate(project.get());
        unit = adoptRef(new JMU::JMU(&host, &core, 5, 32, 0x10));
        platform::ISyntheticKeyboard::setSystem(&keyboard);
    }
    ~NavigationKeys() override
    {
        platform::ISyntheticKeyboard::setSystem(nullptr);
        unit = nullptr;
        FMessenger::instance()->dispatchMessages();
    }
    OPtr<EnumlateBtn> key(uint8 element, IValue* pairing = nullptr)
    {
        return adoptRef(new EnumlateBtn(&host, unit.get(), element, 0, 255, 0, pairing));
    }
    static void tick(UTimer* timer)
    {
        FMessage message("Timer");
        message.setObject("Timer", timer, false);
        timer->getTarget()->handleMessage(message);
    }
    void emulateKeyboard(bool on) { ASSERT_EQ(getPCKeyboardEmulation(&host)->setValue(on ? 1 : 0), kResultOk); }
    IValue* modifiers() { return unit->sharedValues().value(JMU_SharedValues::kModifiers); }
    std::vector<Command>& commands() { return host.calls().commandsPerformed; }

    ExtensionTest::TestHost host;
    UnitCommunicationDouble core;
    platform::SyntheticKeyRecorder keyboard;
    OPtr<ExtensionTest::Project> project = adoptRef(new ExtensionTest::Project);
    OPtr<JMU::JMU> unit;

private:
    ExtensionTest::SettingsFile m_settings;
    OPtr<KIV_Setup> m_setup = adoptRef(new KIV_Setup(nullptr));
};

} // namespace

// With keyboard emulation a held arrow types its PC key at once, again 600 ms later, then
// every 100 ms; the release ends it.
TEST_F(NavigationKeys, ArrowsTypeThePCsArrowsAndRepeat)
{
    emulateKeyboard(true);
    const OPtr<EnumlateBtn> up = key(EnumlateBtn::kUp);
    up->input(1, 0);
    EXPECT_EQ(keyboard.events, (std::vector<std::string> { "down 38", "up 38" }));
    EXPECT_EQ(up->repeatTimer()->getInterval(), EnumlateBtn::kFirstRepeatMs);
    tick(up->repeatTimer());
    EXPECT_EQ(up->repeatTimer()->getInterval(), EnumlateBtn::kRepeatMs);
    tick(up->repeatTimer());
    EXPECT_EQ(keyboard.events.size(), 6u);
    up->input(0, 0);
    EXPECT_FALSE(up->repeatTimer()->isRunning());
    EXPECT_TRUE(keyboard.held.empty());
    EXPECT_TRUE(commands().empty());
}

// Without emulation up and down run the track commands the held modifiers choose while a
// project is active; without one they type the arrow, unless the range tool selects a range.
TEST_F(NavigationKeys, UpAndDownRunTrackCommandsByTheModifiers)
{
    const OPtr<EnumlateBtn> up = key(EnumlateBtn::kUp);
    const OPtr<EnumlateBtn> down = key(EnumlateBtn::kDown);
    const std::vector<std::tuple<int32, EnumlateBtn*, Command>> cases {
        { 2, up.get(), { "Project", "Select Track: Add Prev" } }, { 1, up.get(), { "Zoom", "Zoom Out Tracks" } },
        { 0, up.get(), { "Project", "Select Track: Prev" } }, { 1, down.get(), { "Zoom", "Zoom In Tracks" } },
        { 4, down.get(), { "Project", "Select Track: Next" } }
    };
    for (const auto& [held, arrow, command] : cases) {
        modifiers()->setValueNotify(held, false);
        arrow->input(1, 0);
        arrow->input(0, 0);
        ASSERT_FALSE(commands().empty());
        EXPECT_EQ(commands().back(), command) << "modifiers " << held;
    }
    host.projects().activate(nullptr);
    up->input(1, 0);
    EXPECT_EQ(keyboard.events, (std::vector<std::string> { "down 38", "up 38" }));
    up->input(0, 0);
    unit->sharedValues().value(JMU_SharedValues::kToolMode)->setValueNotify(1, false);
    unit->sharedValues().wheelValue("rangeSelectMode")->setValueNotify(1, false);
    up->input(1, 0);
    EXPECT_EQ(keyboard.events.size(), 2u) << "nothing while the range tool selects";
}

// A short press of left navigates once, at the release; the other key pressed within 300 ms
// toggles the selected track's folding instead; a press held past 300 ms navigates then and
// repeats.
TEST_F(NavigationKeys, LeftAndRightPairToFoldTheTrack)
{
    const OPtr<UIntValue> pairing = adoptRef(new UIntValue);
    const OPtr<EnumlateBtn> left = key(EnumlateBtn::kLeft, pairing.get());
    const OPtr<EnumlateBtn> right = key(EnumlateBtn::kRight, pairing.get());
    left->input(1, 0);
    EXPECT_TRUE(commands().empty());
    left->input(0, 0);
    EXPECT_EQ(commands(), (std::vector<Command> { { "Navigate", "Left" } }));

    commands().clear();
    left->input(1, 0);
    right->input(1, 0);
    tick(left->pairingTimer());
    right->input(0, 0);
    left->input(0, 0);
    EXPECT_EQ(commands(), (std::vector<Command> { { "Project", "Folding: Toggle Selected Track" } }));

    commands().clear();
    right->input(1, 0);
    tick(right->pairingTimer());
    EXPECT_EQ(commands(), (std::vector<Command> { { "Navigate", "Right" } }));
    ASSERT_TRUE(right->repeatTimer()->isRunning());
    tick(right->repeatTimer());
    EXPECT_EQ(commands().size(), 2u);
    host.modalMode().set(true);
    EXPECT_FALSE(right->repeatTimer()->isRunning()) << "a modal dialog ends the repeat";
    host.modalMode().set(false);
}

// Enter types Return, also while modal, and is dim but while pressed; an arrow does nothing
// while modal.
TEST_F(NavigationKeys, EnterTypesReturnAlsoWhileModal)
{
    const OPtr<EnumlateBtn> enter = key(EnumlateBtn::kEnter);
    const OPtr<EnumlateBtn> left = key(EnumlateBtn::kLeft);
    EXPECT_EQ(enter->ledState(), KIV_Button::kLedDim);
    host.modalMode().set(true);
    enter->input(1, 0);
    EXPECT_EQ(enter->ledState(), KIV_Button::kLedOn);
    left->input(1, 0);
    enter->input(0, 0);
    EXPECT_EQ(keyboard.events, (std::vector<std::string> { "down 13", "up 13" }));
    EXPECT_EQ(enter->ledState(), KIV_Button::kLedDim);
    EXPECT_TRUE(commands().empty());
    host.modalMode().set(false);
}

// The modifier keys keep their bits of the unit's modifiers and hold their PC keys; a release
// while a modal dialog is open still clears the bit and lets the key go.
TEST_F(NavigationKeys, ModifierKeysKeepTheirBits)
{
    const OPtr<ModifierBtn> coarse = adoptRef(new ModifierBtn(&host, unit.get(), EnumlateBtn::kCtrl, 1));
    const OPtr<ModifierBtn> fine = adoptRef(new ModifierBtn(&host, unit.get(), EnumlateBtn::kShift, 2));
    const OPtr<ModifierBtn> alternate = adoptRef(new ModifierBtn(&host, unit.get(), EnumlateBtn::kAlt, 4));
    EXPECT_EQ(coarse->ledState(), KIV_Button::kLedDim);
    coarse->input(1, 0);
    alternate->input(1, 0);
    EXPECT_EQ(modifiers()->getValue(), 5);
    EXPECT_EQ(coarse->ledState(), KIV_Button::kLedOn);
    coarse->input(0, 0);
    EXPECT_EQ(modifiers()->getValue(), 4);
    fine->input(1, 0);
    EXPECT_EQ(modifiers()->getValue(), 6);
    host.modalMode().set(true);
    EXPECT_EQ(modifiers()->getValue(), 0) << "the dialog lets the held keys go";
    EXPECT_TRUE(keyboard.held.empty());
    fine->input(1, 0);
    EXPECT_EQ(modifiers()->getValue(), 0) << "no press while modal";
    host.modalMode().set(false);
    fine->input(1, 0);
    unit->shutdown(0);
    EXPECT_EQ(modifiers()->getValue(), 0) << "the unit going away lets the key go";
    EXPECT_TRUE(keyboard.held.empty());
}
