#pragma once

#include "base/core/object/IPtr.h"
#include "ui/graphics/UBitmap.h"
#include "ui/skins/elements/UIResElement.h"

namespace Quillmark {

// A bitmap resource: an image file, or a part of another bitmap resource.
class UIBitmapElement : public UIResElement {
public:
    static constexpr int32 kKind = 8;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIResElement::isKindOf(kind); }

    UIBitmapElement() = default;
    // A bitmap resource made at run time.
    UIBitmapElement(const char8* name, const String& path);

    FString mask;
    FString colorize;
    // Overall opacity 0 to 255; -1 when not given.
    int16 alpha = -1;
    // The loaded image, filled on first use.
    IPtr<UBitmap> image;
    // Colour-group membership flags.
    uint32 group = 0;
};

} // namespace Quillmark
