#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostObject.h"
#include "base/modules/host/IHostTimeValue.h"
#include "base/modules/host/IHostTransport.h"
#include "base/runtime/valueobjects/UValue.h"

#include <map>
#include <string>
#include <vector>

namespace Quillmark {
class UIntValue;
}

namespace ExtensionTest {

using namespace Quillmark;

class TimeConversion;

// The host's transport. Its times "time", "cycleLeftTime" and "cycleRightTime" are values
// (IValue, their text in the time conversion's chosen format) that hold seconds through
// IHostTimeValue and tell their dependents at once of a write with flag 1 or of a new text.
// "timeFormat" is the time conversion's setting. Switches 0 or 1: "record", "usePreRoll",
// "usePostRoll", "metronomeOn", "masterOn", "syncActive", "recordButtonMode",
// "markerButtonL", "markerButtonR", "punchIn", "punchOut", "rewind", "forward", "cycle",
// "stop", "start", "setCycleOnLocateMarker"; "clickLevel" 0 to 127; texts "signature" ("4/4"), "tempo" ("120.000") and
// "message" (empty). Through IHostObject the pre-roll and post-roll amounts (tags 4032 and
// 4033, texts "2.0" and "1.0"). Locate records where it went, which the test reads back, and
// moves the position.
class Transport : public FObject, public IHostTransport, public IHostObject {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit Transport(TimeConversion& conversion);
    ~Transport() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    double getCursorPosition() override { return 0; }
    FUnknown* getValue(const char8* name) override;
    tresult locate(double seconds) override;
    FUnknown* getTaggedValue(int32 tag) override;

    IHostTimeValue& time() const;
    UIntValue& record() const;
    // The named value (as above), for the test to set and read.
    UValue& value(const char8* name) const;
    // Takes the named value away: getValue answers null for it from then on.
    void withhold(const char8* name)
    {
        m_timeWithheld = m_timeWithheld || std::string(name) == "time";
        m_values.erase(name);
    }
    const std::vector<double>& located() const { return m_located; }

private:
    class TimeValue;

    OPtr<TimeValue> m_time;
    UIntValue& m_timeFormat;
    std::map<std::string, OPtr<UValue>> m_values;
    std::map<int32, OPtr<UValue>> m_tagged;
    std::vector<double> m_located;
    bool m_timeWithheld = false;
};

} // namespace ExtensionTest
