// The head-amp section of the Channel page's main tab: knobs 4 to 7 show and edit the
// head amps that feed the shown input channel, through the page's head-amp controller.

#include "extension/panel/pages/channel/ChannelMainView.h"

#include "extension/device/KIV_HeadAmpRemoteCtrl.h"
#include "extension/device/KIV_PRAMAccessorManager.h"
#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_Model.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/PanelText.h"

#include "platform/system/Assert.h"
#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/string/String.h"
#include "base/modules/headamp/IPRAM_PrmAccessor.h"
#include "base/modules/host/IHostBoolValue.h"
#include "base/modules/host/IHostIntValue.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;
using KIV::KIV_HeadAmpRemoteCtrl;

namespace {

// How long the phantom request must stand before phantomTimerFired switches the power on. A
// request set to 1 and back to 0 after 300 ms writes nothing, because phantomRequestChanged stops
// the timer.
constexpr int32 kHeadAmpPhantomMs = 500;
constexpr int32 kHeadAmpTimerTag = 1;

// The label pane's styles of the head-amp values: the value with the second text, and the
// same locked.
constexpr uint32 kHeadAmpStyle = 0x400;
constexpr uint32 kHeadAmpLockedStyle = 0x409;
// The two row flags go into secondColor of the trim slot together with the matching icon: 0 with
// the lock icon, 1 with the on icon.
constexpr uint8 kHeadAmpLockRowFlag = 0;
constexpr uint8 kHeadAmpOnRowFlag = 1;

// Left, top, right and bottom, so the icon is 45 wide (646 - 601) and 19 high (474 - 455).
// drawPhantomMarker cuts the same size out of the bitmap.
constexpr Rect kHeadAmpPhantomIconRect { 601, 455, 646, 474 };

// An absent parameter reads as 0, so bindHeadAmp can fill m_headAmpNow for every type without
// asking which ones exist.
int32 headAmpNumber(IValue* value)
{
    return value ? value->getValue() : 0;
}

// An own value of the host's kind (integer or flag), or null when the host makes none.
IPtr<IValue> headAmpOwnValue(IHostServiceDirectory* directory, bool flag)
{
    OPtr<IHostValue> made;
    if (flag)
        made = lookupHostService<IHostBoolValue>(directory);
    else
        made = lookupHostService<IHostIntValue>(directory);
    // The IPtr is built while the adopted temporary is still alive, since that lasts until the end
    // of the full expression.
    return made ? IPtr<IValue>(adoptRef(queryInterfaceOf<IValue>(made.get())).get()) : nullptr;
}

// The knob of an own value and the parameter it edits.
struct HeadAmpEdit {
    ChannelMainView::HeadAmpShown shown;
    int32 type;
    // The method that redraws the row after the edit. It is called on the view that handles the
    // change.
    void (ChannelMainView::*show)();
};

} // namespace

// Makes the view's own values, which the knobs edit in place of the host's parameters. Edits reach
// a parameter through headAmpShownChanged, and parameter changes come back through the show
// methods.
void ChannelMainView::createHeadAmpValues()
{
    const OPtr<IHostServiceDirectory> directory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext()));
    // True makes a flag, false an integer. The index is a HeadAmpShown number, so this table has
    // to follow the order of that enum: 0, 1, 3 and 5 are integers, the other five are flags.
    static constexpr bool kFlags[kHeadAmpShownCount] = { false, false, true, false, true, false, true, true, true };
    for (size_t i = 0; i < m_headAmpShown.size(); ++i) {
        m_headAmpShown[i] = headAmpOwnValue(directory.get(), kFlags[i]);
        // A value the host did not make stays null in the array, and the users of headAmpShown
        // test for that.
        if (m_headAmpShown[i])
            observe(m_headAmpShown[i].get());
    }
    // Trim starts with its mode at 1, which shows it in the locked style. It is set without
    // notification, so no redraw runs during creation.
    if (IValue* mode = headAmpShown(kTrimMode))
        mode->setValueNotify(1, false);
    // Stopped straight after creation, so that it runs only once phantomRequestChanged starts it.
    m_phantomTimer = adoptRef(new UTimer(this, kHeadAmpTimerTag, kHeadAmpPhantomMs));
    m_phantomTimer->stop();
}

