#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A texture: a bitmap drawn aligned to the view or one of its surroundings.
class UITextureElement : public UIKindedElement<UITextureElement, UIViewElement, UIElementKind::Texture> {
public:
    UITextureElement() = default;

    // The common view attributes, then "bitmap", "align", "style" and "alpha".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    bool isValid() const override;
    // The kind has no binary form: false at once.
    bool readBinary(FStreamer&) override { return false; }
    bool writeBinary(FStreamer&) const override { return false; }

    // A word of SkinWordTables::kTextureAlign.
    int32 align = 0;
    // The low 16 bits of "alpha".
    uint16 alpha = 255;
    FString bitmap;
    // Flags of SkinWordTables::kTextureStyle.
    uint32 style = 0;
};

} // namespace Quillmark
