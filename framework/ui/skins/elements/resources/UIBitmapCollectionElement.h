#pragma once

#include "base/core/object/IPtr.h"
#include "ui/graphics/bitmaps/UBitmapCollection.h"
#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// A named group of bitmaps and sections.
class UIBitmapCollectionElement : public UIElement {
public:
    static constexpr int32 kKind = 11;

    UIBitmapCollectionElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    // Built on first lookup.
    IPtr<UBitmapCollection> collection;
};

} // namespace Quillmark