// Brings the two observed accessor signals up to date. It can be called repeatedly: a signal that
// is still the same is left alone, and one that has gone is replaced by null.
void ChannelMainView::takeAccessorStates()
{
    KIV::KIV_PRAMAccessorManager* manager = KIV::KIV_PRAMAccessorManager::getInstance();
    const OPtr<PRAM::IPRAM_PrmAccessor> accessor = manager ? manager->getAccessor() : nullptr;
    IValue* change = accessor ? accessor->getChangeSignal() : nullptr;
    IValue* assignment = accessor ? accessor->getAssignmentSignal() : nullptr;
    for (auto [held, state] : { std::pair { &m_accessorStateA, change }, std::pair { &m_accessorStateB, assignment } }) {
        // Skipping an unchanged signal keeps it from being observed a second time.
        if (held->get() == state)
            continue;
        // The old signal must be unobserved before the assignment below, which drops the pointer
        // to it.
        if (*held)
            unobserve(held->get());
        *held = state;
        if (state)
            observe(state);
    }
}

bool ChannelMainView::headAmpEnabled(int32 type) const
{
    // A parameter may exist and still not be usable; the rows then show its text but get no value
    // to edit.
    return usableValue(headAmpParameter(type)) != nullptr;
}

bool ChannelMainView::trimModeOn() const
{
    IValue* mode = headAmpShown(kTrimMode);
    // Without a mode value trim counts as not locked.
    return mode && mode->getValue() != 0;
}

// Sets an own value with notification. The show methods pass the number that m_headAmpNow already
// stands for, so headAmpShownChanged takes the change for an echo and writes nothing back.
// phantomTimerFired calls it while m_headAmpNow is still 0, which is what lets that write through.
void ChannelMainView::setShown(HeadAmpShown which, int32 value)
{
    if (IValue* own = headAmpShown(which))
        own->setValueNotify(value, true);
}

bool ChannelMainView::headAmpUniform(int32 type)
{
    IValue* parameter = headAmpParameter(type);
    // A missing parameter gives false, the same answer as head amps whose values differ.
    return parameter && m_headAmpControl->valuesAgree(parameter);
}

// Gives an own value the limits and the number of its parameter, without notification. Reversed
// mirrors the number within the limits: with 0 to 60 and a value of 10, the own value becomes 0 +
// 60 - 10 = 50. Mirroring 50 again gives back 10.
void ChannelMainView::copyHeadAmpRange(IValue* own, IValue* parameter, bool reversed)
{
    if (!own || !parameter)
        return;
    const int32 minimum = parameter->getMin();
    const int32 maximum = parameter->getMax();
    // The limits go in before the number, so that the number meets the new range and not that of
    // the channel shown before.
    own->setMin(minimum);
    own->setMax(maximum);
    const int32 value = parameter->getValue();
    own->setValueNotify(reversed ? minimum + maximum - value : value, false);
}

void ChannelMainView::setHeadAmpFirstText(uint8 slot, const char8* name, bool uniform)
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    String text = utf8String(name);
    // The asterisk marks a row whose head amps do not all hold the same value.
    if (!uniform)
        text.append(u"*");
    pane->setFirstText(slot, text);
}

