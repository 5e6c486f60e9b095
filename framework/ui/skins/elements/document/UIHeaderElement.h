#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// The header section: infos, includes, translations and header bitmaps.
class UIHeaderElement : public UIKindedElement<UIHeaderElement, UIElement, UIElementKind::Header> {
public:
    UIHeaderElement() = default;
};

} // namespace Quillmark
