#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"

#include "base/core/object/IPtr.h"

class ProjectLink;

namespace Quillmark {
class IValue;
}

namespace JMU {

// A key of the edit area (area 10) that switches an on/off value of the active project: the
// snap switch "snapOnOff" (element 1, a setting of the project) or "autoScrollButton"
// (element 2, a value of its arrangement window's zoom). A press toggles the value while the
// host is not modal; the LED follows the value (lit while on, dim while off), not the press.
// The key binds the value on the first idle pass that finds it, and lets it go when the
// project is deactivated or closed (its LED off when none is left) or the value goes. Main
// thread only.
class ProjectBtn final : public Jmu_Btn {
    QM_CLASS(ProjectBtn, Jmu_Btn)
public:
    static constexpr Quillmark::uint8 kAreaId = 10;
    static constexpr Quillmark::uint8 kSnapKey = 1;
    static constexpr Quillmark::uint8 kAutoScrollKey = 2;

    // valueName is not copied (the area gives literals).
    ProjectBtn(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 ledId,
        const Quillmark::char8* valueName);
    // Lets the value go and sends the LED off.
    ~ProjectBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void onIdle() override;
    void refreshLed() override;

    Quillmark::IValue* projectValue() const { return m_value.get(); }

private:
    void projectEnded();
    void unbind();
    void showValue();

    const Quillmark::char8* m_valueName;
    Quillmark::IPtr<Quillmark::IValue> m_value;
    Quillmark::OPtr<ProjectLink> m_projectLink;
};

} // namespace JMU
