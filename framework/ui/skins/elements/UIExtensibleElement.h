#pragma once

#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A view with an extension beside its base.
class UIExtensibleElement : public UIViewElement {
public:
    static constexpr int32 kKind = 92;

    UIExtensibleElement() = default;

    bool isValid() const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    // One side with flags.
    int32 style = 0;
    FString base;
    FString extension;
    // 0 until a tag gives one.
    int32 separatorSize = 0;
    int32 minTopLeft = -1;
    int32 minBottomRight = -1;
};

} // namespace Quillmark
