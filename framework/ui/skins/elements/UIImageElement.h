#pragma once

#include "ui/graphics/types/URect.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// An image view.
class UIImageElement : public UIViewElement {
public:
    static constexpr int32 kKind = 69;

    UIImageElement() = default;

    bool isValid() const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    FString bitmap;
    FString collection;
    uint32 style = 0;
    URect margins;
};

} // namespace Quillmark
