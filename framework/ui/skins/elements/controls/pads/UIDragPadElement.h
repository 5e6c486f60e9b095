#pragma once

#include "ui/graphics/types/URect.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A drag pad: a view that data is dragged from (source) or dropped onto (target).
class UIDragPadElement : public UIKindedElement<UIDragPadElement, UIViewElement, UIElementKind::DragPad> {
public:
    // "style" flags.
    static const SkinWord kStyles[];

    UIDragPadElement() = default;

    // The common view attributes, then "style", "source", "target", "color", "margins".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    bool isValid() const override;
    // The kind has no binary form: false at once.
    bool readBinary(FStreamer&) override { return false; }
    bool writeBinary(FStreamer&) const override { return false; }

    FString source;
    FString target;
    FString color;
    URect margins;
    uint32 style = 0;
};

} // namespace Quillmark
