#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// Shows one of several alternatives.
class UIAlternativeElement : public UIKindedElement<UIAlternativeElement, UIViewElement, UIElementKind::Alternative> {
public:
    // "style" flags.
    static const SkinWord kStyles[];

    UIAlternativeElement() = default;

    // The common view attributes, then "style".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The view form, then style.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    uint32 style = 0;
};

} // namespace Quillmark