// Writes the names of the four rows from the uniformity flags, so bindHeadAmp has to set those
// first.
void ChannelMainView::setHeadAmpTexts()
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    setHeadAmpFirstText(kHeadAmpGainSlot, "HA Gain", m_gainUniform);
    // Trim and gain compensation share this slot. Trim wins when both parameters exist,
    // compensation gain comes next, and with neither the slot is emptied. bindHeadAmp and
    // updateHeadAmpUniformity test in the same order.
    LabelPane::Slot& trim = pane->slotData(kHeadAmpTrimSlot);
    if (headAmpParameter(KIV_HeadAmpRemoteCtrl::kTrim)) {
        setHeadAmpFirstText(kHeadAmpTrimSlot, "HA Trim", m_trimUniform);
        trim.secondIcon = m_lockIconBitmap;
        trim.secondColor = kHeadAmpLockRowFlag;
    } else if (headAmpParameter(KIV_HeadAmpRemoteCtrl::kCompensationGain)) {
        setHeadAmpFirstText(kHeadAmpTrimSlot, "HA GC", m_gcUniform);
        trim.secondIcon = m_onIconBitmap;
        trim.secondColor = kHeadAmpOnRowFlag;
    } else {
        pane->clearValue(kHeadAmpTrimSlot);
        pane->clearSecondValue(kHeadAmpTrimSlot);
    }
    setHeadAmpFirstText(kHeadAmpHpfSlot, "HA HPF", m_hpfUniform);
    setHeadAmpFirstText(kHeadAmpPhantomSlot, "HA +48V", m_phantomUniform);
}

// Rebuilds the whole section for the shown channel. The order matters: controller, parameters,
// m_headAmpNow, uniformity flags, own values, and the display last, because each step reads what
// the earlier ones stored.
void ChannelMainView::bindHeadAmp()
{
    KIV_Channel* shown = channel();
    const bool inputChannel = shown && shown->kind() == KIV_Model::kInputChannel;
    // A channel that is not an input channel hands null to the controller and leaves all seven
    // parameters null, so the rows below come out empty.
    m_headAmpControl->setChannel(inputChannel ? shown->hostObject() : nullptr);
    m_headAmpControl->update();
    // Must be read before m_headAmp is overwritten further down. Until then m_headAmp still holds
    // the former trim, which makes the pointer comparison below meaningful.
    IValue* oldTrim = headAmpParameter(KIV_HeadAmpRemoteCtrl::kTrim);
    std::array<IValue*, 7> parameters {};
    for (int32 type = 0; type < int32(parameters.size()); ++type)
        parameters[size_t(type)] = inputChannel ? m_headAmpControl->getParameter(type) : nullptr;
    // The numbers are in place before any own value changes, since the echo test of
    // headAmpShownChanged compares against them.
    for (size_t i = 0; i < parameters.size(); ++i)
        m_headAmpNow[i] = headAmpNumber(parameters[i]);
    // A different trim parameter, including a change to none, puts the mode back to 1, so trim is
    // locked again after such a switch. Rebinding the same parameter keeps the mode the user
    // chose.
    if (parameters[KIV_HeadAmpRemoteCtrl::kTrim] != oldTrim)
        setShown(kTrimMode, 1);
    for (size_t i = 0; i < parameters.size(); ++i)
        m_headAmp[i] = parameters[i];
    // The flags can be worked out only now, as headAmpUniform looks up the new parameters.
    m_gainUniform = headAmpUniform(KIV_HeadAmpRemoteCtrl::kGain);
    m_trimUniform = headAmpUniform(KIV_HeadAmpRemoteCtrl::kTrim);
    m_gcUniform = headAmpUniform(KIV_HeadAmpRemoteCtrl::kCompensationGain);
    // One row shows both the frequency and the switch of the filter. The frequency decides about
    // the asterisk where it exists, otherwise the switch does.
    m_hpfUniform = headAmpParameter(KIV_HeadAmpRemoteCtrl::kHighPassFrequency)
        ? headAmpUniform(KIV_HeadAmpRemoteCtrl::kHighPassFrequency)
        : headAmpUniform(KIV_HeadAmpRemoteCtrl::kHighPassOn);
    m_phantomUniform = headAmpUniform(KIV_HeadAmpRemoteCtrl::kPhantomPower);
    // With the serial source the gain knob runs against the parameter, so its own value is
    // mirrored. The other parameters are copied straight.
    const bool reversed = m_headAmpControl->source() == KIV_HeadAmpRemoteCtrl::kSerialSource;
    copyHeadAmpRange(headAmpShown(kGainShown), headAmpParameter(KIV_HeadAmpRemoteCtrl::kGain), reversed);
    copyHeadAmpRange(headAmpShown(kTrimShown), headAmpParameter(KIV_HeadAmpRemoteCtrl::kTrim), false);
    copyHeadAmpRange(headAmpShown(kGcGainShown), headAmpParameter(KIV_HeadAmpRemoteCtrl::kCompensationGain), false);
    copyHeadAmpRange(headAmpShown(kHpfFreqShown), headAmpParameter(KIV_HeadAmpRemoteCtrl::kHighPassFrequency), false);
    const std::pair<HeadAmpShown, int32> flags[] = { { kGcOnShown, KIV_HeadAmpRemoteCtrl::kGainCompensation },
        { kHpfOnShown, KIV_HeadAmpRemoteCtrl::kHighPassOn }, { kPhantomShown, KIV_HeadAmpRemoteCtrl::kPhantomPower } };
    // Flags need no limits copied. An absent parameter gives 0 here, because its entry in
    // m_headAmpNow is 0.
    for (const auto& [own, type] : flags) {
        if (IValue* value = headAmpShown(own))
            value->setValueNotify(m_headAmpNow[size_t(type)], false);
    }
    setHeadAmpTexts();
    showHeadAmpGain();
    // Only the owner of the shared slot may draw it: each of these methods clears the slot when
    // its own parameter is missing and would wipe what the other had drawn.
    if (headAmpParameter(KIV_HeadAmpRemoteCtrl::kTrim)) {
        showHeadAmpTrim();
    } else if (headAmpParameter(KIV_HeadAmpRemoteCtrl::kCompensationGain)) {
        showGainCompensationGain();
        showGainCompensationOn();
    }
    showHighPassFrequency();
    showHighPassOn();
    showPhantomPower();
}

