/*
 * Keeps one colour bar per strip in a map keyed by area id and passes channels on to them; before
 * build the map is empty, so setSlotChannel refuses each slot and sendColours does nothing.
 */
#include "extension/faderunit/faders/ChColorBarManager.h"

#include "extension/faderunit/faders/ChColorBar.h"

#include "base/core/object/OPtr.h"
#include "base/modules/trackmixer/IMixerObject.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace JLU {

ChColorBarManager::ChColorBarManager() = default;

ChColorBarManager::~ChColorBarManager()
{
    // The map is sorted by key, so this releases area 10 first and 25 last.
    for (auto& entry : m_bars)
        entry.second = nullptr;
}

tresult ChColorBarManager::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<TrackMixer::IChannelSlotTarget>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void ChColorBarManager::build(IHostServiceDirectory* hostContext, KIV_Device* device)
{
    for (int32 strip = 0; strip < kSlotCount; ++strip) {
        const uint8 areaId = stripAreaId(strip);
        // A second build makes no new bars, and those there keep their channels.
        if (!m_bars.contains(areaId))
            m_bars[areaId] = adoptRef(new ChColorBar(hostContext, device, areaId)).get();
    }
}

void ChColorBarManager::sendColours()
{
    for (const auto& entry : m_bars)
        entry.second->sendColour();
}

ChColorBar* ChColorBarManager::bar(int32 strip) const
{
    // A strip outside 0 to 15 gives area id 0, which has no entry, so the result is null.
    const auto found = m_bars.find(stripAreaId(strip));
    return found == m_bars.end() ? nullptr : found->second.get();
}

tresult ChColorBarManager::setSlotChannel(int32 slot, IMixerObject* channel, int32)
{
    ChColorBar* stripBar = bar(slot);
    if (!stripBar)
        return kInvalidArgument;
    stripBar->setChannel(channel);
    // Sent after setChannel, which has by then looked for the new track; a null channel sends
    // zeros.
    stripBar->sendColour();
    return kResultOk;
}

tresult ChColorBarManager::clearSlots()
{
    return kResultOk;
}

} // namespace JLU
