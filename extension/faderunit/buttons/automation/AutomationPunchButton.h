#pragma once

#include "extension/faderunit/buttons/automation/AutomationValueButton.h"

namespace JLU {

// The automation punch-preview key (area 1, element 3): lit while the host's
// "punchPreview" is on, dim while off; on while held (the release is carried out even
// while the host is modal). Main thread only.
class AutomationPunchButton : public AutomationValueButton {
    QM_CLASS(AutomationPunchButton, AutomationValueButton)
public:
    static constexpr Quillmark::uint8 kElement = 3;

    AutomationPunchButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device,
        Quillmark::uint8 areaId);

    // Watches "punchPreview"; 1 without it.
    Quillmark::int32 bindPunchPreview();
    // Nothing is sent without the value.
    void showLed() override;
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
};

} // namespace JLU
