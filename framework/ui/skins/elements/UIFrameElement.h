#pragma once

#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// A layout frame; its views are laid out when built.
class UIFrameElement : public UIElement {
public:
    static constexpr int32 kKind = 34;

    UIFrameElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    int32 width = 0;
    int32 height = 0;
    int32 margin = 0;
    int32 spacing = 0;
    uint32 attach = 0;
    // The layout flags without horizontal and vertical.
    uint32 style = 0;
    FString title;
};

} // namespace Quillmark
