#pragma once

#include "ui/skins/elements/UISwitchElement.h"

namespace Quillmark {

// A switch that shows a template over its window.
class UIPopupOverlayGadgetElement : public UISwitchElement {
public:
    static constexpr int32 kKind = 96;

    UIPopupOverlayGadgetElement() = default;

    bool isValid() const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UISwitchElement::isKindOf(kind); }

    FString templateName;
    FString maskColor;
};

} // namespace Quillmark
