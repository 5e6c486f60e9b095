#pragma once

#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// Content built with variables and imposed variant names.
class UIMutableElement : public UIElement {
public:
    static constexpr int32 kKind = 44;

    UIMutableElement() = default;

    // "variable", "setting", "impose", "condition" and "child"; the base attributes are not
    // read.
    void readAttributes(const CmArray& list) override;
    void writeAttributes(CmArray& list) const override;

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
