#pragma once

#include "ui/graphics/types/URect.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A template from which views and windows are built: its background, wallpaper and
// scheme, the dialog buttons, the style of the window made for it and its size limits.
class UITemplateElement : public UIKindedElement<UITemplateElement, UIViewElement, UIElementKind::Template> {
public:
    // "buttons" flags.
    static const SkinWord kButtons[];
    static constexpr uint8 kOkButton = 0x01;
    static constexpr uint8 kCancelButton = 0x02;
    static constexpr uint8 kCancelIsDefault = 0x80;
    // The preset words of "style" (a choice).
    static const SkinWord kStylePresets[];
    // The window flag words of "style".
    static const SkinWord kWindowStyles[];
    // "view-style" flags.
    static const SkinWord kViewStyles[];
    static constexpr uint32 kFocusController = 0x1;
    static constexpr uint32 kStrippable = 0x2;
    static constexpr uint32 kAlwaysResizeToContent = 0x4;

    UITemplateElement() = default;

    // The common view attributes, then "background", "wallpaper", "scheme", "buttons",
    // "style" (a preset and window flags), "background-style", "view-style", "sizelimit"
    // (four numbers, else kept as an expression) and "help".
    void readAttributes(const XmlTagAttributes& list) override;
    // The same attributes back; "style" is the preset word followed by the window flag
    // words, which reads back to the same two values.
    void writeAttributes(CmArray& list) const override;
    // The view form, then background, an empty text, scheme, buttons, window style and
    // help.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    // resolveSize, the children, then the size limit: its text evaluated, and a minimum of
    // -1 replaced by the template's own extent.
    void resolve() override;
    UIElement* getTemplate() const override { return const_cast<UITemplateElement*>(this); }

    FString background;
    FString wallpaper;
    FString scheme;
    uint8 buttons = 0;
    // The preset value with the window flags.
    uint32 windowStyle = 0;
    // The preset value alone.
    uint32 stylePreset = 0;
    uint32 backgroundStyle = 0;
    uint32 viewStyle = 0;
    FString help;
    // Minimum width and height, maximum width and height.
    URect sizeLimits;
    // "sizelimit" when it was not four numbers: a layout expression.
    FString sizeLimitText;
};

} // namespace Quillmark
