#pragma once

#include "ui/graphics/types/URect.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A template from which views and windows are built.
class UITemplateElement : public UIViewElement {
public:
    static constexpr int32 kKind = 46;

    UITemplateElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    // resolveSize, the children, then the size limit: its text evaluated, and a minimum of
    // -1 replaced by the template's own extent.
    void resolve() override;
    UIElement* getTemplate() const override { return const_cast<UITemplateElement*>(this); }

    FString background;
    FString wallpaper;
    FString scheme;
    uint8 buttons = 0;
    // The named style value with the named flags.
    int32 windowStyle = 0;
    // The named style value alone.
    int32 styleValue = 0;
    uint32 backgroundStyle = 0;
    uint32 viewStyle = 0;
    FString help;
    // Minimum width and height, maximum width and height.
    URect sizeLimit;
    // "sizelimit" when it was not four numbers.
    FString sizeLimitText;
};

} // namespace Quillmark
