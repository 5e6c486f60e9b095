#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/trackmixer/IPopupSelector.h"

#include <string>

namespace Quillmark {
class IValue;
}

namespace hostsim {

class HostRecord;

// The popup selector a console device hands out: the choices are the value's range, the
// highlight starts at its current integer and stops at both ends. Every call is recorded as
// "<device> selector ...". A test (the user) dismisses it with dismiss. Main thread only.
class HostPopupSelector final : public Quillmark::FObject, public Quillmark::TrackMixer::IPopupSelector {
    QM_CLASS(HostPopupSelector, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // value (not null) is held until the selector goes.
    HostPopupSelector(Quillmark::IValue* value, Quillmark::int32 flag, std::string prefix, HostRecord& record);
    ~HostPopupSelector() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    Quillmark::int32 highlight() const { return m_highlight; }
    Quillmark::int32 flag() const { return m_flag; }
    bool isShown() const { return m_shown; }
    // The user closes it without a choice: closed, and the listener is told
    // IPopupSelectorNotification::kClosedByUser.
    void dismiss();

    // IPopupSelector
    void show() override;
    void setListener(Quillmark::TrackMixer::IPopupSelectorNotification* listener) override { m_listener = listener; }
    void scroll(Quillmark::int32 steps) override;
    bool isOpen() override { return m_shown; }
    void close(bool apply) override;

private:
    void recordEvent(const std::string& what);

    Quillmark::IPtr<Quillmark::IValue> m_value;
    Quillmark::int32 m_flag;
    std::string m_prefix;
    HostRecord& m_record;
    Quillmark::TrackMixer::IPopupSelectorNotification* m_listener = nullptr;
    Quillmark::int32 m_highlight;
    bool m_shown = false;
};

} // namespace hostsim
