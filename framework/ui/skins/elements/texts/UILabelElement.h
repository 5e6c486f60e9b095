#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A label.
class UILabelElement : public UIKindedElement<UILabelElement, UIViewElement, UIElementKind::Label> {
public:
    // "style" flags.
    static const SkinWord kStyles[];

    UILabelElement() = default;

    // The common view attributes, then "just" (alignment, "left" by default) and "style".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The view form, then style and the justification.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    int32 just = 1;
    uint32 style = 0;
};

} // namespace Quillmark
