/*
 * Works as a two-press toggle around the "ShowAll" agent. The first press records which channels
 * are hidden and which agent is current, then shows everything; the second hides the recorded
 * channels again and puts the agent back. The hidden record and the current agent live in the
 * unit's StripMap records, while m_active and m_savedAgent belong to the button. A refresh between
 * the presses ends the toggle, so the next press counts as a first one.
 */
#include "extension/faderunit/buttons/channelview/CVShowAllButton.h"

#include "extension/faderunit/core/ChannelViewRecords.h"
#include "extension/faderunit/core/StripMap.h"

#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/system/Assert.h"

#include <vector>

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IMixerObject;

namespace JLU {

CVShowAllButton::CVShowAllButton(IHostServiceDirectory* hostContext, IControlDevice* device, UnitValues* unitValues,
    IConsoleDevice* consoleDevice, StripMap* stripMap)
    : KIV_Button(hostContext, device, kElement, 4, 0, 255, 0, nullptr, nullptr)
    , m_unitValues(unitValues)
    , m_consoleDevice(consoleDevice)
    , m_stripMap(stripMap)
{
    QM_ASSERT(unitValues && stripMap, "the show-all button needs its unit's records");
}

CVShowAllButton::~CVShowAllButton()
{
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(static_cast<CmObject*>(this));
    setLedState(kLedOff, 0);
}

void CVShowAllButton::input(int32 value, uint8)
{
    if (!value || isModal())
        return;
    String& current = ChannelViewRecords::currentAgent(*m_stripMap);
    if (m_active) {
        // Copied first because refresh empties both m_savedAgent and the current agent; current is
        // a reference into the records, so the last assignment restores it there.
        const String kept = m_savedAgent;
        restoreHidden();
        refresh();
        current = kept;
        return;
    }
    const String kept = current;
    // The record has to be taken before "ShowAll" runs, since afterwards the hidden channels can
    // no longer be told from the others.
    const bool hidden = hasHiddenChannels(true);
    if (m_consoleDevice)
        m_consoleDevice->runAgent("ShowAll");
    // With nothing hidden there is nothing to bring back, so the next press runs "ShowAll" again.
    m_active = hidden;
    m_savedAgent = kept;
}

bool CVShowAllButton::hasHiddenChannels(bool record)
{
    const OPtr<IMixerObject> mixer = ChannelViewRecords::mixer(hostContext());
    // Returning before the clear keeps the earlier record when the mixer is not available.
    if (!mixer)
        return false;
    std::vector<uint32>& hidden = ChannelViewRecords::hiddenRecord(*m_stripMap);
    if (record)
        hidden.clear();
    bool any = false;
    for (int32 index = 0; index < mixer->countChildren(); ++index) {
        const bool isHidden = ChannelViewRecords::isHidden(m_consoleDevice, mixer->getChild(index));
        any = any || isHidden;
        // One entry per mixer index: with only the second of three channels hidden the record is
        // 0, 1, 0.
        if (record)
            hidden.push_back(isHidden ? 1 : 0);
    }
    return any;
}

void CVShowAllButton::restoreHidden()
{
    const OPtr<IMixerObject> mixer = ChannelViewRecords::mixer(hostContext());
    if (!mixer)
        return;
    // "HideSelected" works on the selection, so the present one is noted here, replaced by the
    // hidden record for the agent's run and then put back.
    std::vector<uint32> selection;
    for (int32 index = 0; index < mixer->countChildren(); ++index) {
        IMixerObject* channel = mixer->getChild(index);
        if (IValue* selected = channel ? channel->findValue("selected") : nullptr)
            selection.push_back(selected->getValue() != 0 ? 1 : 0);
    }
    ChannelViewRecords::selectRecorded(hostContext(), ChannelViewRecords::hiddenRecord(*m_stripMap), true);
    if (m_consoleDevice)
        m_consoleDevice->runAgent("HideSelected");
    ChannelViewRecords::selectRecorded(hostContext(), selection, true);
}

void CVShowAllButton::refresh()
{
    m_active = false;
    m_savedAgent = String();
    ChannelViewRecords::currentAgent(*m_stripMap) = String();
}

void CVShowAllButton::showLed()
{
    // Passing false leaves the record alone, which a second press may still need.
    setLedState(hasHiddenChannels(false) ? kLedDim : kLedOn, 0);
}

} // namespace JLU
