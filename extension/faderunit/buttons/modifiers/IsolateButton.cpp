/*
 * Moves a fader unit in or out of the linked group in a fixed order. The focus is cleared first,
 * while the old link state can still be read; then the linked flag changes, and only afterwards do
 * the link group and LinkedUnits learn of it. Receivers that choose between shared and own values
 * by that flag thus see the new state.
 */
#include "extension/faderunit/buttons/modifiers/IsolateButton.h"

#include "extension/faderunit/buttons/modifiers/ModifierArea.h"

#include "extension/faderunit/core/LinkedUnits.h"
#include "extension/faderunit/core/SharedState.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/faderunit/core/UnitValues.h"

#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/system/Assert.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;

namespace JLU {

IsolateButton::IsolateButton(IHostServiceDirectory* hostContext, IControlDevice* device, UnitValues* unitValues,
    IConsoleDevice* consoleDevice, StripMap* stripMap, UnitState* unitState)
    : KIV_Button(hostContext, device, kElement, ModifierArea::kAreaId, 255, 0, 0, nullptr, nullptr)
    , m_unitValues(unitValues)
    , m_consoleDevice(consoleDevice)
    , m_stripMap(stripMap)
    , m_unitState(unitState)
{
    QM_ASSERT(unitValues && stripMap && unitState, "the isolate button needs its unit's values, strip map and state");
}

// function is the knob function the unit is about to use, not the one it is leaving. It may be
// null, in which case only the strip map and the editor are dealt with.
void IsolateButton::leaveFocus(IValue* function)
{
    // Written without notification, so watchers of the knob function, such as the flip buttons, do
    // not react to this step.
    if (function && function->getValue() == UnitValues::kPluginSection)
        function->setValueNotify(UnitValues::kInsertsSection, false);
    m_stripMap->focusChannelA = nullptr;
    m_stripMap->focusChannelB = nullptr;
    m_stripMap->openInsertList = nullptr;
    m_stripMap->openPlugin = nullptr;
    if (m_consoleDevice) {
        m_consoleDevice->closeEditor();
        m_consoleDevice->closeEditor();
    }
}

void IsolateButton::input(int32 value, uint8)
{
    SharedState& state = SharedState::instance();
    const int32 unit = m_unitState->unitIndex;
    const bool linked = state.isLinked(unit);
    // Runs only on a real change: linking prepares the shared knob function, isolating the unit's
    // own. A repeated 1 on a linked unit keeps its focus, yet the messages and the link update
    // below still go out.
    if (value && !linked)
        leaveFocus(SharedValues::getInstance().value(UnitValues::paneSection2));
    else if (!value && linked)
        leaveFocus(m_unitValues->value(UnitValues::paneSection2));
    FMessenger* messenger = FMessenger::instance();
    // Posted rather than sent, so it is queued; the link message below is sent directly.
    if (messenger)
        messenger->postToGroup(m_unitValues->group(UnitValues::paneGroup), new FMessage("UpdateEP"));
    // The index is checked before it is used on the array, so a unit without a valid index changes
    // no flag.
    if (SharedState::isUnitIndex(unit))
        state.linked[size_t(unit)] = value ? 1 : 0;
    // This message lives on the stack, so it may only be sent directly, never posted to the queue.
    FMessage link("LinkMessage");
    // The two directions mirror each other: when linking, the group hears the message before the
    // links are updated; when isolating, the links are updated first. The update takes place even
    // without a messenger.
    if (value) {
        if (messenger)
            messenger->sendToGroup(m_unitValues->group(UnitValues::linkGroup), &link);
        LinkedUnits::updateLinks(unit);
        return;
    }
    LinkedUnits::updateLinks(unit);
    if (messenger)
        messenger->sendToGroup(m_unitValues->group(UnitValues::linkGroup), &link);
}

} // namespace JLU
