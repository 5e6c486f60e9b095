// The multi-function knob's quick controls and plug-in parameters (knob functions 0 and 11),
// and the panners it reaches through their remote-control maps.

#include "extension/faderunit/knobs/MultiFunctionKnob.h"

#include "extension/faderunit/knobs/MultiFunctionKnobShared.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/base/StripValueReads.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/model/MixerChildLookup.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IParameterFocus.h"
#include "base/modules/trackmixer/IQuickControls.h"
#include "base/modules/trackmixer/IRemoteMapping.h"
#include "base/runtime/valueobjects/IExtendedValue.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/application/timers/UTimer.h"

#include <string>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace JLU {

namespace {

// Binds a knob to a plug-in parameter, a quick control or a mapped panner parameter and puts it on
// the strip's display. The two refresh methods run a bind method and hand its result to
// refreshFunction, which takes 1 as nothing new to draw. The plug-in and quick control binds
// compare what they find with m_heldTarget and pass a change to showFollowedTarget, which moves
// the edit state and the display to the new value. The open insert and its plug-in are kept in the
// strip map, so closeOpenPlugin has to clear them there when the editor closes.
constexpr int32 kPluginActive = 16;
constexpr int32 kPluginIdle = 39;
constexpr int32 kQuickControlActive = 12;
constexpr int32 kQuickControlIdle = 35;
// A focused value whose owner is no plug-in stands for the plug-in's parameter this far on.
constexpr int32 kFocusTagOffset = 4201;
constexpr int32 kMapNameSize = 128;

constexpr int32 kRemoteLayerKinds[3] = { 0, 3, 3 };
constexpr RemoteMappingLayout kRemoteLayout { 4, 8, 3, kRemoteLayerKinds, 1 };

// The plug-in controller (the object answering its parameters by tag) that value belongs
// to, or null; with a reference.
OPtr<IMixerObject> controllerOf(IValue* value)
{
    // Two steps lead to the controller: the value has to answer as an extended value, and that
    // value's owner has to answer as a mixer object. A failure at either step gives null, which
    // bindPluginParameter reads as a focused value with no plug-in behind it.
    OPtr<IExtendedValue> extended = value ? adoptRef(queryInterfaceOf<IExtendedValue>(value)) : nullptr;
    FUnknown* owner = extended ? extended->getOwner() : nullptr;
    return owner ? adoptRef(queryInterfaceOf<IMixerObject>(owner)) : nullptr;
}

// The parameter of entry slot, layer 0, of the map, and its name; null when empty.
IValue* mapEntry(IRemoteMapping& map, int32 slot, String& name)
{
    // Zeroed, so a mapping that writes no text leaves an empty name.
    char16 text[kMapNameSize] {};
    int32 ignored = 0;
    FUnknown* entry = map.getAssignment(slot, 0, &ignored, text, kMapNameSize);
    // The caller's name is replaced even when the entry is empty. A locked knob whose entry was
    // cleared therefore differs from its held target and name, and gets redrawn as empty.
    name.assign(text);
    OPtr<IValue> value = entry ? adoptRef(queryInterfaceOf<IValue>(entry)) : nullptr;
    return value.get();
}

bool sameText(const String& left, const String& right)
{
    return left.compare(right) == 0;
}

} // namespace

// Searches depth first below object; object itself does not count as its own descendant. A null on
// either side gives false, which also ends the recursion at an empty child.
bool isDescendantOf(IMixerObject* object, FUnknown* candidate)
{
    if (!object || !candidate)
        return false;
    for (int32 index = 0; index < object->countChildren(); ++index) {
        IMixerObject* child = object->getChild(index);
        if (isOneObject(child, candidate) || isDescendantOf(child, candidate))
            return true;
    }
    return false;
}

// Depends on two things openInsertEditor sets: the channel kept in openInsertList and the slot
// number in insertSlotValue. Null when either is missing or the channel has no "Inserts" child.
IMixerObject* MultiFunctionKnob::insertSlotObject() const
{
    IMixerObject* inserts = findChildByName(m_stripMap->openInsertList.get(), "Inserts");
    IValue* slot = insertSlotValue();
    return inserts && slot ? inserts->getChild(slot->getValue()) : nullptr;
}

const RemoteMappingLayout& MultiFunctionKnob::remoteLayout()
{
    return kRemoteLayout;
}

