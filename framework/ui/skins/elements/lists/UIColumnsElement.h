#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// The column set of a list view.
class UIColumnsElement : public UIKindedElement<UIColumnsElement, UIElement, UIElementKind::Columns> {
public:
    UIColumnsElement() = default;

    // "style" flags, also the actions a column disables.
    static const SkinWord kStyles[];

    // Name and data, "style" and "autosave".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;

    uint32 style = 0;
    FString autosave;
};

} // namespace Quillmark
