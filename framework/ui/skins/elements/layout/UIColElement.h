#pragma once

#include "ui/skins/elements/layout/UIFrameElement.h"

namespace Quillmark {

// A frame that lays its content out in a column.
class UIColElement : public UIFrameElement {
public:
    static constexpr int32 kKind = 36;

    UIColElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIFrameElement::isKindOf(kind); }
};

} // namespace Quillmark
