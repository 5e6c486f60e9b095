#pragma once

#include "ui/graphics/types/URect.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// An image view.
class UIImageElement : public UIKindedElement<UIImageElement, UIViewElement, UIElementKind::Image> {
public:
    UIImageElement() = default;

    // The common view attributes, then "bitmap", "collection", "style" (flags of
    // SkinWordTables::kImageStyle) and "margins" (kept unless four numbers).
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // A bitmap or a collection.
    bool isValid() const override;
    // The view form, then style, the margins and bitmap; the collection is not part of it.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    FString bitmap;
    FString collection;
    uint32 style = 0;
    URect margins;
};

} // namespace Quillmark
