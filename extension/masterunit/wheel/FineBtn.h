#pragma once

#include "extension/masterunit/wheel/ModeTimerBtn.h"

#include "base/core/object/IPtr.h"

class ProjectLink;

namespace Quillmark {
class IValue;
} // namespace Quillmark

namespace JMU {

class JMU_SharedValues;

// The quick-zoom key of the wheel area (area 13, element 6): switches the host's
// "quickZoomIn" by the "others" smart switch: a tap latches, a release after a hold past the
// delay switches back, with the switch off the key is momentary. Lit while on, dim while off,
// off without a project. Works only while a project is open. Main thread only.
class FineBtn final : public ModeTimerBtn {
    QM_CLASS(FineBtn, ModeTimerBtn)
public:
    static constexpr Quillmark::uint8 kAreaId = 13;
    static constexpr Quillmark::uint8 kLedId = 6;
    static constexpr Quillmark::int32 kModeTimerTag = 111;

    FineBtn(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, JMU_SharedValues* sharedValues);
    // Sends the LED off.
    ~FineBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void refreshLed() override;

private:
    void toggle();

    Quillmark::IPtr<Quillmark::IValue> m_quickZoom;
    Quillmark::OPtr<ProjectLink> m_projectLink;
};

} // namespace JMU
