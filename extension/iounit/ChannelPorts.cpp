/*
 * Tells mixer channels apart by the host's class name and reads their output ports into a routing
 * list. The mixer object has no port source of its own here: its ports come through the first
 * rack, while other channels are asked through their own IChannelRouting interface.
 */
#include "extension/iounit/ChannelPorts.h"

#include "extension/iounit/DirectMonitorInfo.h"
#include "extension/iounit/IoUnits.h"
#include "extension/iounit/ITQ16D_Device.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"

#include <cstring>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace RUX {

const char8* channelClassName(IMixerObject* channel)
{
    return channel ? channel->getIdentifier() : "";
}

bool isChannelClass(IMixerObject* channel, const char8* name)
{
    return channel && std::strcmp(channelClassName(channel), name) == 0;
}

bool isMixerChannel(IMixerObject* channel)
{
    // The object name counts as well, so an object with another identifier is still taken for the
    // mixer.
    return isChannelClass(channel, DirectMonitorInfo::kMixerClassName)
        || (channel && std::strcmp(channel->getObjectName(), DirectMonitorInfo::kMixerClassName) == 0);
}

OPtr<IRoutingList> channelPorts(IMixerObject* channel)
{
    if (!channel)
        return nullptr;
    ITQ16D_Device* first = isMixerChannel(channel) ? IoUnits::firstRack() : nullptr;
    IChannelRouting* source = nullptr;
    OPtr<IChannelRouting> own;
    if (isMixerChannel(channel)) {
        source = first ? first->controlRoomPorts() : nullptr;
    } else {
        // own holds the queried reference until the ports are read; the rack's interface is only
        // borrowed.
        own = adoptRef(queryInterfaceOf<IChannelRouting>(channel));
        source = own.get();
    }
    OPtr<IRoutingList> list = lookupHostService<IRoutingList>(IoUnits::extensionHostContext());
    if (!source || !list || source->getOutputRouting(list.get()) != kResultOk)
        return nullptr;
    return list;
}

} // namespace RUX
