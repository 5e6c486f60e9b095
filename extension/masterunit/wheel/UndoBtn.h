#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"

#include "base/core/object/IPtr.h"

namespace Quillmark {
class IValue;
} // namespace Quillmark

class ProjectLink;

namespace JMU {

class JMU_SharedValues;

// The undo key of the wheel area (area 13, element 23): "Edit" "Undo", or "Edit" "Redo" while
// the fine modifier (bit 2 of the unit's modifiers) is held. A press runs the command at once
// when the host can run it. The LED is green and dim while undo can run, amber while redo
// can, off otherwise, refreshed at each modifier change and about every kRefreshMs of idle
// time, and off once the host's last project has ended. Main thread only.
class UndoBtn final : public Jmu_Btn {
    QM_CLASS(UndoBtn, Jmu_Btn)
public:
    static constexpr Quillmark::uint8 kAreaId = 13;
    static constexpr Quillmark::uint8 kLedId = 23;
    static constexpr Quillmark::int32 kRefreshMs = 1000;
    static constexpr Quillmark::int32 kFineBit = 2;

    UndoBtn(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, JMU_SharedValues* sharedValues);
    // Sends the LED off.
    ~UndoBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void refreshLed() override;
    void onIdle() override;

    const Quillmark::char8* command() const { return m_command; }

private:
    void projectEnded();

    const Quillmark::char8* m_command;
    Quillmark::IPtr<Quillmark::IValue> m_wheelMode;
    Quillmark::IPtr<Quillmark::IValue> m_modifiers;
    Quillmark::OPtr<ProjectLink> m_projectLink;
    Quillmark::int32 m_lastRefresh { 0 };
    bool m_pressed { false };
};

} // namespace JMU
