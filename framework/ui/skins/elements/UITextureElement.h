#pragma once

#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A texture.
class UITextureElement : public UIViewElement {
public:
    static constexpr int32 kKind = 98;

    UITextureElement() = default;

    bool isValid() const override;
    // Kinds without binary form: false at once.
    bool readBinary(FStreamer&) override { return false; }
    bool writeBinary(FStreamer&) const override { return false; }
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    int32 align = 0;
    int16 alpha = 255;
    FString bitmap;
    uint32 style = 0;
};

} // namespace Quillmark
