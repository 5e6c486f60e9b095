#pragma once

#include "base/core/object/IPtr.h"
#include "ui/graphics/bitmaps/UBitmapCollection.h"
#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A named group of bitmaps and sections.
class UIBitmapCollectionElement : public UIKindedElement<UIBitmapCollectionElement, UIElement, UIElementKind::BitmapCollection> {
public:
    UIBitmapCollectionElement() = default;

    // Built on first lookup.
    IPtr<UBitmapCollection> collection;
};

} // namespace Quillmark
