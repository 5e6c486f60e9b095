/*
 * Builds the transport's values once, in the constructor, and then hands out those same objects by
 * name or by tag. A name is resolved in three places: the members behind "time" and "timeFormat",
 * the project's own objects for "tempo" and "signature", and a map for the rest. Locating cuts the
 * asked seconds to the project's length, records the request and then writes the time value, which
 * tells its dependents.
 */
#include "host/transport/HostTransport.h"

#include "host/project/HostProject.h"
#include "host/objects/HostRecord.h"
#include "host/transport/HostTimeDisplay.h"

#include "base/runtime/valueobjects/UStringValue.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace Quillmark;

namespace hostsim {

namespace {

constexpr int32 kHighestClickLevel = 127;

const char* const kHostTransportSwitches[] = { "record", "usePreRoll", "usePostRoll", "metronomeOn", "masterOn",
    "syncActive", "recordButtonMode", "markerButtonL", "markerButtonR", "punchIn", "punchOut", "rewind", "forward",
    "cycle", "stop", "start", "setCycleOnLocateMarker" };

// Takes the reference and gives it back, so that a value can be made, switched to immediate and
// stored in one expression.
OPtr<UValue> immediateTransportValue(OPtr<UValue> value)
{
    value->setImmediate(true);
    return value;
}

} // namespace

HostTransport::HostTransport(const HostTimeDisplay& display, HostProject& project, HostRecord& record)
    : m_project(project)
    , m_record(record)
    , m_timeFormat(adoptRef(new UIntValue(0, kLastTimeFormat)))
{
    // Both lambdas hold display by reference and are copied into three time values, so display
    // must live as long as one of those values may still be turned into text or read from it.
    auto textOf = [&display](double seconds) { return display.textOfTime(seconds); };
    auto timeOf = [&display](const char16* text) { return display.timeOfText(text); };
    m_time = adoptRef(new HostTimeValue(textOf, timeOf));
    m_timeFormat->setImmediate(true);
    for (const char* name : kHostTransportSwitches)
        m_values[name] = immediateTransportValue(adoptRef<UValue>(new UIntValue(0, 1)));
    m_values["clickLevel"] = immediateTransportValue(adoptRef<UValue>(new UIntValue(0, kHighestClickLevel)));
    m_values["message"] = immediateTransportValue(adoptRef<UValue>(new UStringValue(u"")));
    // The two locators skip immediateTransportValue because the constructor of HostTimeValue
    // already switches immediate on.
    m_values["cycleLeftTime"] = adoptRef<UValue>(new HostTimeValue(textOf, timeOf));
    m_values["cycleRightTime"] = adoptRef<UValue>(new HostTimeValue(textOf, timeOf));
    m_tagged[kPreRollTag] = immediateTransportValue(adoptRef<UValue>(new UStringValue(u"2.0")));
    m_tagged[kPostRollTag] = immediateTransportValue(adoptRef<UValue>(new UStringValue(u"1.0")));
}

HostTransport::~HostTransport() = default;

tresult HostTransport::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostTransport>(iid, this, obj) || answerInterface<IHostObject>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

UValue* HostTransport::value(const char* name) const
{
    // The project owns these two values, so they are answered from it and have no entry in
    // m_values. A null name fails both tests and ends as null below.
    if (name && std::strcmp(name, "tempo") == 0)
        return &m_project.tempoValue();
    if (name && std::strcmp(name, "signature") == 0)
        return &m_project.signatureValue();
    auto named = name ? m_values.find(name) : m_values.end();
    return named == m_values.end() ? nullptr : named->second.get();
}

FUnknown* HostTransport::getValue(const char8* name)
{
    if (!name)
        return nullptr;
    // "time" and "timeFormat" are members with their own types and are not in the map, so they
    // must be matched before value() is asked, which gives null for them.
    if (std::strcmp(name, "time") == 0)
        return static_cast<IValue*>(m_time.get());
    if (std::strcmp(name, "timeFormat") == 0)
        return static_cast<IValue*>(m_timeFormat.get());
    UValue* named = value(name);
    return named ? static_cast<IValue*>(named) : nullptr;
}

FUnknown* HostTransport::getTaggedValue(int32 tag)
{
    auto tagged = m_tagged.find(tag);
    return tagged == m_tagged.end() ? nullptr : static_cast<IValue*>(tagged->second.get());
}

tresult HostTransport::locate(double seconds)
{
    // With a project of 60 seconds, 75 becomes 60 and -5 becomes 0. std::clamp requires that the
    // length is not below 0.
    const double reached = std::clamp(seconds, 0.0, m_project.getLength());
    char line[96];
    std::snprintf(line, sizeof line, "transport locate %.3f -> %.3f", seconds, reached);
    m_record.add(line);
    // The record line is written before this call, so whatever dependents record when they are
    // notified comes after the locate that caused it.
    return m_time->setTime(reached, HostTimeValue::kNotify);
}

} // namespace hostsim
