#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"

#include "base/core/object/IPtr.h"

class ProjectLink;

namespace Quillmark {
class IValue;
}

namespace JMU {

class JMU_SharedValues;

// The scrub key of the wheel area (area 13, element 1): the first press turns the host's
// "scrubMode" on and keeps it on, the next press arms the key and its release turns scrubbing
// off. Lit while scrubbing, dim otherwise, off without a project or the value; the end of the
// last project ends scrubbing. Works only while a project is open. Main thread only.
class ScrubBtn final : public Jmu_Btn {
    QM_CLASS(ScrubBtn, Jmu_Btn)
public:
    static constexpr Quillmark::uint8 kAreaId = 13;
    static constexpr Quillmark::uint8 kLedId = 1;

    ScrubBtn(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, JMU_SharedValues* sharedValues);
    // Sends the LED off.
    ~ScrubBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void refreshLed() override;

private:
    void projectEnded();

    Quillmark::IPtr<Quillmark::IValue> m_scrub;
    Quillmark::OPtr<ProjectLink> m_projectLink;
    bool m_latched { false };
};

} // namespace JMU
