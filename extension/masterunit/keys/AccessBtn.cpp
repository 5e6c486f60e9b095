/*
 * Turns presses into page changes and page state into LED colours. A press takes one of three
 * paths: a sub-page key writes the sub-page and page values, a keypad key goes through a short
 * timer to pressAction, and the rest ask the unit for a display mode or re-trigger the page shown.
 * The LED follows the watched values, the settings messages and the idle pulse, which all end in
 * refreshLed. What is registered depends on kind and page, which stay fixed after construction, so
 * that the destructor can undo exactly what the constructor did.
 */
#include "extension/masterunit/keys/AccessBtn.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/device/encode/KIV_EncodeAttributeEvent.h"
#include "extension/masterunit/core/JMU_Device.h"
#include "extension/settings/SetupAccessors.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/timers/UTimer.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace Quillmark;

namespace JMU {

namespace {

constexpr uint8 kFull = 255;
constexpr uint8 kOrangeGreen = 165;
constexpr int32 kKeyTimerTag = 0;
constexpr int32 kKeypadPulsePage = 1;
constexpr int32 kFirstSubPageKey = 3;
constexpr int32 kLastSubPageKey = 5;
constexpr int32 kSubPageCount = 3;
constexpr int32 kHalfPulse = 25;
// The display modes of the pages 0 to 13.
constexpr std::array<int32, 14> kDisplayModeOfPage { 0, 1, 2, 2, 2, 2, 5, 6, 4, 3, 7, 8, 9, 10 };
// The LED levels of the brightness settings' levels 1 to 8.
constexpr std::array<int32, 8> kBrightLevels { 37, 49, 64, 84, 111, 147, 193, 255 };
constexpr std::array<int32, 8> kDarkLevels { 0, 1, 2, 3, 4, 5, 7, 9 };
constexpr int32 kHalfLevelFallback = 25;
// The display modes that go through the monitor session while this host manages the units.
constexpr std::array<int32, 5> kMonitorModes { 0, 4, 5, 6, 10 };

bool isSetting(FMessage& message)
{
    return message.isMessage("PanelBrightness") || message.isMessage("PanelDarkBrightness")
        || message.isMessage("Transport") || message.isMessage("NumericPad");
}

} // namespace

AccessBtn::AccessBtn(IHostServiceDirectory* hostContext, JMU_Device* unit, uint8 kind, uint8 elementId, int32 page,
    const Values& values)
    : Jmu_Btn(hostContext, unit, elementId, kind, 0, nullptr, nullptr)
    , m_unit(unit)
    , m_kind(kind)
    , m_page(page)
    , m_pageValue(values.page)
    , m_subPageValue(values.subPage)
    , m_keyValue(values.key)
    , m_red(kind == kNumericKeypad ? kFull : 0)
    , m_green(kind == kNumericKeypad ? kOrangeGreen : 0)
    , m_blue(kind == kNumericKeypad ? 0 : kFull)
{
    if (kind == kNumericKeypad) {
        // The timer exists before registerAll starts watching the key value, since update stops
        // it, and it is halted at once so that it runs after a press and not after construction.
        m_keyTimer = adoptRef(new UTimer(this, kKeyTimerTag, kKeyTimerMs));
        m_keyTimer->stop();
    }
    registerAll();
}

AccessBtn::~AccessBtn()
{
    // Unregistering comes first, so that no value change or idle call relights the LED after it is
    // put out.
    unregisterAll();
    if (m_keyTimer)
        m_keyTimer->stop();
    // A monitor LED is left alone when this host does not manage the units, as in showPageState.
    if (ledOnMonitor() && !managesUnits())
        return;
    setLedState(kLedOff, ledOnMonitor() ? 1 : 0);
}

bool AccessBtn::registersIdle() const
{
    // Tells which keys may pulse at all. Whether they do at the moment depends on settings that
    // can change, so onIdle asks again at each call.
    return (m_page == kTransportPage && m_kind != kNumericKeypad)
        || (m_kind == kNumericKeypad && m_page == kKeypadPulsePage);
}

void AccessBtn::registerAll()
{
    watch(m_pageValue.get());
    // Called by hand because watching alone reports no present state: this gives the LED its first
    // look.
    if (m_pageValue)
        update(m_pageValue.get(), UValue::kChanged);
    // Pages 2 to 5 are the channel page and its sub-pages, whose LEDs depend on the sub-page
    // value. unregisterAll has to repeat this condition unchanged.
    if (m_kind == kDspAccess && m_page >= kChannelPage && m_page <= kLastSubPageKey)
        watch(m_subPageValue.get());
    watch(m_keyValue.get());
    if (!registersIdle())
        return;
    if (m_kind == kNumericKeypad)
        addNumericPadSetupReceiver(hostContext(), this);
    else
        addTransportSetupReceiver(hostContext(), this);
    m_lastTick = now();
    m_phase = 0;
    joinIdle();
}

void AccessBtn::unregisterAll()
{
    unwatch(m_pageValue.get());
    if (m_kind == kDspAccess && m_page >= kChannelPage && m_page <= kLastSubPageKey)
        unwatch(m_subPageValue.get());
    unwatch(m_keyValue.get());
    if (!registersIdle())
        return;
    if (m_kind == kNumericKeypad)
        removeNumericPadSetupReceiver(hostContext(), this);
    else
        removeTransportSetupReceiver(hostContext(), this);
    leaveIdle();
}

int32 AccessBtn::displayModeOfPage(int32 page)
{
    // The fallback 0 is also page 0's real mode, so a caller cannot tell an unknown page by the
    // result.
    if (page < 0 || page >= int32(kDisplayModeOfPage.size()))
        return 0;
    return kDisplayModeOfPage[size_t(page)];
}

int32 AccessBtn::pulseLevel(int32 phase)
{
    // The level falls and rises with the square of the distance from phase 25: phase 0 gives 255,
    // phase 10 gives 15 * 15 * 255 / 625 = 91, phase 25 gives 0 and phase 49 gives 235.
    const int32 distance = phase < kHalfPulse ? kHalfPulse - phase : phase - kHalfPulse;
    return distance * distance * kFull / (kHalfPulse * kHalfPulse);
}

int32 AccessBtn::halfLevelBlue(int32 dark, int32 bright)
{
    const auto levels = int32(kBrightLevels.size());
    if (dark < 1 || dark > levels || bright < 1 || bright > levels)
        return kHalfLevelFallback;
    const double darkLevel = kDarkLevels[size_t(dark - 1)];
    const int32 brightLevel = kBrightLevels[size_t(bright - 1)];
    // The midpoint is taken between the square roots of the two levels and squared again, then
    // expressed as a share of the bright level. Dark 1 and bright 8 (levels 0 and 255) give a root
    // of 0.5, 63 after truncation and 63 as the result; dark 1 and bright 1 (0 and 37) give 9,
    // then 9 * 255 / 37 = 62. Every dark level lies below every bright one, so the result fits in
    // a byte.
    const double root = (std::sqrt(darkLevel / kFull) + std::sqrt(double(brightLevel) / kFull)) / 2;
    return int32(root * root * kFull) * kFull / brightLevel;
}

bool AccessBtn::managesUnits() const
{
    IUnitCommunication* core = m_unit ? m_unit->communication() : nullptr;
    // Without a communication object the answer is false, which also keeps monitor LEDs untouched.
    return core && core->hostRole() == 0;
}

bool AccessBtn::hostHasADR() const
{
    return m_unit && m_unit->communication() && m_unit->hostProductKind() == IUnitCommunication::kTessly;
}

bool AccessBtn::ledOnMonitor() const
{
    switch (m_kind) {
    case 4:
    case 5:
    case 6:
    case 9:
        return true;
    case kDspAccess:
        return m_page == 0;
    default:
        return false;
    }
}

bool AccessBtn::pulsesForTransport() const
{
    return m_kind != kNumericKeypad && m_page == kTransportPage
        && isADRTransportMode(hostContext(), managesUnits(), hostHasADR());
}

bool AccessBtn::pulsesForKeypad() const
{
    return m_kind == kNumericKeypad && m_page == kKeypadPulsePage && hostHasADR()
        && getNumericPadMode(hostContext()) == 1;
}

void AccessBtn::input(int32 value, uint8)
{
    if (value == 0 || isModal() || !m_pageValue)
        return;
    if (m_kind == kDspAccess && m_page >= kFirstSubPageKey && m_page <= kLastSubPageKey) {
        // Elements 3 to 5 become sub-pages 1 to 3. The sub-page is written before the page, so
        // that dependents told of the channel page already find the right sub-page.
        if (m_subPageValue)
            m_subPageValue->setValueNotify(ledId() - 2, true);
        refreshLed();
        if (m_pageValue->getValue() != kChannelPage)
            m_pageValue->setValueNotify(kChannelPage, true);
        return;
    }
    if (m_kind == kNumericKeypad) {
        if (!m_keyValue)
            return;
        // Writing the key value first stops the timers of the other mode keys, whose update sees a
        // foreign id. If key 1 is pressed and key 3 follows within 50 ms, key 1's timer stops and
        // key 3 alone acts.
        m_keyValue->setValueNotify(ledId(), true);
        m_keyTimer->start(kKeyTimerMs);
        return;
    }
    pressAction();
}

void AccessBtn::pressAction()
{
    if (m_kind == kNumericKeypad)
        return;
    // The page value is not null here: input has checked it, and the timer path belongs to the
    // keypad, which has returned above.
    if (m_pageValue->getValue() == m_page) {
        retrigger(m_pageValue.get());
        return;
    }
    const int32 mode = displayModeOfPage(m_page);
    IUnitCommunication* core = m_unit ? m_unit->communication() : nullptr;
    if (!core)
        return;
    // Page 6, for example, has display mode 5, which is in the list, so a managing host sends it
    // with 1; page 1 has mode 1 and goes with 0.
    const bool monitor = managesUnits() && std::find(kMonitorModes.begin(), kMonitorModes.end(), mode) != kMonitorModes.end();
    KIV_EncodeAttributeEvent(0, uint8(mode)).send(core, m_unit->deviceId(), monitor ? 1 : 0);
}

void AccessBtn::retrigger(IValue* value) const
{
    // The passing value reaches no dependent: a host value tells its dependents of every
    // change at once, and a page selection of kRetriggerPage would ask the unit for the
    // setup page's display mode.
    value->setNotify(false);
    value->setValueNotify(kRetriggerPage, false);
    value->setNotify(true);
    // Notification is on again by now, and the value differs from the page, so this write counts
    // as a change that dependents hear of. If the value still equals the page, the detour did not
    // take and nothing is written.
    if (value->getValue() != m_page)
        value->setValueNotify(m_page, true);
}

void AccessBtn::update(FUnknown* changed, int32 message)
{
    const FUnknown* identity = identityOf(changed);
    if (!identity)
        return;
    if (m_pageValue && identity == identityOf(m_pageValue.get()) && message == UValue::kChanged) {
        refreshLed();
        return;
    }
    if (m_subPageValue && identity == identityOf(m_subPageValue.get())) {
        refreshLed();
        return;
    }
    // Another mode key was pressed before this one's delay ran out, so its pending press is
    // dropped. The key's own id leaves the timer running.
    if (m_keyValue && m_keyTimer && identity == identityOf(m_keyValue.get()) && message == UValue::kChanged
        && m_keyValue->getValue() != ledId())
        m_keyTimer->stop();
}

int32 AccessBtn::handleMessage(FMessage& message)
{
    if (isSetting(message)) {
        // The base class handles the message before the LED is drawn anew.
        Jmu_Btn::handleMessage(message);
        refreshLed();
        return 1;
    }
    // The timer object is compared too, so that a message from some other timer goes on to the
    // base class.
    if (m_keyTimer && message.isMessage("Timer") && message.getObject("Timer") == static_cast<CmObject*>(m_keyTimer.get())) {
        // Stopped before acting, so that one press leads to one action. pressAction is virtual,
        // and the keypad's mode keys do their work there.
        m_keyTimer->stop();
        pressAction();
        return 1;
    }
    return Jmu_Btn::handleMessage(message);
}

void AccessBtn::refreshLed()
{
    // The order sets the precedence: pulse, half level, lit sub-page key, then plain page state.
    // With sub-page 2, key 2 is half lit and key 4 fully lit, while keys 3 and 5 fall through to
    // the page state.
    if (pulsesForTransport() || (pulsesForKeypad() && m_pageValue && m_pageValue->getValue() == m_page)) {
        showPulse();
        return;
    }
    if (m_kind == kDspAccess && m_page == kChannelPage && m_subPageValue) {
        const int32 subPage = m_subPageValue->getValue();
        if (subPage >= 1 && subPage <= kSubPageCount) {
            showHalfLevel();
            return;
        }
    }
    if (m_kind == kDspAccess && m_page >= kFirstSubPageKey && m_page <= kLastSubPageKey && m_subPageValue
        && m_subPageValue->getValue() == m_page - 2) {
        setColour(m_red, m_green, m_blue);
        setLedState(kLedOn, 0);
        return;
    }
    showPageState();
}

void AccessBtn::showPulse()
{
    const auto level = uint8(pulseLevel(m_phase));
    if (m_kind == kNumericKeypad) {
        // Red and green get the same level here, unlike the steady orange, and blue stays at 0.
        setColour(level, level, m_blue);
        setLedState(kLedOn, 0);
        // The key's own orange for the steady states that follow.
        m_red = kFull;
        m_green = kOrangeGreen;
        return;
    }
    setColour(m_red, m_green, level);
    setLedState(kLedOn, 0);
    m_blue = kFull;
}

void AccessBtn::showHalfLevel()
{
    // Both brightness settings are read afresh on each call, which is why their messages have to
    // refresh the LED.
    const int32 blue = halfLevelBlue(
        getBrightnessLevel(hostContext(), "PanelDarkBrightness"), getBrightnessLevel(hostContext(), "PanelBrightness"));
    setColour(m_red, m_green, uint8(blue));
    setLedState(kLedOn, 0);
    m_blue = kFull;
}

void AccessBtn::showPageState()
{
    const int32 state = m_pageValue && m_pageValue->getValue() == m_page ? kLedOn : kLedDim;
    setColour(m_red, m_green, m_blue);
    if (!ledOnMonitor()) {
        setLedState(state, 0);
        return;
    }
    // A host that does not manage the units sends nothing for a monitor LED.
    if (managesUnits())
        setLedState(state, 1);
}

void AccessBtn::onIdle()
{
    // The page is deliberately not compared here: the phase moves on while another keypad mode is
    // set, and refreshLed then shows the steady state.
    const bool keypadPulse = m_kind == kNumericKeypad && m_page == kKeypadPulsePage && hostHasADR()
        && getNumericPadMode(hostContext()) == 1;
    if (!pulsesForTransport() && !keypadPulse)
        return;
    if (!periodPassed(m_lastTick, kPulseStepMs))
        return;
    // Wraps from 49 to 0, which keeps the phase in pulseLevel's range; a full pulse takes 50 steps
    // of at least 50 ms, about 2.5 seconds.
    m_phase = (m_phase + 1) % kPulsePhases;
    refreshLed();
}

} // namespace JMU
