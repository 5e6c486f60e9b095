#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A multi-line text editor.
class UITextEditorElement : public UIKindedElement<UITextEditorElement, UIViewElement, UIElementKind::TextEditor> {
public:
    // "style" flags.
    static const SkinWord kStyles[];

    UITextEditorElement() = default;

    // The common view attributes, then "style" and "bgcolor".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The view form, then style; the background colour is not part of it.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    uint32 style = 0;
    FString bgColor;
};

} // namespace Quillmark
