#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A decoration.
class UIDecorElement : public UIKindedElement<UIDecorElement, UIViewElement, UIElementKind::Decor> {
public:
    // Choice of "style": the drawing kinds, the first found in table order counting.
    static const SkinWord kStyles[];

    UIDecorElement() = default;

    // The common view attributes, then "style" ("workarea" when none is found) and "bgcolor".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The view form, then style; the background colour is not part of it.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    // One named drawing kind.
    int32 style = 0;
    FString bgColor;
};

} // namespace Quillmark
