/*
 * Takes snapshots of the mixer's or control room's buses and finds which of them changed.
 * collectBuses walks the children of a container's "Channels" node and makes one entry per
 * accepted channel, filled by fillBusDeviceInfo; changedBuses then compares a fresh list with one
 * kept from before.
 */
#include "extension/iounit/BusDeviceInfo.h"

#include "extension/iounit/ChannelPorts.h"
#include "extension/model/CR_Device.h"
#include "extension/model/MixerChildLookup.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IRoutingList.h"

#include <algorithm>
#include <cstring>
#include <string_view>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace RUX {

namespace {

constexpr const char8* kControlRoomBusIdentifiers[] = { "SpeakerOutChannel", "HeadphoneChannel", "StudioChannel" };
constexpr const char8* kMixerBusIdentifier = "OutputChannel";
constexpr const char8* kControlRoomChannelText = "ControlRoomChannel";

bool isBusOfKind(BusKind kind, IMixerObject* channel)
{
    const std::string_view identifier = channel->getIdentifier();
    if (kind == BusKind::kMixer)
        return identifier == kMixerBusIdentifier;
    return std::any_of(std::begin(kControlRoomBusIdentifiers), std::end(kControlRoomBusIdentifiers),
        [&](const char8* accepted) { return identifier == accepted; });
}

void appendBus(BusDeviceList& list, IMixerObject* channel, IHostServiceDirectory* hostContext)
{
    auto info = std::make_unique<BusDeviceInfo>();
    fillBusDeviceInfo(channel, *info, hostContext);
    list.push_back(std::move(info));
}

// The name and the port count are left out, so a change in just these does not make a bus count as
// changed.
bool sameBus(const BusDeviceInfo& fresh, const BusDeviceInfo& kept)
{
    return fresh.channel == kept.channel && std::u16string_view(fresh.title) == std::u16string_view(kept.title)
        && fresh.arrangement.compare(kept.arrangement) == 0;
}

} // namespace

BusDeviceList collectBuses(BusKind kind, const CR_Device& access, IHostServiceDirectory* hostContext)
{
    BusDeviceList list;
    IMixerObject* container = kind == BusKind::kControlRoom ? access.controlRoom() : access.mixerObject();
    IMixerObject* channels = JLU::findChildByName(container, "Channels");
    // A missing "Channels" child ends the loop before the first call on it.
    for (int32 index = 0; channels && index < channels->countChildren(); ++index) {
        IMixerObject* channel = channels->getChild(index);
        if (channel && isBusOfKind(kind, channel))
            appendBus(list, channel, hostContext);
    }
    // The mixer object itself joins as the last entry. It does not go through isBusOfKind, as it
    // is added on account of the ControlRoomChannel found in the container.
    if (kind == BusKind::kControlRoom && access.mixerObject() && findMixerChannel(container, kControlRoomChannelText))
        appendBus(list, access.mixerObject(), hostContext);
    return list;
}

void fillBusDeviceInfo(IMixerObject* channel, BusDeviceInfo& info, IHostServiceDirectory* hostContext)
{
    // Without a routing list info stays as it was, yet appendBus still puts the entry in the list.
    if (!channel || !lookupHostService<IRoutingList>(hostContext))
        return;
    info.channel = channel;
    outputArrangementName(hostContext, channel, info.arrangement);
    info.name.assign(channel->getObjectName());
    const std::u16string_view title(channel->getTitle());
    // One place is kept for the closing zero, so a title of kTitleCapacity units loses its last
    // one.
    const size_t kept = std::min<size_t>(title.size(), BusDeviceInfo::kTitleCapacity - 1);
    std::copy_n(title.data(), kept, info.title);
    info.title[kept] = 0;
    if (const OPtr<IRoutingList> ports = channelPorts(channel))
        info.portCount = ports->countEntries();
}

void changedBuses(const BusDeviceList& fresh, const BusDeviceList& kept, ChannelList& list)
{
    std::vector<IMixerObject*> changed;
    for (const std::unique_ptr<BusDeviceInfo>& entry : fresh) {
        // The search starts from the fresh entries: a bus that has gone is not reported, while one
        // with a new title or arrangement is.
        const bool partnered = std::any_of(kept.begin(), kept.end(),
            [&](const std::unique_ptr<BusDeviceInfo>& old) { return sameBus(*entry, *old); });
        if (!partnered)
            changed.push_back(entry->channel);
    }
    // std::unique drops neighbours only, so equal pointers must be sorted together first.
    // std::less gives a total order even for pointers to unrelated objects, which < does not
    // promise.
    std::sort(changed.begin(), changed.end(), std::less<IMixerObject*>());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    list.removeAll();
    for (IMixerObject* channel : changed)
        list.add(channel);
}

} // namespace RUX
