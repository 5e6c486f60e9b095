/*
 * Holds one monitor source's name and state, and notifies dependents when the state really
 * changes.
 */
#include "host/mixer/controlroom/HostMonitorSource.h"

#include "base/core/object/IDependent.h"

#include <utility>

using namespace Quillmark;

namespace hostsim {

HostMonitorSource::HostMonitorSource(std::string name, int32 state)
    : m_name(std::move(name))
    , m_state(state)
{
}

tresult HostMonitorSource::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<TrackMixer::IMonitorSourceState>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void HostMonitorSource::setSourceState(int32 state)
{
    if (state == m_state)
        return;
    // Stored before the notification, so that dependents asking for the state get the new one.
    m_state = state;
    changed(IDependent::kChanged);
}

} // namespace hostsim