// Lets go of the parameters and stops a pending phantom request, even when there is no label pane.
// m_headAmpNow keeps its numbers until bindHeadAmp fills it again.
void ChannelMainView::clearHeadAmp()
{
    for (IPtr<IValue>& parameter : m_headAmp)
        parameter = nullptr;
    m_phantomTimer->stop();
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    // Relies on the four head-amp slots having consecutive numbers, from gain to phantom.
    for (uint8 slot = kHeadAmpGainSlot; slot <= kHeadAmpPhantomSlot; ++slot) {
        pane->clearValue(slot);
        pane->clearSecondValue(slot);
    }
}

void ChannelMainView::showHeadAmpGain()
{
    LabelPane* pane = labelPane();
    IValue* gain = headAmpParameter(KIV_HeadAmpRemoteCtrl::kGain);
    if (!pane)
        return;
    if (!gain) {
        pane->clearValue(kHeadAmpGainSlot);
        return;
    }
    // m_headAmpNow holds the parameter's own number, never the mirrored one. The text is made from
    // it directly, while the knob's value is mirrored for the serial source: within 0 to 60, 10 is
    // shown as 50.
    const int32 now = m_headAmpNow[KIV_HeadAmpRemoteCtrl::kGain];
    const bool reversed = m_headAmpControl->source() == KIV_HeadAmpRemoteCtrl::kSerialSource;
    setShown(kGainShown, reversed ? gain->getMin() + gain->getMax() - now : now);
    pane->setSecondText(kHeadAmpGainSlot, m_headAmpControl->gainText(now));
    // An unusable parameter passes null, so the row keeps its text but the knob has nothing to
    // edit.
    pane->setValue(kHeadAmpGainSlot, usableValue(gain) ? headAmpShown(kGainShown) : nullptr, kHeadAmpStyle);
}

