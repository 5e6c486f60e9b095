#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// Switches variant names on while its content is built. The name holds the names,
// separated by "|".
class UISetElement : public UIKindedElement<UISetElement, UIElement, UIElementKind::Set> {
public:
    UISetElement() = default;

    // "condition" into the name; the base attributes are not read.
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
};

} // namespace Quillmark
