#pragma once

#include "base/core/object/IPtr.h"
#include "ui/skins/elements/resources/UPropertyCollection.h"
#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A named group of properties.
class UIPropertyCollectionElement : public UIKindedElement<UIPropertyCollectionElement, UIElement, UIElementKind::PropertyCollection> {
public:
    UIPropertyCollectionElement() = default;

    // The property collection, built on first lookup; null until then.
    IPtr<UPropertyCollection> collection;
};

} // namespace Quillmark
