#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// Another description file to merge. The name holds the file's path (separators "\\").
class UIIncludeElement : public UIKindedElement<UIIncludeElement, UIElement, UIElementKind::Include> {
public:
    UIIncludeElement() = default;

    // "file" into the name (UTF-16, "/" stored as "\\") and "condition"; the base
    // attributes are not read.
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;

    FString condition;
};

} // namespace Quillmark