// The plug-in is the first child of its insert slot, so slot and plug-in are two different
// objects; an empty slot gives null.
IMixerObject* MultiFunctionKnob::openInsertPlugin() const
{
    IMixerObject* slot = insertSlotObject();
    return slot ? slot->getChild(0) : nullptr;
}

// The lock bits are spread over four masks, one for each knob row in each half of the unit, with
// one bit per strip of the half. The upper row of the right half reads buttonMask2, for example,
// and the lower row of the left half buttonMask1. A missing mask counts as unlocked.
bool MultiFunctionKnob::isParameterLocked() const
{
    const bool right = m_stripIndex >= kHalfStrips;
    const UnitValues::Role role = m_knobRow == 0 ? (right ? UnitValues::buttonMask2 : UnitValues::buttonMask0)
                                                 : (right ? UnitValues::buttonMask3 : UnitValues::buttonMask1);
    IValue* mask = ownValue(role);
    return mask && (mask->getValue() & (1 << stripInHalf(m_stripIndex))) != 0;
}

int32 MultiFunctionKnob::showFollowedTarget(IValue* candidate, const char8* name)
{
    // While the knob is touched, the edit has to end on the old value before it is dropped and
    // begin on the new one below. Otherwise the old parameter would stay in its editing state
    // after the knob has left it.
    if (m_touched && m_target && m_target->isEditing())
        m_target->edit(false);
    drop(m_target);
    m_target = candidate;
    clearConsoleKnob();
    OPtr<IMixerObject> controller;
    if (m_target) {
        if (m_touched && !m_target->isEditing())
            m_target->edit(true);
        controller = controllerOf(m_target.get());
    }
    int32 result = showTarget(controller.get(), m_target.get(), name, 0, 0, !name);
    // When the value itself could not be shown, the parameter's name is shown alone, with neither
    // controller nor value. The result returned is then the one of this second attempt.
    if (result != 0 && controller && m_target)
        result = showTarget(nullptr, nullptr, controller->getValueNameOfId(m_target->getTag()), 0, 0, true);
    return result;
}

int32 MultiFunctionKnob::bindPluginFunction()
{
    return bindPluginParameter(openInsertPlugin(), pluginParameterIndex());
}

int32 MultiFunctionKnob::bindPluginParameter(IMixerObject* plugin, int32 index)
{
    // Stays 1 unless the target or its name changes, so refreshFunction leaves the colours and the
    // LED alone on a pass that finds nothing new.
    int32 result = 1;
    IRemoteMapping* map = m_pluginRemoteService && plugin
        ? m_pluginRemoteService->openMapping(plugin, kRemoteClient, &kRemoteLayout)
        : nullptr;
    if (map) {
        // Starts from what the knob already holds, so a branch that finds no parameter ends in the
        // comparison below as unchanged.
        IPtr<IValue> candidate = m_heldTarget;
        String name(m_heldName);
        // A locked knob takes its parameter from its entry in the remote map; an unlocked one
        // follows the parameter that has the host's focus.
        if (isParameterLocked())
            candidate = mapEntry(*map, index, name);
        else if (OPtr<IParameterFocus> focus = lookupHostService<IParameterFocus>(hostContext())) {
            IValue* focused = focus->currentValue();
            int32 tag = focused ? focused->getTag() : 0;
            // With a focused tag of 7 whose owner is no plug-in, the plug-in is asked for
            // parameter 7 + 4201 = 4208.
            if (focused && !controllerOf(focused))
                tag += kFocusTagOffset;
            IValue* parameter = focused ? plugin->findValueById(tag) : nullptr;
            // A parameter with the same tag as the current target is skipped, so touching it again
            // does not rebind the knob.
            if (parameter && !(m_target && m_target->getTag() == tag)) {
                candidate = parameter;
                name.assign(plugin->getValueNameOfId(tag));
            }
        }
        // The name is compared as well, so a map entry that keeps its parameter but gets another
        // name is still redrawn.
        if (candidate != m_heldTarget || !sameText(name, m_heldName)) {
            m_heldTarget = candidate;
            m_heldName = name;
            result = showFollowedTarget(candidate.get(), m_heldName.narrowText());
        }
    }
    // Started on each pass, whether or not a map was found or anything changed; the binding below
    // is set under the same terms.
    if (m_refreshTimer)
        m_refreshTimer->start();
    setBinding({ kPluginActive, kPluginIdle, true, false, false, m_mode });
    return result;
}

