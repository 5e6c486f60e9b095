/*
 * Keeps pairs of port and speaker mask in the order added, to be read by index from 0 up to
 * countEntries().
 */
#include "host/mixer/routing/HostRoutingList.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace hostsim {

tresult HostRoutingList::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IRoutingList>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

IHostPort* HostRoutingList::getPort(int32 index)
{
    return index >= 0 && index < countEntries() ? m_entries[static_cast<size_t>(index)].port.get() : nullptr;
}

// An index outside the list gives 0, so a stored mask of 0 looks the same as no entry.
uint64 HostRoutingList::getSpeakerMask(int32 index)
{
    return index >= 0 && index < countEntries() ? m_entries[static_cast<size_t>(index)].mask : 0;
}

tresult HostRoutingList::addEntry(IHostPort* port, uint64 speakerMask)
{
    m_entries.push_back({ IPtr<IHostPort>(port), speakerMask });
    return kResultOk;
}

} // namespace hostsim
