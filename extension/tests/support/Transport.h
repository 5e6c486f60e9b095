#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostTimeValue.h"
#include "base/modules/host/IHostTransport.h"

#include <vector>

namespace Quillmark {
class UIntValue;
}

namespace ExtensionTest {

using namespace Quillmark;

// The host's transport: its position "time" (a time value that tells its dependents of a
// write with flag 1, through the framework's update handler), the shown format "timeFormat"
// (the time conversion's setting), the record switch "record" (0 or 1) and locate, which the test reads back and which moves the
// position.
class Transport : public FObject, public IHostTransport {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit Transport(UIntValue& timeFormat);
    ~Transport() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    double getCursorPosition() override { return 0; }
    FUnknown* getValue(const char8* name) override;
    tresult locate(double seconds) override;

    IHostTimeValue& time() const;
    UIntValue& record() const { return *m_record; }
    const std::vector<double>& located() const { return m_located; }

private:
    class TimeValue;

    OPtr<TimeValue> m_time;
    UIntValue& m_timeFormat;
    OPtr<UIntValue> m_record;
    std::vector<double> m_located;
};

} // namespace ExtensionTest