// Fills both parts of the slot: the knob with the trim value and the second row with the mode that
// locks it.
void ChannelMainView::showHeadAmpTrim()
{
    LabelPane* pane = labelPane();
    IValue* trim = headAmpParameter(KIV_HeadAmpRemoteCtrl::kTrim);
    if (!pane)
        return;
    if (!trim) {
        pane->clearValue(kHeadAmpTrimSlot);
        pane->clearSecondValue(kHeadAmpTrimSlot);
        return;
    }
    const int32 now = m_headAmpNow[KIV_HeadAmpRemoteCtrl::kTrim];
    setShown(kTrimShown, now);
    pane->setSecondText(kHeadAmpTrimSlot, m_headAmpControl->trimText(now));
    const bool enabled = usableValue(trim) != nullptr;
    // Mode 1 gives the locked style, mode 0 the plain one. headAmpShownChanged repeats this choice
    // when the mode is toggled.
    pane->setValue(kHeadAmpTrimSlot, enabled ? headAmpShown(kTrimShown) : nullptr,
        trimModeOn() ? kHeadAmpLockedStyle : kHeadAmpStyle);
    pane->setSecondValue(kHeadAmpTrimSlot, enabled ? headAmpShown(kTrimMode) : nullptr, false);
}

void ChannelMainView::showGainCompensationGain()
{
    LabelPane* pane = labelPane();
    IValue* gain = headAmpParameter(KIV_HeadAmpRemoteCtrl::kCompensationGain);
    if (!pane)
        return;
    const int32 now = m_headAmpNow[KIV_HeadAmpRemoteCtrl::kCompensationGain];
    // The gain is shown only while compensation is on. The switch in the second row is left alone
    // here, so compensation can still be turned on from an empty knob.
    if (!gain || m_headAmpNow[KIV_HeadAmpRemoteCtrl::kGainCompensation] == 0) {
        pane->clearValue(kHeadAmpTrimSlot);
        return;
    }
    setShown(kGcGainShown, now);
    pane->setSecondText(kHeadAmpTrimSlot, m_headAmpControl->gainText(now));
    pane->setValue(kHeadAmpTrimSlot, usableValue(gain) ? headAmpShown(kGcGainShown) : nullptr, kHeadAmpLockedStyle);
}

void ChannelMainView::showGainCompensationOn()
{
    LabelPane* pane = labelPane();
    IValue* on = headAmpParameter(KIV_HeadAmpRemoteCtrl::kGainCompensation);
    if (!pane)
        return;
    if (!on) {
        pane->clearSecondValue(kHeadAmpTrimSlot);
        return;
    }
    // Unlike the gain above it, the switch is shown in both states.
    setShown(kGcOnShown, m_headAmpNow[KIV_HeadAmpRemoteCtrl::kGainCompensation]);
    pane->setSecondValue(kHeadAmpTrimSlot, usableValue(on) ? headAmpShown(kGcOnShown) : nullptr, false);
}

void ChannelMainView::showHighPassFrequency()
{
    LabelPane* pane = labelPane();
    IValue* frequency = headAmpParameter(KIV_HeadAmpRemoteCtrl::kHighPassFrequency);
    if (!pane)
        return;
    if (!frequency) {
        pane->clearValue(kHeadAmpHpfSlot);
        return;
    }
    const int32 now = m_headAmpNow[KIV_HeadAmpRemoteCtrl::kHighPassFrequency];
    setShown(kHpfFreqShown, now);
    // The text comes from the controller and not from the own value, which carries only a number
    // and limits.
    pane->setSecondText(kHeadAmpHpfSlot, m_headAmpControl->hpfText(now));
    pane->setValue(kHeadAmpHpfSlot, usableValue(frequency) ? headAmpShown(kHpfFreqShown) : nullptr, kHeadAmpStyle);
}

void ChannelMainView::showHighPassOn()
{
    LabelPane* pane = labelPane();
    IValue* on = headAmpParameter(KIV_HeadAmpRemoteCtrl::kHighPassOn);
    if (!pane)
        return;
    if (!on) {
        pane->clearSecondValue(kHeadAmpHpfSlot);
        return;
    }
    setShown(kHpfOnShown, m_headAmpNow[KIV_HeadAmpRemoteCtrl::kHighPassOn]);
    pane->setSecondValue(kHeadAmpHpfSlot, usableValue(on) ? headAmpShown(kHpfOnShown) : nullptr, false);
}

