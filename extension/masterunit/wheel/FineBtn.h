#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"

#include "base/core/object/IPtr.h"

class ProjectLink;

namespace Quillmark {
class IValue;
class UTimer;
} // namespace Quillmark

namespace JMU {

class JMU_SharedValues;

// The quick-zoom key of the wheel area (area 13, element 6): switches the host's
// "quickZoomIn" by the "others" smart switch: a tap latches, a release after a hold past the
// delay switches back, with the switch off the key is momentary. Lit while on, dim while off,
// off without a project. Works only while a project is open. Main thread only.
class FineBtn final : public Jmu_Btn {
    QM_CLASS(FineBtn, Jmu_Btn)
public:
    static constexpr Quillmark::uint8 kAreaId = 13;
    static constexpr Quillmark::uint8 kLedId = 6;
    static constexpr Quillmark::int32 kModeTimerTag = 111;

    FineBtn(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, JMU_SharedValues* sharedValues);
    // Sends the LED off.
    ~FineBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // The base's messages; then the mode timer's tick while pressed marks a hold.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    void refreshLed() override;

    Quillmark::UTimer* modeTimer() const { return m_modeTimer.get(); }

private:
    void toggle();

    Quillmark::IPtr<Quillmark::IValue> m_quickZoom;
    Quillmark::OPtr<Quillmark::UTimer> m_modeTimer;
    Quillmark::OPtr<ProjectLink> m_projectLink;
    bool m_held { false };
    bool m_pressed { false };
};

} // namespace JMU
