#pragma once

#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// An expandable view.
class UIExpandableElement : public UIViewElement {
public:
    static constexpr int32 kKind = 72;

    UIExpandableElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    uint32 style = 0;
    FString base;
    FString expandTemplate;
    FString sizer;
    FString id;
};

} // namespace Quillmark
