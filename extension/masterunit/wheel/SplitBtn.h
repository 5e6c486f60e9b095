#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"

#include "base/core/object/IPtr.h"

class ProjectLink;

namespace Quillmark {
class IValue;
}

namespace JMU {

class JMU_SharedValues;

// The split key of the wheel area (area 13, element 9): a press runs "Edit" "Split at Cursor",
// or "Split Range" while the fine modifier alone is held, when a project is open and the host
// can run it, marks the key in the area's last-key value and lights it; the release dims it.
// Another key of the area that runs its command dims it too. Off without a project. Presses
// while the host is modal are ignored. Main thread only.
class SplitBtn final : public Jmu_Btn {
    QM_CLASS(SplitBtn, Jmu_Btn)
public:
    static constexpr Quillmark::uint8 kAreaId = 13;
    static constexpr Quillmark::uint8 kLedId = 9;

    // lastKey is the wheel area's value, may be null.
    SplitBtn(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, JMU_SharedValues* sharedValues,
        Quillmark::IValue* lastKey);
    ~SplitBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void refreshLed() override;

private:
    void projectEnded();

    Quillmark::IPtr<Quillmark::IValue> m_lastKey;
    Quillmark::IPtr<Quillmark::IValue> m_modifiers;
    Quillmark::OPtr<ProjectLink> m_projectLink;
};

} // namespace JMU
