#pragma once

#include "ui/skins/elements/layout/UIFrameElement.h"

namespace Quillmark {

// A frame that lays its content out in a row.
class UIRowElement : public UIFrameElement {
public:
    static constexpr int32 kKind = 35;

    UIRowElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIFrameElement::isKindOf(kind); }
};

} // namespace Quillmark
