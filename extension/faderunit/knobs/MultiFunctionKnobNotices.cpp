// What the multi-function knob hears: changes of the values it watches, the unit's messages and
// timers, the idle call and the host's device-dependency notices.

#include "extension/faderunit/knobs/MultiFunctionKnob.h"

#include "extension/device/KIV_PRAMAccessorManager.h"
#include "extension/faderunit/knobs/KnobModeRow.h"
#include "extension/faderunit/knobs/MultiFunctionKnobShared.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/base/StripHeadAmpCtrl.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/base/StripValueReads.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/model/KIV_Model.h"

#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IQuickControls.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/timers/UTimer.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace JLU {

namespace {

constexpr const char8* kEditMessage = "EditMessage";
constexpr const char8* kTimerMessage = "Timer";
constexpr const char8* kQcLockedMessage = "QCLockedMessage";
constexpr const char8* kPluginLockedMessage = "PluginLockedMessage";
constexpr const char8* kChangeActiveMessage = "ChangeActiveMessage";
constexpr const char8* kPanelBrightness = "PanelBrightness";

// The device-dependency code of a plug-in taken out of a channel.
constexpr int32 kPluginRemoved = IDeviceDependent::kHeadAmpChanged;

} // namespace

// The order of the tests matters, as the first match ends the call. Anything that can change which
// parameter belongs to the knob comes first and leads to refresh(); the target and its companions
// come later.
void MultiFunctionKnob::update(FUnknown* changed, int32 message)
{
    if (message == UValue::kDestroyed) {
        // The loop goes on after a match, because one object can be held by several of these
        // members and each reference has to be dropped.
        for (IPtr<IValue>* value : { &m_target, &m_companionA, &m_companionB, &m_effectTypeValue,
                 &m_sendDestinationWatch, &m_pannerTypeValue, &m_exclusiveStripValue }) {
            if (isOneObject(changed, value->get()))
                drop(*value);
        }
        return;
    }
    if (message != UValue::kChanged)
        return;
    const auto is = [changed](FUnknown* object) { return isOneObject(changed, object); };
    bool selectorChanged = is(m_pannerTypeValue.get()) || is(m_effectTypeValue.get())
        || is(m_sendDestinationWatch.get()) || is(m_controlRoomObject);
    // Each role is compared with the unit's own value and with the shared one, so a change of
    // either rebinds the knob.
    for (int32 role : { UnitValues::paneSection2, UnitValues::paneSlot, UnitValues::panePage, UnitValues::pluginSlot,
             UnitValues::stripFlag1, UnitValues::stripFlag2, UnitValues::stripFlag3 })
        selectorChanged = selectorChanged || is(ownValue(role))
            || is(SharedValues::getInstance().value(static_cast<UnitValues::Role>(role)));
    if (selectorChanged) {
        // Outside the plug-in section an open plug-in is closed before the new binding is made.
        if (integerOfValue(functionValue()) != UnitValues::kPluginSection)
            closeOpenPlugin();
        refresh();
        return;
    }
    if (is(ownValue(UnitValues::modifierKeys)) || is(SharedValues::getInstance().value(UnitValues::modifierKeys))) {
        const int32 knobMode = integerOfValue(knobModeValue());
        m_fineModifier = knobMode == kFineModifier;
        // Only entering or leaving the screen setup modifier changes the binding. Other modifiers
        // just update m_fineModifier, and the last mode is replaced after the comparison so that
        // leaving is noticed too.
        if (m_lastKnobMode == kScreenSetupModifier || knobMode == kScreenSetupModifier)
            refresh();
        m_lastKnobMode = knobMode;
        return;
    }
    if (is(pushValue())) {
        push();
        return;
    }
    if (is(touchValue())) {
        // With the LED level at 0 a touch is ignored, so no edit is opened on the target or the
        // pans.
        if (ledLevel() == 0.0f)
            return;
        updateTouch();
        // The two pans follow the touch so that the combined knob can write both within an edit.
        // This runs after updateTouch() because it needs the new m_touched.
        for (IValue* pan : { m_panXValue.get(), m_panX2Value.get() }) {
            if (pan && pan->isEditing() != m_touched)
                pan->edit(m_touched);
        }
        return;
    }
    if (is(m_target.get())) {
        const KnobModeRow::Mirror mirror = knobModeRow(m_mode).mirror;
        // The list counts from 0 and the pan type from 1: list entry 1, the balance, is written as
        // type 2. The companion's own change takes the way back further down with -1.
        if (mirror == KnobModeRow::kPanTypeMirror && m_companionA)
            m_companionA->setValueNotify(m_target->getValue() + 1, true);
        else if (mirror == KnobModeRow::kHeadAmpMirror)
            pushHeadAmpValue();
        else if (isValidValue(m_target) != m_targetValid)
            postToSelf(kChangeActiveMessage);
        return;
    }
    // Head-amp signals matter only in the filter section. There the knob rebinds first and then
    // tells the head-amp group to update.
    if (m_headAmpCtrl && m_headAmpCtrl->isSignal(changed)) {
        if (integerOfValue(functionValue()) == UnitValues::kFilterSection) {
            refresh();
            postToGroup(m_unitValues->group(UnitValues::headAmpGroup), "UpdatePRAMParamMessage");
        }
        return;
    }
    if (is(m_exclusiveStripValue.get())) {
        applyExclusiveChannelStrip();
        return;
    }
    if (is(m_companionA.get())) {
        if (knobModeRow(m_mode).mirror == KnobModeRow::kPanTypeMirror && m_target)
            m_target->setValueNotify(m_companionA->getValue() - 1, true);
        return;
    }
    // The companion decides which parameter some panner positions show, so its change rebinds the
    // knob. If the edit row currently flips this knob's row, the parameter group is told as well.
    if (is(m_companionB.get())) {
        refresh();
        const int32 editRow = integerOfValue(editRowValue());
        if ((editRow == UnitValues::kFlipLowerRow && m_knobRow == 1)
            || (editRow == UnitValues::kFlipUpperRow && m_knobRow == 0))
            postToGroup(m_unitValues->group(UnitValues::parameterGroup), kChangeParameterMessage);
    }
}

