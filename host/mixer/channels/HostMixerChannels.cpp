/*
 * Keeps the mixer's selection mode and notes each set in the host's record when there is one.
 */
#include "host/mixer/channels/HostMixerChannels.h"

#include "host/objects/HostRecord.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerSelectionMode;

namespace hostsim {

HostMixerChannels::HostMixerChannels(std::string name, std::string typeName)
    : HostMixerObject(std::move(name), std::move(typeName))
{
}

tresult HostMixerChannels::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IMixerSelectionMode>(iid, this, obj))
        return kResultOk;
    return HostMixerObject::queryInterface(iid, obj);
}

void HostMixerChannels::setSelectionMode(int32 mode)
{
    m_selectionMode = mode;
    // The mode is stored even without a record, and setting the same mode again is recorded again.
    if (record())
        record()->add("selection mode " + path() + " = " + std::to_string(mode));
}

} // namespace hostsim
