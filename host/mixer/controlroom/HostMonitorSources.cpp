/*
 * Keeps a bounded list of monitor sources and gives out each one's object and display name by
 * index. The lookups go through source, which answers null for an index outside the list.
 */
#include "host/mixer/controlroom/HostMonitorSources.h"

#include "base/core/string/String.h"

#include <algorithm>

using namespace Quillmark;

namespace hostsim {

tresult HostMonitorSources::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<TrackMixer::IMonitorSourceList>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

HostMonitorSource* HostMonitorSources::addSource(const std::string& name, int32 state)
{
    // A full list refuses the source and stays as it is.
    if (countSources() >= m_most)
        return nullptr;
    m_sources.push_back(adoptRef(new HostMonitorSource(name, state)));
    // The list keeps the reference; the caller gets a plain pointer.
    return m_sources.back().get();
}

HostMonitorSource* HostMonitorSources::source(int32 index) const
{
    return index >= 0 && index < static_cast<int32>(m_sources.size()) ? m_sources[size_t(index)].get() : nullptr;
}

FUnknown* HostMonitorSources::getSource(int32 index)
{
    HostMonitorSource* found = source(index);
    return found ? static_cast<TrackMixer::IMonitorSourceState*>(found) : nullptr;
}

tresult HostMonitorSources::getDisplayName(int32 index, char16* name, int32 size)
{
    const HostMonitorSource* found = source(index);
    if (!found || !name || size < 1)
        return kResultFalse;
    String wide;
    wide.assignUtf8(found->name().c_str());
    const char16* text = wide.wideText();
    int32 length = 0;
    // size counts the terminator, so a longer name is cut: with size 4, "Main" becomes "Mai", and
    // with size 1 just the terminator is written.
    while (length < size - 1 && text[length])
        ++length;
    std::copy(text, text + length, name);
    name[length] = 0;
    return kResultOk;
}

} // namespace hostsim
