// The multi-function button's lock switches: the lock of the quick control of button 16's
// knob (knob function 0) and of the plug-in parameter of button 13's and 16's knob (11).

#include "extension/faderunit/buttons/strip/CSMFButton.h"

#include "extension/faderunit/core/ModeValue.h"
#include "extension/faderunit/knobs/MultiFunctionKnob.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/model/MixerChildLookup.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IParameterFocus.h"
#include "base/modules/trackmixer/IQuickControls.h"
#include "base/modules/trackmixer/IRemoteMapping.h"
#include "base/runtime/valueobjects/IExtendedValue.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/application/timers/UTimer.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace JLU {

namespace {

constexpr int32 kLockHalf = 8;
constexpr int32 kLockPageSize = 32;
// A focused value whose owner is no plug-in stands for the plug-in's parameter this far on.
constexpr int32 kLockFocusTagOffset = 4201;
constexpr int32 kLockConsoleMode = 8;
constexpr const char8* kLockClient = "VORDA";
constexpr const char8* kLockText = "Lock/Unlock";
constexpr int32 kLockNameSize = 128;

} // namespace

// No bound switch turns the LED off whatever the argument says, a locked parameter lights it and
// an unlocked one dims it. Call this after m_switchValue is settled. The LED is written only when
// its state changes.
void CSMFButton::showLockState(bool locked)
{
    const int32 state = !m_switchValue ? kLedOff : (locked ? kLedOn : kLedDim);
    if (state != ledState())
        setLedState(state, 0);
}

// ---- function 0 ----

int32 CSMFButton::bindQuickControlLock(IMixerObject* channel, int32 n)
{
    // The lock flag lives in the shared unit state, one per knob. A result of 1 means nothing was
    // bound, and the caller stores the switch back into the flag only on 0.
    const size_t lock = size_t(UnitState::knobIndex(m_stripIndex, m_firstKnob ? 0 : 1));
    bool locked = m_unitState->qcLocked[lock];
    IMixerObject* part = findChildByName(channel, "Quick Controls");
    m_quickControls = part ? adoptRef(queryInterfaceOf<IQuickControls>(part)) : nullptr;
    int32 result = 1;
    if (m_quickControls) {
        IValue* value = m_quickControls->getQuickControl(n);
        bool show = false;
        // An unchanged parameter gets a proxy only while it is unlocked, focusChannelA is set, the
        // focused value offers remote control and no switch is bound yet. Otherwise this pass just
        // refreshes the LED.
        if (value == m_heldParameter.get()) {
            OPtr<IParameterFocus> focus = lookupHostService<IParameterFocus>(hostContext());
            IValue* focused = focus ? focus->currentValue() : nullptr;
            OPtr<IExtendedValue> extended = focused ? adoptRef(queryInterfaceOf<IExtendedValue>(focused)) : nullptr;
            show = !locked && m_stripMap->focusChannelA && extended && extended->hasCapability(IExtendedValue::kRemoteControl)
                && !m_switchValue;
            if (show)
                bindProxy();
        } else {
            // A newly assigned parameter starts out locked, whatever the stored flag said. The old
            // switch is unwatched first, because the button gives up its reference to it on the
            // next line. A null value leaves no switch, so the LED goes off and the result stays
            // 1.
            m_heldParameter = value;
            unwatchSwitch();
            m_switchValue = value ? makeModeValue(hostContext(), { true, 1, 0 }) : nullptr;
            locked = value != nullptr;
            show = true;
        }
        if (show && m_switchValue) {
            m_switchValue->setValueNotify(locked ? 1 : 0, true);
            watchSwitch();
            if (!locked)
                m_unitState->qcLocked[lock] = false;
            result = showOnConsole(nullptr, m_switchValue.get(), kLockText, kGreen, kLockConsoleMode);
            m_pressAction = kQuickControlLock;
        }
        showLockState(locked);
    }
    if (m_refreshTimer)
        m_refreshTimer->start();
    return result;
}

// The control index is the strip's place in its half, or the strip less 8 with one channel, so
// strip 11 drives control 3. Copying the switch to the shared flag afterwards is what stores a new
// parameter's lock, as bindQuickControlLock itself only clears that flag.
int32 CSMFButton::bindQuickControlFunction()
{
    if (ledId() != kLowerRight)
        return 1;
    int32 n = 0;
    switch (layout()) {
    case kStripChannels:
        return 1;
    case kTwoChannels:
        n = indexInHalf();
        break;
    case kOneChannel:
        if (m_stripIndex < kLockHalf)
            return 1;
        n = m_stripIndex - kLockHalf;
        break;
    }
    const int32 result = bindQuickControlLock(layoutChannel(), n);
    if (result == 0 && m_switchValue) {
        const size_t lock = size_t(UnitState::knobIndex(m_stripIndex, 1));
        m_unitState->qcLocked[lock] = m_switchValue->getValue() != 0;
        m_switchValid = m_switchValue->isEnabled();
        setLed(m_switchValue->getValue() != 0);
    }
    return result;
}

