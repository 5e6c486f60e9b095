#pragma once

#include "extension/faderunit/buttons/automation/AutomationValueButton.h"

namespace JLU {

// The automation preview key (area 1, element 2): lit while the host's "preview" is on,
// dim while off; a press toggles it. Main thread only.
class AutomationPreviewButton : public AutomationValueButton {
    QM_CLASS(AutomationPreviewButton, AutomationValueButton)
public:
    static constexpr Quillmark::uint8 kElement = 2;

    AutomationPreviewButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device,
        Quillmark::uint8 areaId);

    // Watches "preview"; 1 without it.
    Quillmark::int32 bindPreview();
    // Nothing is sent without the value.
    void showLed() override;
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
};

} // namespace JLU
