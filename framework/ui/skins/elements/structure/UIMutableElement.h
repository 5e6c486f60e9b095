#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// Content built with variables and imposed variant names.
class UIMutableElement : public UIKindedElement<UIMutableElement, UIElement, UIElementKind::Mutable> {
public:
    UIMutableElement() = default;

    // "variable", "setting", "impose", "condition" and "child"; the base attributes are not
    // read.
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;

    FString variable;
    FString setting;
    FString impose;
    FString condition;
    FString child;
};

} // namespace Quillmark