// Turning phantom power on and off takes two different paths. When it is on, the button edits the
// shown value and switching off is written at once; when it is off, the button sets a request that
// has to outlast the timer.
void ChannelMainView::showPhantomPower()
{
    LabelPane* pane = labelPane();
    IValue* phantom = headAmpParameter(KIV_HeadAmpRemoteCtrl::kPhantomPower);
    if (!pane)
        return;
    if (!phantom) {
        pane->clearSecondValue(kHeadAmpPhantomSlot);
        return;
    }
    const int32 now = m_headAmpNow[KIV_HeadAmpRemoteCtrl::kPhantomPower];
    setShown(kPhantomShown, now);
    if (now != 0) {
        pane->setSecondValue(kHeadAmpPhantomSlot, headAmpShown(kPhantomShown), false);
    } else {
        // Clears an old request before the button is bound to it, so the button does not start out
        // pressed.
        setShown(kPhantomRequest, 0);
        pane->setSecondValue(kHeadAmpPhantomSlot, headAmpShown(kPhantomRequest), true);
    }
    // The value is bound even if the parameter is not usable, so the enabled state is set
    // separately. The row is updated afterwards to take it up.
    pane->slotData(kHeadAmpPhantomSlot).secondEnabled = usableValue(phantom) != nullptr;
    pane->updateSecondRow(kHeadAmpPhantomSlot);
}

// Handles a change of one of the view's own values. True means the value belonged to this section
// and needs no further handling, even when nothing was written.
bool ChannelMainView::headAmpShownChanged(IValue* value)
{
    // The mode has no parameter behind it; a change only switches the style of the trim knob.
    if (value == headAmpShown(kTrimMode)) {
        if (LabelPane* pane = labelPane()) {
            IValue* trim = headAmpParameter(KIV_HeadAmpRemoteCtrl::kTrim);
            pane->setValue(kHeadAmpTrimSlot, usableValue(trim) ? headAmpShown(kTrimShown) : nullptr,
                trimModeOn() ? kHeadAmpLockedStyle : kHeadAmpStyle);
        }
        return true;
    }
    // A request writes nothing by itself. It starts or stops the timer.
    if (value == headAmpShown(kPhantomRequest)) {
        phantomRequestChanged();
        return true;
    }
    static constexpr HeadAmpEdit kEdits[] = {
        { kGainShown, KIV_HeadAmpRemoteCtrl::kGain, &ChannelMainView::showHeadAmpGain },
        { kTrimShown, KIV_HeadAmpRemoteCtrl::kTrim, &ChannelMainView::showHeadAmpTrim },
        { kGcGainShown, KIV_HeadAmpRemoteCtrl::kCompensationGain, &ChannelMainView::showGainCompensationGain },
        { kGcOnShown, KIV_HeadAmpRemoteCtrl::kGainCompensation, &ChannelMainView::showGainCompensationOn },
        { kHpfFreqShown, KIV_HeadAmpRemoteCtrl::kHighPassFrequency, &ChannelMainView::showHighPassFrequency },
        { kHpfOnShown, KIV_HeadAmpRemoteCtrl::kHighPassOn, &ChannelMainView::showHighPassOn },
        { kPhantomShown, KIV_HeadAmpRemoteCtrl::kPhantomPower, &ChannelMainView::showPhantomPower },
    };
    for (const HeadAmpEdit& edit : kEdits) {
        if (value != headAmpShown(edit.shown))
            continue;
        IValue* parameter = headAmpParameter(edit.type);
        // Turns the knob's number back into the parameter's. The own value has the same limits as
        // the gain since copyHeadAmpRange, so with 0 to 60 a knob at 50 writes 10. This has to
        // come before the echo test, which compares parameter numbers.
        int32 number = value->getValue();
        if (edit.type == KIV_HeadAmpRemoteCtrl::kGain
            && m_headAmpControl->source() == KIV_HeadAmpRemoteCtrl::kSerialSource)
            number = value->getMin() + value->getMax() - number;
        // An echo of the mirror writes nothing, so the module's answer does not loop.
        if (!parameter || number == m_headAmpNow[size_t(edit.type)])
            return true;
        // Stored before the write, so that a notification arriving during the write or the redraw
        // already finds the new number and ends at the echo test.
        m_headAmpNow[size_t(edit.type)] = number;
        parameter->setValueNotify(number, true);
        m_headAmpControl->attach(parameter);
        (this->*edit.show)();
        return true;
    }
    return false;
}

