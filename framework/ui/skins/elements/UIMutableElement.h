#pragma once

#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// Content built with variables and imposed variant names.
class UIMutableElement : public UIElement {
public:
    static constexpr int32 kKind = 44;

    UIMutableElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    FString variable;
    FString setting;
    FString impose;
    FString condition;
    FString child;
};

} // namespace Quillmark
