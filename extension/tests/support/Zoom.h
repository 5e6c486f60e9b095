#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostProjectZoom.h"
#include "base/modules/host/IHostTimeValue.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <vector>

namespace ExtensionTest {

using namespace Quillmark;

// A project's zoom object: "leftTime" and "rightTime" hold seconds (IHostTimeValue, telling
// their dependents of a write with flag 1), "autoScrollButton" and "autoScrollSuspended" are
// switches 0 or 1. Every write of a time is recorded, for the test to read back.
class Zoom : public FObject, public IHostZoomValues {
    QM_REFCOUNT_METHODS(FObject)
public:
    class Time;
    struct Write {
        bool right;
        double seconds;
        int32 flags;
        bool operator==(const Write&) const = default;
    };

    Zoom(double left, double right);
    ~Zoom() override;
    tresult queryInterface(const FUID& iid, void** obj) override;
    FUnknown* getZoomValue(const char8* name) override;

    IHostTimeValue& left() const;
    IHostTimeValue& right() const;
    UIntValue& autoScrollButton() const { return *m_autoScrollButton; }
    UIntValue& autoScrollSuspended() const { return *m_autoScrollSuspended; }
    // The face dependents are registered on.
    FUnknown* face() { return static_cast<IHostZoomValues*>(this); }

    std::vector<Write> writes;

private:
    OPtr<Time> m_left;
    OPtr<Time> m_right;
    OPtr<UIntValue> m_autoScrollButton;
    OPtr<UIntValue> m_autoScrollSuspended;
};

} // namespace ExtensionTest