void ChannelMainView::phantomRequestChanged()
{
    IValue* request = headAmpShown(kPhantomRequest);
    const bool asked = request && request->getValue() != 0;
    const bool phantomOn = m_headAmpNow[KIV_HeadAmpRemoteCtrl::kPhantomPower] != 0;
    // The timer keeps running only for a request that still stands, with a phantom parameter
    // present and the power off. In the remaining cases it stops, which is how letting go early
    // cancels the request.
    if (!asked || !headAmpParameter(KIV_HeadAmpRemoteCtrl::kPhantomPower) || phantomOn) {
        m_phantomTimer->stop();
        return;
    }
    m_phantomTimer->start(kHeadAmpPhantomMs);
}

void ChannelMainView::phantomTimerFired()
{
    IValue* request = headAmpShown(kPhantomRequest);
    // The request may have been withdrawn by the time the timer fires.
    if (!request || request->getValue() == 0)
        return;
    if (headAmpParameter(KIV_HeadAmpRemoteCtrl::kPhantomPower)) {
        // Writes phantom power on through the knob edit of the shown value.
        setShown(kPhantomShown, 1);
        if (LabelPane* pane = labelPane())
            pane->setSecondValue(kHeadAmpPhantomSlot, headAmpShown(kPhantomShown), false);
    } else if (LabelPane* pane = labelPane()) {
        pane->clearSecondValue(kHeadAmpPhantomSlot);
    }
    // The reset is notified, and phantomRequestChanged then finds nothing asked and stops the
    // timer, so it does not fire again for the same request.
    setShown(kPhantomRequest, 0);
}

// The way back from the parameters: stores the new number, redraws the row and then checks the
// asterisks. It writes nothing to a parameter.
void ChannelMainView::headAmpParameterChanged(IValue* changed)
{
    struct Display {
        int32 type;
        void (ChannelMainView::*show)();
    };
    static constexpr Display kDisplays[] = {
        { KIV_HeadAmpRemoteCtrl::kGain, &ChannelMainView::showHeadAmpGain },
        { KIV_HeadAmpRemoteCtrl::kTrim, &ChannelMainView::showHeadAmpTrim },
        { KIV_HeadAmpRemoteCtrl::kCompensationGain, &ChannelMainView::showGainCompensationGain },
        { KIV_HeadAmpRemoteCtrl::kHighPassFrequency, &ChannelMainView::showHighPassFrequency },
        { KIV_HeadAmpRemoteCtrl::kHighPassOn, &ChannelMainView::showHighPassOn },
        { KIV_HeadAmpRemoteCtrl::kPhantomPower, &ChannelMainView::showPhantomPower },
    };
    // Kept out of the table below because the switch affects both parts of the slot: the
    // compensation gain appears or disappears with it.
    if (changed && changed == headAmpParameter(KIV_HeadAmpRemoteCtrl::kGainCompensation)) {
        m_headAmpNow[KIV_HeadAmpRemoteCtrl::kGainCompensation] = changed->getValue();
        showGainCompensationGain();
        showGainCompensationOn();
    }
    for (const Display& display : kDisplays) {
        if (!changed || changed != headAmpParameter(display.type))
            continue;
        // Stored first, because the show methods read m_headAmpNow and not the parameter.
        m_headAmpNow[size_t(display.type)] = changed->getValue();
        (this->*display.show)();
        // Once the phantom state has changed, from here or elsewhere, a request still waiting no
        // longer applies.
        if (display.type == KIV_HeadAmpRemoteCtrl::kPhantomPower)
            m_phantomTimer->stop();
    }
    // Called for a parameter that matches none of the rows as well, since it may belong to a head
    // amp linked to a shown one and alter the agreement.
    updateHeadAmpUniformity(changed);
}

