#pragma once

#include "host/values/HostTimeValue.h"

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostObject.h"
#include "base/modules/host/IHostTransport.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <map>
#include <string>

namespace hostsim {

class HostProject;
class HostRecord;
class HostTimeDisplay;

// The host's transport: the cursor that a test or a script places, the position "time"
// (seconds, kept from 0 to the project's length) and the locators "cycleLeftTime" and
// "cycleRightTime" (time values whose text is the time display's), the shown time format
// "timeFormat" (0 to 6), the switches (0 or 1) "record", "usePreRoll", "usePostRoll",
// "metronomeOn", "masterOn", "syncActive", "recordButtonMode", "markerButtonL",
// "markerButtonR", "punchIn", "punchOut", "rewind", "forward", "cycle", "stop", "start", "setCycleOnLocateMarker", the
// click level "clickLevel" (0 to 127), the texts "signature" and "tempo" (the project's) and
// "message", and through IHostObject the pre-roll and post-roll amounts (tags 4032 and 4033,
// texts in seconds). Locating moves the position, cut to the project's length, with
// notification, and is recorded as "transport locate ASKED -> REACHED" (seconds). Every
// value tells its dependents at once.
class HostTransport final : public Quillmark::FObject, public Quillmark::IHostTransport, public Quillmark::IHostObject {
    QM_REFCOUNT_METHODS(FObject)
public:
    // The highest time format of the host's formats 0 to 6.
    static constexpr Quillmark::int32 kLastTimeFormat = 6;
    // display, project and record outlive the transport.
    HostTransport(const HostTimeDisplay& display, HostProject& project, HostRecord& record);
    ~HostTransport() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    void setCursorPosition(double position) { m_cursor = position; }
    HostTimeValue& time() const { return *m_time; }
    Quillmark::UIntValue& timeFormat() const { return *m_timeFormat; }
    // The named value (one of those above but "time" and "timeFormat"), or null.
    Quillmark::UValue* value(const char* name) const;

    double getCursorPosition() override { return m_cursor; }
    // The values above by name; null for other names.
    Quillmark::FUnknown* getValue(const Quillmark::char8* name) override;
    // The position becomes seconds cut to 0 .. the project's length.
    Quillmark::tresult locate(double seconds) override;
    // IHostObject: the pre-roll and post-roll amounts; null for other tags.
    Quillmark::FUnknown* getTaggedValue(Quillmark::int32 tag) override;

private:
    HostProject& m_project;
    HostRecord& m_record;
    double m_cursor = 0;
    Quillmark::OPtr<HostTimeValue> m_time;
    Quillmark::OPtr<Quillmark::UIntValue> m_timeFormat;
    std::map<std::string, Quillmark::OPtr<Quillmark::UValue>> m_values;
    std::map<Quillmark::int32, Quillmark::OPtr<Quillmark::UValue>> m_tagged;
};

} // namespace hostsim
