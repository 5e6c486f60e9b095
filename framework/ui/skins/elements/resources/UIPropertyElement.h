#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A named value. The name holds the name and the data holds the value.
class UIPropertyElement : public UIKindedElement<UIPropertyElement, UIElement, UIElementKind::Property> {
public:
    UIPropertyElement() = default;

    // "style" flags.
    static const SkinWord kStyles[];
    // The style of a property collected into its view's property collection.
    static constexpr uint32 kEmbedded = 0x1;

    // "name", "value" into the data, "title" (not translated), "extra", "condition" and
    // "style".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;

    FString title;
    FString extra;
    FString condition;
    uint32 style = 0;
};

} // namespace Quillmark