// Expects the result of a bind method that has just run, since it records and colours whatever
// m_target now holds. Results other than 1, failures to display included, go through all the
// steps.
void MultiFunctionKnob::refreshFunction(int32 result)
{
    if (result == 1)
        return;
    const int32 index = knobIndex();
    // knobIndex can be negative, and as a size_t that would become a huge index into lastTarget.
    if (index >= 0)
        m_unitState->lastTarget[size_t(index)] = m_target;
    // When the flipped row is the one this knob sits in, the parameter group has to hear that the
    // knob's target has changed.
    const int32 editRow = integerOfValue(editRowValue());
    if ((editRow == UnitValues::kFlipUpperRow && m_knobRow == 0)
        || (editRow == UnitValues::kFlipLowerRow && m_knobRow == 1))
        postToGroup(m_unitValues->group(UnitValues::parameterGroup), kChangeParameterMessage);
    if (isValidValue(m_target))
        setConsoleColour(integerOfValue(touchValue()) != 0 ? m_activeColour : m_idleColour);
    sendLed();
}

void MultiFunctionKnob::refreshPluginFunction()
{
    refreshFunction(bindPluginFunction());
}

void MultiFunctionKnob::refreshQuickControlFunction()
{
    refreshFunction(bindQuickControlFunction());
}

int32 MultiFunctionKnob::onPluginRemoved(FUnknown* plugin)
{
    OPtr<IMixerObject> removed = plugin ? adoptRef(queryInterfaceOf<IMixerObject>(plugin)) : nullptr;
    if (m_pluginRemoteService && removed) {
        // The map is emptied while it can still be opened for the removed plug-in. The close that
        // follows names the client alone and not this plug-in.
        if (IRemoteMapping* map = m_pluginRemoteService->openMapping(removed.get(), kRemoteClient, &kRemoteLayout))
            map->reset(0);
        m_pluginRemoteService->closeMappings(kRemoteClient);
    }
    if (isOneObject(insertSlotObject(), plugin))
        backToInsertSlots();
    return 1;
}

// Switches the knob function back to the insert slots, telling its listeners, and then closes the
// editor. Without a function value the editor is closed all the same.
void MultiFunctionKnob::backToInsertSlots()
{
    if (IValue* function = functionValue())
        function->setValueNotify(UnitValues::kInsertsSection, true);
    closeOpenPlugin();
}

// openPlugin marks whether an editor is open, so a repeated call returns at once. Both strip map
// entries are cleared before closeEditor, and code that runs during the close already finds no
// open plug-in.
void MultiFunctionKnob::closeOpenPlugin()
{
    if (!m_consoleDevice || !m_stripMap->openPlugin)
        return;
    m_stripMap->openInsertList = nullptr;
    m_stripMap->openPlugin = nullptr;
    m_consoleDevice->closeEditor();
}

// The target is a string value made for this purpose, not a parameter. bindQuickControlFunction
// has to set m_qcSlot first; slot 0 is shown as "SLOT 1".
int32 MultiFunctionKnob::bindQuickControlSlotSelector()
{
    setBinding({ kFoldbackSlotActive, kFoldbackSlotIdle, false, true, true, kQuickControlSlot });
    IPtr<IValue> selector = createHostStringValue(hostContext());
    takeTarget(selector.get());
    String label;
    label.printf("%s %d", "SLOT", m_qcSlot + 1);
    return showTarget(nullptr, m_target.get(), label.narrowText(), kSelectorShowMode, 0, false);
}

