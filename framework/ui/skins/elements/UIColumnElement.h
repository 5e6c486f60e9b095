#pragma once

#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// One column of a list view.
class UIColumnElement : public UIElement {
public:
    static constexpr int32 kKind = 91;

    UIColumnElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    FString title;
    int32 width = 0;
    int32 minWidth = 0;
    FString tip;
    uint32 style = 0;
    int32 just = 0;
    uint32 disable = 0;
};

} // namespace Quillmark
