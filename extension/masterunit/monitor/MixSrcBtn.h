#pragma once

#include "extension/masterunit/monitor/MonitorValueBtn.h"

namespace JMU {

// A mix-source key of the monitor area (area 5, elements 17 to 24 for monitor sources 1 to
// 8): toggles the control room's "monitorSourceSelect<n>" and shows it, green while the
// source is available, else red; off beyond the sources. Every LED refresh flips the area's
// mix-sync value (without notification) for the proxy keys. Main thread only.
class MixSrcBtn final : public MonitorValueBtn {
    QM_CLASS(MixSrcBtn, MonitorValueBtn)
public:
    static constexpr Quillmark::uint8 kFirstElement = 17;

    // syncValue may be null.
    MixSrcBtn(Quillmark::IHostServiceDirectory* hostContext, Quillmark::uint8 elementId, Quillmark::IValue* syncValue,
        IControlDevice* device);
    ~MixSrcBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void refreshLed() override;

private:
    Quillmark::int32 sourceIndex() const { return ledId() - kFirstElement; }

    Quillmark::IPtr<Quillmark::IValue> m_sync;
};

} // namespace JMU
