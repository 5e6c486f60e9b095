#pragma once

#include "extension/faderunit/buttons/automation/AutomationValueButton.h"

namespace JLU {

// The automation latch key (area 1, element 1): lit while the host's automation mode is
// latch (1), dim on any other mode, which it remembers; a press switches to latch, or from
// latch back to the remembered mode. Main thread only.
class AutomationLatchButton : public AutomationValueButton {
    QM_CLASS(AutomationLatchButton, AutomationValueButton)
public:
    static constexpr Quillmark::uint8 kElement = 1;
    static constexpr Quillmark::int32 kLatchMode = 1;

    AutomationLatchButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device,
        Quillmark::uint8 areaId);

    // Watches the automation mode and remembers it; 1 without it.
    Quillmark::int32 bindMode();
    void showLed() override;
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;

    Quillmark::int32 rememberedMode() const { return m_remembered; }

private:
    Quillmark::int32 m_remembered { 0 };
};

} // namespace JLU
