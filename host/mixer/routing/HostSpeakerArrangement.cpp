/*
 * Holds a tree of speaker entries: bit values and nested arrangements are two separate lists, each
 * with its own count and indexes.
 */
#include "host/mixer/routing/HostSpeakerArrangement.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace hostsim {

tresult HostSpeakerArrangement::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<ISpeakerArrangement>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

uint64 HostSpeakerArrangement::getEntryBits(int32 index)
{
    return index >= 0 && index < countEntries() ? m_entries[static_cast<size_t>(index)] : 0;
}

ISpeakerArrangement* HostSpeakerArrangement::getSubArrangement(int32 index)
{
    return index >= 0 && index < countSubArrangements() ? m_subs[static_cast<size_t>(index)].get() : nullptr;
}

tresult HostSpeakerArrangement::addEntry(uint64 bits)
{
    m_entries.push_back(bits);
    return kResultOk;
}

ISpeakerArrangement* HostSpeakerArrangement::addSubArrangement()
{
    // adoptRef takes over the new object's reference, so the list owns it. Later growth of the
    // vector moves the pointers and not the arrangements, so one returned earlier stays valid.
    m_subs.push_back(adoptRef(new HostSpeakerArrangement));
    return m_subs.back().get();
}

} // namespace hostsim