// Finds the row whose parameter is linked to the changed one and renews its asterisk. The first
// match ends the chain, so one change touches at most one row.
void ChannelMainView::updateHeadAmpUniformity(IValue* changed)
{
    auto linked = [this, changed](int32 type) {
        IValue* parameter = headAmpParameter(type);
        return parameter && m_headAmpControl->isLinkedParameter(parameter, changed);
    };
    auto refresh = [this](bool& uniform, bool now, uint8 slot, const char8* name) {
        // The label is rewritten only when the agreement flips, not on every step of a turning
        // knob.
        if (uniform == now)
            return;
        uniform = now;
        setHeadAmpFirstText(slot, name, now);
    };
    using Ctrl = KIV_HeadAmpRemoteCtrl;
    if (linked(Ctrl::kGain)) {
        refresh(m_gainUniform, headAmpUniform(Ctrl::kGain), kHeadAmpGainSlot, "HA Gain");
    } else if (linked(Ctrl::kTrim)) {
        refresh(m_trimUniform, headAmpUniform(Ctrl::kTrim), kHeadAmpTrimSlot, "HA Trim");
    } else if (linked(Ctrl::kCompensationGain) || linked(Ctrl::kGainCompensation)) {
        refresh(m_gcUniform, headAmpUniform(Ctrl::kCompensationGain), kHeadAmpTrimSlot, "HA GC");
    } else if (linked(Ctrl::kHighPassFrequency) || linked(Ctrl::kHighPassOn)) {
        // The same choice between frequency and switch as in bindHeadAmp; the two must stay alike
        // or the asterisk would change its meaning after the first edit.
        const bool now = headAmpParameter(Ctrl::kHighPassFrequency) ? headAmpUniform(Ctrl::kHighPassFrequency)
                                                                    : headAmpUniform(Ctrl::kHighPassOn);
        refresh(m_hpfUniform, now, kHeadAmpHpfSlot, "HA HPF");
    } else if (linked(Ctrl::kPhantomPower)) {
        refresh(m_phantomUniform, headAmpUniform(Ctrl::kPhantomPower), kHeadAmpPhantomSlot, "HA +48V");
    }
}

// Paints the marker only while a phantom parameter exists and its shown value is 0.
void ChannelMainView::drawPhantomMarker(UDrawDevice& port, const URect& update)
{
    IValue* shown = headAmpShown(kPhantomShown);
    if (!headAmpParameter(KIV_HeadAmpRemoteCtrl::kPhantomPower) || !shown || shown->getValue() != 0)
        return;
    const Rect marker = kPhantomMarkerRect;
    // Nothing is drawn when the update area misses the marker. Areas that merely share an edge
    // count as missing it.
    if (update.left >= marker.right || marker.left >= update.right || update.top >= marker.bottom
        || marker.top >= update.bottom)
        return;
    // The background comes first and the icon over it. The source area starts at 0, 0 with the
    // size of the target, so neither is scaled. A bitmap that is missing is left out.
    for (const auto& [bitmap, rect] : { std::pair { m_phantomBackBitmap.get(), marker },
             std::pair { m_onIconBitmap.get(), kHeadAmpPhantomIconRect } }) {
        if (bitmap)
            port.drawBitmap(bitmap, Rect(0, 0, rect.right - rect.left, rect.bottom - rect.top), rect, 0);
    }
}
