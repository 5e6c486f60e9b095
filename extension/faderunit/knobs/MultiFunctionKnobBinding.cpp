// The multi-function knob's binding protocol: binding again by the knob function or the screen
// setup, what a binder sets with its target, and what the console knob shows.

#include "extension/faderunit/knobs/MultiFunctionKnob.h"

#include "extension/faderunit/knobs/KnobModeRow.h"
#include "extension/faderunit/base/StripHeadAmpCtrl.h"
#include "extension/faderunit/base/StripValueReads.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/model/MixerChildLookup.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IConsoleStrip.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IQuickControls.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/application/timers/UTimer.h"

#include <string>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace JLU {

namespace {

// The screen setup of knob row 1: the console device's value each strip takes, and its label.
struct ScreenSetupEntry {
    int32 strip;
    const char8* value;
    const char8* label;
};
constexpr ScreenSetupEntry kScreenSetupValues[] = {
    { 0, "mixerViewConfigLeft", "SCRN LEFT" },
    { 8, "meterViewHeight", "METER HEIGHT" },
    { 9, "blackViewHeight", "BOTTOM" },
    { 15, "mixerViewConfigRight", "SCRN RIGHT" },
};
constexpr int32 kScreenSetupActive = 18;
constexpr int32 kScreenSetupIdle = 41;

} // namespace

// Rebinds, then records the new target in the shared unit state. Type selectors and fixed labels
// are left out, so for them the entry stays at the null that unbind wrote. The return value is
// that of rebind: 0 when a target was shown, 1 when nothing was bound.
int32 MultiFunctionKnob::refresh()
{
    const int32 result = rebind();
    const int32 index = knobIndex();
    if (!m_selectsType && !m_fixedLabel && index >= 0)
        m_unitState->lastTarget[size_t(index)] = m_target;
    return result;
}

int32 MultiFunctionKnob::rebind()
{
    // The console knob is blanked before anything is looked up, so a binder that finds nothing
    // leaves no text of the earlier target standing.
    if (IConsoleStrip* strip = consoleStrip()) {
        strip->setKnobDisplay(m_knobRow, nullptr, nullptr, 0, 1);
        strip->setKnobColour(m_knobRow, kOpaque);
    }
    // unbind must run before the binders: it stops watching the old values, ends open edits and
    // resets the mode and flags, and the binders set only the members they need.
    unbind();
    int32 result = 1;
    // The screen setup modifier takes precedence over the knob function. Without either, the knob
    // stays unbound and the result stays 1.
    if (integerOfValue(knobModeValue()) == kScreenSetupModifier)
        result = bindScreenSetup();
    else if (IValue* function = functionValue())
        result = bindFunction(function->getValue());
    // The binder has just chosen m_mode, so this can only be decided now. A combined pan mode
    // needs both pan values at hand, whichever value the knob's own target is; either may be null.
    if (knobModeRow(m_mode).combinedPan) {
        IMixerObject* panner = findPannerChild(focusChannel());
        m_panXValue = panner ? panner->findValue("panX") : nullptr;
        m_panX2Value = panner ? panner->findValue("panX2") : nullptr;
    }
    sendLed();
    updateTouch();
    // unbind left m_touched false and closed the edits of the old values. If the knob counts as
    // touched again here, the newly found pan values have to be put into edit, skipping those
    // already being edited.
    if (m_touched) {
        for (IValue* pan : { m_panXValue.get(), m_panX2Value.get() }) {
            if (pan && !pan->isEditing())
                pan->edit(true);
        }
    }
    if (isValidValue(m_target))
        setConsoleColour(integerOfValue(touchValue()) != 0 ? m_activeColour : m_idleColour);
    // Some binders, such as bindScreenSetup and bindModuleType, assign m_target directly and not
    // through takeTarget, so the validity flag is brought up to date here for every path.
    if (m_target)
        m_targetValid = isValidValue(m_target);
    return result;
}

