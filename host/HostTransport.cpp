/*
 * Holds the transport's position and time format as value objects, which callers fetch by name.
 * locate limits the position and writes it with the notify flag, so that the time value's
 * dependents hear of the move.
 */
#include "host/HostTransport.h"

#include <algorithm>
#include <cstring>

using namespace Quillmark;

namespace hostsim {

HostTransport::HostTransport()
    : m_time(adoptRef(new HostTimeValue))
    , m_timeFormat(adoptRef(new UIntValue(0, kLastTimeFormat)))
{
    m_timeFormat->setImmediate(true);
}

tresult HostTransport::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostTransport>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void HostTransport::setProjectLength(double seconds)
{
    // Never negative, because std::clamp in locate needs an upper bound not below 0.
    m_length = std::max(seconds, 0.0);
}

FUnknown* HostTransport::getValue(const char8* name)
{
    if (!name)
        return nullptr;
    if (std::strcmp(name, "time") == 0)
        return static_cast<IHostTimeValue*>(m_time.get());
    if (std::strcmp(name, "timeFormat") == 0)
        return static_cast<IValue*>(m_timeFormat.get());
    return nullptr;
}

tresult HostTransport::locate(double seconds)
{
    // With a length of 3600, 4000 becomes 3600 and -5 becomes 0.
    return m_time->setTime(std::clamp(seconds, 0.0, m_length), HostTimeValue::kNotify);
}

} // namespace hostsim
