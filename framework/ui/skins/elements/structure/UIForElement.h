#pragma once

#include "ui/graphics/types/UPoint.h"
#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A loop over a range. The name holds the loop variable.
class UIForElement : public UIKindedElement<UIForElement, UIElement, UIElementKind::For> {
public:
    UIForElement() = default;

    // "style" flags.
    static const SkinWord kStyles[];

    // "variable" into the name, "range" and "offset" (two numbers each, else unchanged),
    // "step", "condition" and "style"; the base attributes are not read.
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;

    // From (x) and to (y).
    UPoint range;
    UPoint offset;
    FString condition;
    int32 step = 1;
    uint32 style = 0;
};

} // namespace Quillmark
