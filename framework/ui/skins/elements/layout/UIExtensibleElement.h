#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A view with an extension beside its base, on one side, optionally behind a separator.
class UIExtensibleElement : public UIKindedElement<UIExtensibleElement, UIViewElement, UIElementKind::Extensible> {
public:
    // The side bits of the style (SkinWordTables::kExtensibleSide).
    static constexpr uint32 kSideMask = 0x78;

    UIExtensibleElement() = default;

    // The common view attributes, then "style", "base", "extension", "separator-size",
    // "min-topleft" and "min-bottomright".
    void readAttributes(const XmlTagAttributes& list) override;
    // "style" holds the side word, then the flag words.
    void writeAttributes(CmArray& list) const override;
    bool isValid() const override;
    // The view form, then style, base and extension.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    // One side with flags.
    uint32 style = 0;
    FString base;
    FString extension;
    // The three integers change only where a tag gives them.
    int32 separatorSize = 0;
    int32 minTopLeft = -1;
    int32 minBottomRight = -1;
};

} // namespace Quillmark
