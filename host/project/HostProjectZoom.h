#pragma once

#include "host/values/HostTimeValue.h"

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostProjectZoom.h"
#include "base/runtime/valueobjects/UIntValue.h"

namespace hostsim {

// The project's arrangement window, its zoom object: "leftTime" and "rightTime" hold seconds
// (host time values whose text is the seconds), "autoScrollButton" and "autoScrollSuspended"
// are switches 0 or 1; all tell their dependents at once. The project answers it through
// IHostProjectZoom. Main thread only.
class HostProjectZoom final : public Quillmark::FObject, public Quillmark::IHostZoomValues {
    QM_CLASS(HostProjectZoom, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // A fresh project's window: its first minute.
    static constexpr double kDefaultRight = 60;

    HostProjectZoom();
    ~HostProjectZoom() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    // The value of name, or null.
    Quillmark::FUnknown* getZoomValue(const Quillmark::char8* name) override;

    HostTimeValue& left() const { return *m_left; }
    HostTimeValue& right() const { return *m_right; }

private:
    Quillmark::OPtr<HostTimeValue> m_left;
    Quillmark::OPtr<HostTimeValue> m_right;
    Quillmark::OPtr<Quillmark::UIntValue> m_autoScrollButton;
    Quillmark::OPtr<Quillmark::UIntValue> m_autoScrollSuspended;
};

} // namespace hostsim
