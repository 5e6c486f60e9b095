#pragma once

#include "ui/skins/elements/texts/UIEditElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A value edit box.
class UIValueBoxElement : public UIKindedElement<UIValueBoxElement, UIEditElement, UIElementKind::ValueBox> {
public:
    UIValueBoxElement() = default;

    // The edit attributes, with the value box flags of "style" added.
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
};

} // namespace Quillmark
