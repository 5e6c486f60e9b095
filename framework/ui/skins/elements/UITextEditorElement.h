#pragma once

#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A multi-line text editor.
class UITextEditorElement : public UIViewElement {
public:
    static constexpr int32 kKind = 86;

    UITextEditorElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    uint32 style = 0;
    FString bgColor;
};

} // namespace Quillmark
