#pragma once

#include "extension/masterunit/assign/AssinableBtn.h"

class ProjectLink;

namespace JMU {

// A tool key of the edit area (area 10): "Select Tool" (4) and "Range Tool" (5) of "Tool",
// run on a press while a project is active. The LED follows the active project's "tool"
// value instead of the press: lit on the key of the tool chosen (0 object selection, 1
// range), dim otherwise. Choosing a tool sets the shared tool mode (1 object selection, 2
// range, 0 neither) and returns the wheel to position mode. The key binds the value on an
// idle pass once a project is active, and lets it go when the project is deactivated or
// closed (its LED off when none is left). Main thread only.
class ToolBtn final : public AssinableBtn {
    QM_CLASS(ToolBtn, AssinableBtn)
public:
    static constexpr Quillmark::uint8 kSelectTool = 4;
    static constexpr Quillmark::uint8 kRangeTool = 5;

    // ledId is kSelectTool or kRangeTool.
    ToolBtn(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit, JMU_SharedValues* sharedValues,
        Quillmark::IValue* lastKey, Quillmark::uint8 ledId);
    // Lets the tool value go and sets the tool mode to 0.
    ~ToolBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void onIdle() override;
    void leaveModalMode() override;
    void refreshLed() override;

    Quillmark::IValue* toolValue() const { return m_toolValue.get(); }

private:
    void projectActivated();
    void projectEnded();
    void unbindTool();
    void showTool();
    void setShared(Quillmark::IValue* value, Quillmark::int32 to);

    Quillmark::IPtr<Quillmark::IValue> m_toolValue;
    Quillmark::IPtr<Quillmark::IValue> m_toolMode;
    Quillmark::IPtr<Quillmark::IValue> m_wheelMode;
    // The active project the key found; not held.
    Quillmark::FUnknown* m_project { nullptr };
    Quillmark::OPtr<ProjectLink> m_projectLink;
};

} // namespace JMU
