#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// The scheme section: the named colours, sizes, fonts and cursors of the skin.
class UISchemeElement : public UIKindedElement<UISchemeElement, UIElement, UIElementKind::Scheme> {
public:
    UISchemeElement() = default;
};

} // namespace Quillmark
