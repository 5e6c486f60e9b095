#pragma once

#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A container that aligns its content.
class UIAlignElement : public UIViewElement {
public:
    static constexpr int32 kKind = 48;

    UIAlignElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    uint32 style = 0;
    FString group;
};

} // namespace Quillmark
