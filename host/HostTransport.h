#pragma once

#include "host/HostTimeValue.h"

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostTransport.h"
#include "base/runtime/valueobjects/UIntValue.h"

namespace hostsim {

// The host's transport: the cursor that a test or a script places, the position "time"
// (seconds, kept from 0 to the project's length) and the shown time format "timeFormat"
// (0 to 6). Locating moves the position with notification.
class HostTransport final : public Quillmark::FObject, public Quillmark::IHostTransport {
    QM_REFCOUNT_METHODS(FObject)
public:
    // The highest time format of the host's formats 0 to 6.
    static constexpr Quillmark::int32 kLastTimeFormat = 6;
    // The project's length a fresh host has, in seconds.
    static constexpr double kDefaultLength = 3600;

    HostTransport();

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    void setCursorPosition(double position) { m_cursor = position; }
    // The limit of locate; at least 0.
    void setProjectLength(double seconds);
    HostTimeValue& time() const { return *m_time; }
    Quillmark::UIntValue& timeFormat() const { return *m_timeFormat; }

    double getCursorPosition() override { return m_cursor; }
    // "time" (an IHostTimeValue) or "timeFormat" (an IValue); null for other names.
    Quillmark::FUnknown* getValue(const Quillmark::char8* name) override;
    // The position becomes seconds cut to 0 .. the project's length.
    Quillmark::tresult locate(double seconds) override;

private:
    double m_cursor = 0;
    double m_length = kDefaultLength;
    Quillmark::OPtr<HostTimeValue> m_time;
    Quillmark::OPtr<Quillmark::UIntValue> m_timeFormat;
};

} // namespace hostsim
