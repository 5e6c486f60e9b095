#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// An expandable view.
class UIExpandableElement : public UIKindedElement<UIExpandableElement, UIViewElement, UIElementKind::Expandable> {
public:
    // "style" flags.
    static const SkinWord kStyles[];

    UIExpandableElement() = default;

    // The common view attributes, then "style", "base", "expandtemplate", "sizer", "id".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The view form, then style, expandTemplate and id.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    uint32 style = 0;
    FString base;
    FString expandTemplate;
    FString sizer;
    FString id;
};

} // namespace Quillmark
