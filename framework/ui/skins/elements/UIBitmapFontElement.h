#pragma once

#include "base/core/object/FUnknown.h"
#include "base/core/object/IPtr.h"
#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// A font drawn from a bitmap.
class UIBitmapFontElement : public UIElement {
public:
    static constexpr int32 kKind = 17;

    UIBitmapFontElement() = default;

    // Name and data, then "bitmap", "chars", "charwidth", "columns", "givenwidth" and
    // "fallback".
    void readAttributes(const CmArray& list) override;
    void writeAttributes(CmArray& list) const override;
    // The base form, bitmap, chars, columns, given width, char widths and fallback.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    FString bitmap;
    FString chars;
    FString charWidth;
    int16 columns = 1;
    int16 givenWidth = 0;
    FString fallback;
    // The built fonts, filled on first use.
    IPtr<FUnknown> font;
    IPtr<FUnknown> fallbackFont;
};

} // namespace Quillmark
