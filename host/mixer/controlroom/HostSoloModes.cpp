/*
 * Holds two independent mode numbers and adds a line to the host's record on each set, even when
 * the mode stays the same. The numbers are stored as given, with no range check, and no channel is
 * touched here.
 */
#include "host/mixer/controlroom/HostSoloModes.h"

#include "host/objects/HostRecord.h"

#include <string>

using namespace Quillmark;

namespace hostsim {

HostSoloModes::HostSoloModes(HostRecord& record)
    : m_record(record)
{
}

tresult HostSoloModes::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<TrackMixer::IMixerSoloMode>(iid, this, obj)
        || answerInterface<TrackMixer::IMixerListenMode>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void HostSoloModes::setSoloMode(int32 mode)
{
    m_soloMode = mode;
    m_record.add("solo mode = " + std::to_string(mode));
}

void HostSoloModes::setListenMode(int32 mode)
{
    m_listenMode = mode;
    m_record.add("listen mode = " + std::to_string(mode));
}

} // namespace hostsim