// Looks the function up in a table of member function pointers and runs the matching binder. A
// function with no row returns 1 and leaves the knob as unbind left it.
int32 MultiFunctionKnob::bindFunction(int32 function)
{
    struct FunctionBinder {
        int32 function;
        int32 (MultiFunctionKnob::*bind)();
    };
    static constexpr FunctionBinder kBinders[] = {
        { UnitValues::kStudioSendsSection, &MultiFunctionKnob::bindFoldbacks },
        { UnitValues::kInsertsSection, &MultiFunctionKnob::bindInserts },
        { UnitValues::kQuickControlsSection, &MultiFunctionKnob::bindQuickControlFunction },
        { UnitValues::kPanSection, &MultiFunctionKnob::bindPanner },
        { UnitValues::kOverviewSection, &MultiFunctionKnob::bindStripDefault },
        { UnitValues::kFilterSection, &MultiFunctionKnob::bindInputFunction },
        { UnitValues::kPluginSection, &MultiFunctionKnob::bindPluginFunction },
        { UnitValues::kRoutingSection, &MultiFunctionKnob::bindRoutingFunction },
        { UnitValues::kSendsSection, &MultiFunctionKnob::bindSendFunction },
        { UnitValues::kVcaSection, &MultiFunctionKnob::bindVcaFunction },
        { UnitValues::kCompressorSection, &MultiFunctionKnob::bindDynamics },
        { UnitValues::kEqSection, &MultiFunctionKnob::bindEq },
    };
    for (const FunctionBinder& binder : kBinders) {
        if (binder.function == function)
            return (this->*binder.bind)();
    }
    return 1;
}

int32 MultiFunctionKnob::bindScreenSetup()
{
    // The setup values live on row 1, so row 0 stays blank while the modifier is on.
    if (m_knobRow == 0)
        return 1;
    int32 result = 1;
    // The strip decides the value: strip 8 takes meterViewHeight and shows METER HEIGHT, while
    // strip 3 matches no entry and keeps result 1.
    for (const ScreenSetupEntry& entry : kScreenSetupValues) {
        if (entry.strip != m_stripIndex || !m_consoleDevice)
            continue;
        IValue* value = m_consoleDevice->findValue(entry.value);
        if (!value)
            break;
        m_target = value;
        showTarget(nullptr, value, entry.label, 0, 0, false);
        watch(value);
        result = 0;
    }
    // This applies to strips without an entry too, so the whole row takes on the setup's colours
    // and mode even where there is nothing to turn.
    setBinding({ kScreenSetupActive, kScreenSetupIdle, true, false, false, kScreenSetup });
    return result;
}

void MultiFunctionKnob::setColours(int32 activeColour, int32 idleColour)
{
    m_activeColour = activeColour;
    m_idleColour = idleColour;
    // The LED starts in the active colour; the idle colour is just stored, for rebind to choose by
    // the touch value.
    setLedColour(activeColour);
}

void MultiFunctionKnob::setBinding(const Binding& binding)
{
    setColours(binding.activeColour, binding.idleColour);
    m_stepEnabled = binding.stepEnabled;
    m_selectsType = binding.selectsType;
    m_fixedLabel = binding.fixedLabel;
    m_mode = binding.mode;
}

