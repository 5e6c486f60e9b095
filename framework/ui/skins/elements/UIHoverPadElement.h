#pragma once

#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A hover pad.
class UIHoverPadElement : public UIViewElement {
public:
    static constexpr int32 kKind = 94;

    UIHoverPadElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    uint32 style = 0;
    int32 showDelay = -1;
    int32 hideDelay = -1;
    int32 setting = 1;
};

} // namespace Quillmark
