#pragma once

#include "extension/masterunit/monitor/MonitorValueBtn.h"

namespace JMU {

// A speaker-set key of the control-room area (area 6, elements 9 to 12 for speaker sets 0
// to 3): selects its set in the control room's "outputSelect" and shows whether it is
// selected; off without that speaker output. Main thread only.
class MonitorBtn final : public MonitorValueBtn {
    QM_CLASS(MonitorBtn, MonitorValueBtn)
public:
    static constexpr Quillmark::uint8 kFirstElement = 9;

    MonitorBtn(Quillmark::IHostServiceDirectory* hostContext, Quillmark::uint8 elementId, IControlDevice* device);

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void refreshLed() override;

private:
    Quillmark::int32 outputIndex() const { return ledId() - kFirstElement; }
};

} // namespace JMU
