/*
 * Reduces an object to its channel and looks that channel up by address among the targets.
 */
#include "host/mixer/routing/HostRoutingTest.h"

#include "host/mixer/routing/HostChannelBus.h"
#include "host/parameters/HostMixerObject.h"

#include <algorithm>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace hostsim {

tresult HostRoutingTest::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IRoutingTest>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

bool HostRoutingTest::feeds(FUnknown* target)
{
    // The bus lookup runs only if target is not itself a channel; when neither yields one, the
    // answer is false.
    HostMixerObject* channel = HostMixerObject::cast(target);
    if (!channel)
        channel = HostChannelBus::channelOf(target);
    return channel && std::find(m_targets.begin(), m_targets.end(), channel) != m_targets.end();
}

} // namespace hostsim
