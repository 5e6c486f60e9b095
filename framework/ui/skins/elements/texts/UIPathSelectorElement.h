#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A path selector.
class UIPathSelectorElement : public UIKindedElement<UIPathSelectorElement, UIViewElement, UIElementKind::PathSelector> {
public:
    // "style" flags.
    static const SkinWord kStyles[];

    UIPathSelectorElement() = default;

    // The common view attributes, then "style".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The view form, then style.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    uint32 style = 0;
};

} // namespace Quillmark