// Returns 1 for messages dealt with here. Everything else goes to the base class, whose result is
// returned.
int32 MultiFunctionKnob::handleMessage(FMessage& message)
{
    if (message.isMessage(kEditMessage) || message.isMessage(kChangeActiveMessage)) {
        refresh();
        return 1;
    }
    if (message.isMessage(kTimerMessage)) {
        CmObject* timer = message.getObject(kTimerMessage);
        // Timers are told apart by identity. The null test keeps a message without a timer object
        // from matching a timer member that is not set.
        if (timer && timer == m_refreshTimer.get()) {
            if (integerOfValue(functionValue()) == UnitValues::kQuickControlsSection)
                refreshQuickControlFunction();
            else if (integerOfValue(functionValue()) == UnitValues::kPluginSection)
                refreshPluginFunction();
        } else if (timer && timer == m_coarseTimer.get()) {
            // One tick is enough: the knob turns coarse and the timer stops until the next release
            // in fine stepping.
            m_coarse = true;
            m_coarseTimer->stop();
        } else if (timer && timer == m_panTimer.get()) {
            float fallback = 0.0f;
            // Some time after release the combined pan returns to its default, ready to measure a
            // new offset. The mode is checked because the knob may have been rebound since the
            // timer started.
            if (knobModeRow(m_mode).combinedPan && m_target && m_target->getFloatDefault(&fallback))
                m_target->setFloatValue(fallback, true);
            m_panTimer->stop();
            // Cleared so that the next touch saves the pans' current values as its new base.
            m_panSaved = false;
        }
        return 1;
    }
    if (message.isMessage(kQcLockedMessage)) {
        const int32 index = knobIndex();
        // The message reaches knobs with other indices too. The test for a negative index also
        // protects the array access below.
        if (index < 0 || message.getInt("ChInfo") != index)
            return 1;
        m_unitState->qcLocked[size_t(index)] = message.getInt("IsQCLocked") != 0;
        // Only locking writes the target into the quick control slot. Unlocking changes the flag
        // and leaves the assignment as it is.
        if (m_unitState->qcLocked[size_t(index)] && m_quickControls)
            m_quickControls->setQuickControl(m_qcSlot, m_target.get());
        return 1;
    }
    if (message.isMessage(kPluginLockedMessage)) {
        IMixerObject* plugin = openInsertPlugin();
        if (message.getInt("PluginLockedIdx") == pluginParameterIndex() && plugin && m_target) {
            OPtr<KIV_Model> model = adoptRef(new KIV_Model(hostContext()));
            // The parameter is looked up in the open plug-in by the target's tag. If the plug-in
            // has none with that tag, nothing is assigned.
            if (IValue* parameter = plugin->findValueById(m_target->getTag()))
                model->assignPluginParameter(plugin, parameter, pluginParameterIndex());
        }
        return 1;
    }
    if (message.isMessage(KIV::KIV_PRAMAccessorManager::kUpdateMessage)) {
        showHeadAmpValue(KIV::KIV_PRAMAccessorManager::reportedValue(message));
        return 1;
    }
    if (message.isMessage(kPanelBrightness)) {
        // The base class takes the new brightness first, then the LED is sent again. Without a
        // target it stays dark.
        KIV_REncoder::handleMessage(message);
        sendLedLevel(m_knobAreaId, m_target ? brightness() : 0.0f);
        return 1;
    }
    return KIV_REncoder::handleMessage(message);
}

void MultiFunctionKnob::onIdle()
{
    if (!m_headAmpRecheck)
        return;
    // Cleared before the work, so a routing notice that arrives during the update is kept for the
    // next idle call.
    m_headAmpRecheck = false;
    if (m_headAmpCtrl)
        m_headAmpCtrl->update();
    refresh();
    postToGroup(m_unitValues->group(UnitValues::headAmpGroup), "UpdatePRAMParamMessage");
}

void MultiFunctionKnob::notify(FUnknown* object, int32 code)
{
    // The notice only sets a flag. The head amps are read again in onIdle(), and several notices
    // before that cost one update.
    if (code == kHeadAmpRouted) {
        m_headAmpRecheck = true;
        return;
    }
    if (code == kPluginRemoved) {
        if (integerOfValue(functionValue()) == UnitValues::kPluginSection && isDescendantOf(m_stripChannel.get(), object))
            onPluginRemoved(object);
        return;
    }
    if (code != IDeviceDependent::kRemoved && code != IDeviceDependent::kDestroyed)
        return;
    // The binding is released before the channel reference, as the target may belong to that
    // channel.
    if (isOneObject(object, m_stripChannel.get())) {
        unbind();
        m_stripChannel = nullptr;
    }
    // Tested separately from the strip channel, since the same object can be both and then needs
    // both reactions.
    if (!isOneObject(object, m_stripMap->openInsertList.get()))
        return;
    backToInsertSlots();
}

} // namespace JLU