int32 MultiFunctionKnob::bindQuickControl(IMixerObject* channel, int32 n)
{
    IMixerObject* part = findChildByName(channel, "Quick Controls");
    m_quickControls = part ? adoptRef(queryInterfaceOf<IQuickControls>(part)) : nullptr;
    int32 result = 1;
    if (m_quickControls) {
        IValue* value = m_quickControls->getQuickControl(n);
        IPtr<IValue> candidate;
        bool changed = false;
        const int32 index = knobIndex();
        // The cases are tried in order. A newly assigned quick control wins, then a locked knob
        // stays with its assigned value, and only then may the focused parameter take over, and
        // that only while focusChannelA is set.
        if (value != m_heldTarget.get()) {
            m_heldTarget = value;
            candidate = value;
            changed = true;
        } else if (value && index >= 0 && m_unitState->qcLocked[size_t(index)]) {
            candidate = value;
            changed = true;
        } else if (OPtr<IParameterFocus> focus = lookupHostService<IParameterFocus>(hostContext());
                   focus && m_stripMap->focusChannelA) {
            IValue* focused = focus->currentValue();
            OPtr<IExtendedValue> extended = focused ? adoptRef(queryInterfaceOf<IExtendedValue>(focused)) : nullptr;
            OPtr<IExtendedValue> current = m_target ? adoptRef(queryInterfaceOf<IExtendedValue>(m_target.get())) : nullptr;
            // Parameters are compared by owner and tag, because two different value objects can
            // stand for the same parameter.
            const bool sameParameter = current && extended && current->getOwner() == extended->getOwner()
                && m_target->getTag() == focused->getTag();
            // A focused value is followed only if it has an owner and can be remote controlled.
            if (extended && extended->getOwner() && extended->hasCapability(IExtendedValue::kRemoteControl)
                && !sameParameter) {
                candidate = focused;
                changed = true;
            }
        }
        // A locked knob arrives here on each pass, so this keeps it from being redrawn needlessly.
        // Validity is compared too: a value that turns invalid while staying the same object still
        // gets redrawn.
        if (changed && (candidate != m_target || isValidValue(candidate) != m_qcTargetValid)) {
            m_qcTargetValid = isValidValue(candidate);
            const bool wasTouched = m_touched;
            result = showFollowedTarget(candidate.get(), nullptr);
            // The touch carries over to the new target; with no target left it is cleared, as
            // there is nothing to edit.
            m_touched = wasTouched && m_target;
            watch(m_target.get());
        }
    }
    if (m_refreshTimer)
        m_refreshTimer->start();
    setBinding({ kQuickControlActive, kQuickControlIdle, true, false, false, m_mode });
    return result;
}

// Picks channel and quick control number for the current view. With focusChannelB both halves
// serve the focused channel; with focusChannelA only the right half does, its first strip giving
// number 0; otherwise each strip serves its own channel with the shared slot number. The upper row
// then shows the slot, the lower row the quick control.
int32 MultiFunctionKnob::bindQuickControlFunction()
{
    IMixerObject* channel = nullptr;
    int32 n = 0;
    if (m_stripMap->focusChannelB) {
        channel = focusChannel();
        n = stripInHalf(m_stripIndex);
    } else if (m_stripMap->focusChannelA) {
        if (m_stripIndex < kHalfStrips)
            return 1;
        channel = m_stripMap->focusChannelA.get();
        n = m_stripIndex - kHalfStrips;
    } else {
        IValue* slot = slotValue();
        if (!slot)
            return 1;
        channel = m_stripChannel.get();
        n = slot->getValue();
    }
    if (!channel)
        return 1;
    // Stored before either row is bound, since the slot label here and the one in
    // showSelectorLabel read it.
    m_qcSlot = n;
    return m_knobRow == 0 ? bindQuickControlSlotSelector() : bindQuickControl(channel, n);
}

int32 MultiFunctionKnob::bindMappedPannerParameter(IMixerObject* panner, int32 n)
{
    // These are the default colours; the title check below may replace them, which is why the LED
    // is set only after it.
    setColours(kPannerActive, kPannerIdle);
    IRemoteMapping* map = m_pluginRemoteService && panner
        ? m_pluginRemoteService->openMapping(panner, kRemoteClient, &kRemoteLayout)
        : nullptr;
    if (!map)
        return 1;
    String name;
    IValue* entry = mapEntry(*map, n, name);
    int32 result = 1;
    if (entry) {
        takeTarget(entry);
        if (m_touched && !entry->isEditing())
            entry->edit(true);
        OPtr<IMixerObject> controller = controllerOf(entry);
        // The panner's own parameter name decides colour and direction, while the display shows
        // the name from the map. Renaming an entry in the map therefore does not change how the
        // knob behaves.
        const char8* parameterName = panner->getValueNameOfId(entry->getTag());
        // A string object makes the comparisons below go by content, and a missing name becomes an
        // empty title that matches none of them.
        const std::string title = parameterName ? parameterName : "";
        if (title == "Pan left-right")
            setColours(kPanLeftRightActive, kPanLeftRightIdle);
        else if (title == "Pan front-rear" || title == "Y Pos. Right" || title == "Y Pos. Left")
            m_mode = kReversed;
        result = showTarget(controller.get(), entry, name.narrowText(), 0, 0, false);
    }
    setLedColour(m_activeColour);
    m_stepEnabled = true;
    m_selectsType = false;
    return result;
}

} // namespace JLU
