#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A scroll bar.
class UIScrollBarElement : public UIKindedElement<UIScrollBarElement, UIViewElement, UIElementKind::ScrollBar> {
public:
    // "style" choice: the orientation.
    static const SkinWord kStyles[];

    UIScrollBarElement() = default;

    // The common view attributes, then "style" and "bitmaps".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The view form, then style and bitmaps.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    // 0 horizontal, 1 vertical.
    int32 style = 0;
    // The name of a bitmap collection.
    FString bitmaps;
};

} // namespace Quillmark