// ---- function 11 ----

IMixerObject* CSMFButton::openInsertPlugin() const
{
    // List and slot are the pair that openInsertSlot stores, and the plug-in is child 0 of the
    // slot's entry. A missing link gives null, which bindPluginLock takes as nothing to bind.
    IMixerObject* inserts = findInsertsChild(m_stripMap->openInsertList.get());
    IValue* slot = ownValue(UnitValues::pluginSlot);
    IMixerObject* entry = inserts && slot ? inserts->getChild(slot->getValue()) : nullptr;
    return entry ? entry->getChild(0) : nullptr;
}

int32 CSMFButton::pluginParameterIndex() const
{
    IValue* page = selectorValue(UnitValues::panePage);
    // Page 2 with lock position 5 gives 2 * 32 + 5 = 69. Without a page value, page 0 is assumed.
    return kLockPageSize * (page ? page->getValue() : 0) + lockPosition();
}

// One mask holds eight locks, one bit for each place in a half: strip 11 tests bit 3, value 8.
// Without a mask the parameter counts as unlocked.
bool CSMFButton::isParameterLocked() const
{
    IValue* mask = buttonMask();
    return mask && (mask->getValue() & (1 << (m_stripIndex % kLockHalf))) != 0;
}

// Only this strip's bit changes. For strip 11 a mask of 1 becomes 9 on locking and 1 again on
// unlocking. The result is 1 either way, so it tells nothing about success.
int32 CSMFButton::setParameterLock(bool on)
{
    IValue* mask = buttonMask();
    if (!mask)
        return 1;
    const int32 bit = 1 << (m_stripIndex % kLockHalf);
    mask->setValueNotify(on ? (mask->getValue() | bit) : (mask->getValue() & ~bit), true);
    return 1;
}

int32 CSMFButton::bindPluginLock(IMixerObject* plugin, int32 index)
{
    bool locked = isParameterLocked();
    IRemoteMapping* map = m_pluginRemoteService && plugin
        ? m_pluginRemoteService->openMapping(plugin, kLockClient, &MultiFunctionKnob::remoteLayout())
        : nullptr;
    int32 result = 1;
    if (map) {
        int32 ignored = 0;
        char16 name[kLockNameSize] {};
        FUnknown* entry = map->getAssignment(index, 0, &ignored, name, kLockNameSize);
        bool show = false;
        if (entry == m_heldParameter.get()) {
            OPtr<IParameterFocus> focus = lookupHostService<IParameterFocus>(hostContext());
            IValue* focused = focus ? focus->currentValue() : nullptr;
            OPtr<IExtendedValue> extended = focused ? adoptRef(queryInterfaceOf<IExtendedValue>(focused)) : nullptr;
            // For an unchanged assignment, a switch is offered only if none is bound and the
            // focused value leads to a parameter of this plug-in. Unlike the quick control, this
            // may happen while locked, and the proxy then starts at 1.
            if (extended && !m_switchValue) {
                FUnknown* owner = extended->getOwner();
                OPtr<IMixerObject> controller = owner ? adoptRef(queryInterfaceOf<IMixerObject>(owner)) : nullptr;
                // A focused value with tag 10 is looked up as 10 if its owner is a mixer object,
                // and as 4211 otherwise.
                const int32 tag = focused->getTag() + (controller ? 0 : kLockFocusTagOffset);
                show = plugin->findValueById(tag) != nullptr;
                if (show)
                    bindProxy();
            }
        } else {
            m_heldParameter = entry;
            unwatchSwitch();
            m_switchValue = entry ? makeModeValue(hostContext(), { true, 1, 0 }) : nullptr;
            locked = entry != nullptr;
            show = true;
        }
        if (show) {
            if (m_switchValue) {
                m_switchValue->setValueNotify(locked ? 1 : 0, true);
                watchSwitch();
            }
            if (!locked)
                setParameterLock(false);
            result = showOnConsole(nullptr, m_switchValue.get(), kLockText, kGreen, kLockConsoleMode);
            m_pressAction = kPluginLock;
        }
        showLockState(locked);
    }
    if (m_refreshTimer)
        m_refreshTimer->start();
    return result;
}

// The mask bit follows the switch after a successful bind. A fresh assignment, whose switch starts
// at 1, is therefore stored as locked here, since bindPluginLock itself only clears the bit.
int32 CSMFButton::bindPluginFunction()
{
    if (m_firstButton)
        return 1;
    const int32 result = bindPluginLock(openInsertPlugin(), pluginParameterIndex());
    if (result == 0 && m_switchValue)
        setParameterLock(m_switchValue->getValue() != 0);
    return result;
}

} // namespace JLU
