/*
 * Answers the control-room interface for the mixer and passes on the one output it was built with.
 */
#include "host/mixer/controlroom/HostMixerControlRoom.h"

#include "host/parameters/HostMixerObject.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace hostsim {

HostMixerControlRoom::HostMixerControlRoom(HostMixerObject& output)
    : m_output(&output)
{
}

tresult HostMixerControlRoom::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IMixerControlRoom>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

IMixerObject* HostMixerControlRoom::getControlRoomOutput()
{
    // No reference is added; m_output holds the output while this object lives.
    return m_output.get();
}

} // namespace hostsim
