#pragma once

#include "ui/graphics/types/URect.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// An image view.
class UIImageElement : public UIViewElement {
public:
    static constexpr int32 kKind = 69;

    UIImageElement() = default;

    // The common view attributes, then "bitmap", "collection", "style" (flags of
    // SkinWordTables::kImageStyle) and "margins" (kept unless four numbers).
    void readAttributes(const CmArray& list) override;
    void writeAttributes(CmArray& list) const override;
    // A bitmap or a collection.
    bool isValid() const override;
    // The view form, then style, the margins and bitmap; the collection is not part of it.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    FString bitmap;
    FString collection;
    uint32 style = 0;
    URect margins;
};

} // namespace Quillmark