int32 MultiFunctionKnob::unbind()
{
    // Watches have to end while the members still hold their values, since the loop further down
    // sets them to null.
    for (IValue* value : { m_target.get(), m_companionA.get(), m_companionB.get(), m_effectTypeValue.get(),
             m_sendDestinationWatch.get(), m_pannerTypeValue.get(), m_exclusiveStripValue.get() })
        unwatch(value);
    unwatch(m_controlRoomObject);
    if (m_headAmpCtrl)
        m_headAmpCtrl->release();
    // An edit that was begun by touch must be closed on the same value it was opened on, so this
    // also comes before the pointers are cleared. The isEditing check avoids ending an edit that
    // is not open.
    if (m_touched) {
        for (IValue* value : { m_target.get(), m_panXValue.get(), m_panX2Value.get() }) {
            if (value && value->isEditing())
                value->edit(false);
        }
        m_touched = false;
    }
    for (IPtr<IValue>* value : { &m_target, &m_panXValue, &m_panX2Value, &m_companionA, &m_companionB,
             &m_effectTypeValue, &m_sendDestinationWatch, &m_pannerTypeValue, &m_exclusiveStripValue })
        *value = nullptr;
    m_controlRoomObject = nullptr;
    m_quickControls = nullptr;
    m_heldTarget = nullptr;
    m_qcSlot = 0;
    m_mode = kUnbound;
    m_selectsType = false;
    m_fixedLabel = false;
    m_targetValid = false;
    m_savedPanX = 0;
    m_savedPanX2 = 0;
    m_panSaved = false;
    m_headAmpLabel = String();
    m_headAmpParameter = nullptr;
    closeSelector(false);
    // Clears the shared record as well, so it does not go on naming a target this knob has let go;
    // refresh fills it again.
    const int32 index = knobIndex();
    if (index >= 0)
        m_unitState->lastTarget[size_t(index)] = nullptr;
    // A timer still running from the old binding would otherwise fire against the new one. The
    // timers may not exist yet, hence the check.
    for (UTimer* timer : { m_refreshTimer.get(), m_coarseTimer.get(), m_panTimer.get() }) {
        if (timer)
            timer->stop();
    }
    m_coarse = true;
    return 0;
}

// Puts a text and, if given, a value on the console knob. The text is the label followed by the
// owner's title for the value when ownerTitle is set. A null value shows text alone, as the
// INSERTS label does. Returns 1 when there is no console strip or the value is not valid.
int32 MultiFunctionKnob::showTarget(FUnknown* owner, IValue* value, const char8* label, int32 showMode, int32 style,
    bool ownerTitle)
{
    std::string text;
    if (owner && value && ownerTitle) {
        OPtr<IMixerObject> object = adoptRef(queryInterfaceOf<IMixerObject>(owner));
        const char8* title = object ? object->getValueNameOfId(value->getTag()) : nullptr;
        if (title)
            text = title;
    }
    if (label)
        text = std::string(label) + text;
    int32 result = 1;
    IConsoleStrip* strip = consoleStrip();
    if (strip && (!value || isValidValue(value)))
        result = strip->setKnobDisplay(m_knobRow, value, text.c_str(), showMode, style);
    const int32 index = knobIndex();
    // The label is stored even if the strip could not display it, so the shared state follows the
    // binding and not the console's answer.
    if (index >= 0)
        m_unitState->knobLabel[size_t(index)].assign(text.c_str());
    return result;
}

// Returns 1 without touching the current target if the owner, the name or the value is missing.
int32 MultiFunctionKnob::bindByName(IMixerObject* owner, const char8* name, const char8* label, int32 showMode,
    int32 style)
{
    IValue* value = owner && name ? owner->findValue(name) : nullptr;
    if (!value)
        return 1;
    takeTarget(value);
    return showTarget(nullptr, value, label, showMode, style, false);
}

// The index is a value ID passed to findValueById, not a position: the compressor's ratio comes in
// as 4210.
int32 MultiFunctionKnob::bindByIndex(IMixerObject* owner, int32 index, const char8* label)
{
    IValue* value = owner ? owner->findValueById(index) : nullptr;
    if (!value)
        return 1;
    takeTarget(value);
    return showTarget(nullptr, value, label, 0, 0, false);
}

void MultiFunctionKnob::takeTarget(IValue* value)
{
    // The old target is given up before the member is overwritten, because afterwards nothing here
    // would refer to it any more. The new one is watched last, once the validity flag already
    // matches it.
    drop(m_target);
    m_target = value;
    m_targetValid = isValidValue(value);
    watch(value);
}

} // namespace JLU
