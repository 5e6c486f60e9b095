#pragma once

#include "extension/masterunit/monitor/MonitorValueBtn.h"

namespace JMU {

// An external-return key of the monitor area (area 5, elements 9 to 14 for returns 1 to 6):
// selects its return in the control room's "returnSelect" and shows whether it is selected,
// mirroring the selection into the control room's "returnSelect<n>"; off without that
// return. Every LED refresh flips the area's ext-sync value (without notification) for the
// proxy keys. Main thread only.
class ExtSrcBtn final : public MonitorValueBtn {
    QM_CLASS(ExtSrcBtn, MonitorValueBtn)
public:
    static constexpr Quillmark::uint8 kFirstElement = 9;

    // syncValue may be null.
    ExtSrcBtn(Quillmark::IHostServiceDirectory* hostContext, Quillmark::uint8 elementId, Quillmark::IValue* syncValue,
        IControlDevice* device);

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void refreshLed() override;

private:
    Quillmark::int32 returnIndex() const { return ledId() - kFirstElement; }

    Quillmark::IPtr<Quillmark::IValue> m_sync;
};

} // namespace JMU
