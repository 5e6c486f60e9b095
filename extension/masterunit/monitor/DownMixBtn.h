#pragma once

#include "extension/masterunit/monitor/MonitorValueBtn.h"

namespace JMU {

// A down-mix preset key of the control-room area (area 6, elements 5 to 8 for presets 0 to
// 3): selects its preset in the control room's "blendshiftor:presetSelect" and shows
// whether it is selected; off without a speaker output. Main thread only.
class DownMixBtn final : public MonitorValueBtn {
    QM_CLASS(DownMixBtn, MonitorValueBtn)
public:
    static constexpr Quillmark::uint8 kFirstElement = 5;

    DownMixBtn(Quillmark::IHostServiceDirectory* hostContext, Quillmark::uint8 elementId, IControlDevice* device);
    ~DownMixBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void refreshLed() override;
};

} // namespace JMU
