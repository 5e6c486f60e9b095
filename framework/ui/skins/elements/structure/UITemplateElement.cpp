/*
 * Carries a template between its tag attributes, its binary form and its final size limits. The
 * word tables turn flag and choice words into numbers and back for both attribute methods, which
 * keeps the two in step. A size limit that is not four numbers is held as text while reading;
 * resolve() evaluates it once the base class has resolved, then fills in minimums left at -1. The
 * binary form carries fewer fields, in a fixed order.
 */
#include "ui/skins/elements/structure/UITemplateElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/skins/syntax/SkinWordTables.h"

#include <array>
#include <string>
#include <string_view>

namespace Quillmark {

const SkinWord UITemplateElement::kButtons[] = {
    { "ok", kOkButton },
    { "cancel", kCancelButton },
    { "cancel-is-default", kCancelIsDefault },
    { nullptr, 0 },
};

// Presets are sums of window style bits: panelstyle 0xD0 is frame 0x80, title 0x40 and closebutton
// 0x10. The bit 0x80000 in dialogstyle has no word in kWindowStyles, so the preset word alone
// stands for it in the text form.
const SkinWord UITemplateElement::kStylePresets[] = {
    { "windowstyle", 0xFD },
    { "panelstyle", 0xD0 },
    { "dialogstyle", 0x800F0 },
    { "skinstyle", 0x8200 },
    { nullptr, 0 },
};

// closewindow 0x60000 joins close-on-enter 0x20000 and close-on-escape 0x40000.
const SkinWord UITemplateElement::kWindowStyles[] = {
    { "sizable", 0x1 },
    { "maximize", 0x4 },
    { "minimize", 0x8 },
    { "closebutton", 0x10 },
    { "title", 0x40 },
    { "frame", 0x80 },
    { "sizegrip", 0x800 },
    { "menu", 0x20 },
    { "noerase", 0x200 },
    { "focusnavigation", 0x400 },
    { "remembersize", 0x1000 },
    { "rememberpos", 0x2000 },
    { "rememberviews", 0x4000 },
    { "clientmovable", 0x8000 },
    { "closewindow", 0x60000 },
    { "close-on-enter", 0x20000 },
    { "close-on-escape", 0x40000 },
    { "transparent", 0x8000000 },
    { "customlook", 0x10000000 },
    { "noactivate", 0x10000 },
    { nullptr, 0 },
};

const SkinWord UITemplateElement::kViewStyles[] = {
    { "focusController", kFocusController },
    { "strippable", kStrippable },
    { "alwaysResizeToContent", kAlwaysResizeToContent },
    { nullptr, 0 },
};

void UITemplateElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    // The template's own attributes, found in one pass.
    enum { kBackground,
        kWallpaper,
        kScheme,
        kButtonsValue,
        kStyle,
        kBackgroundStyle,
        kViewStyle,
        kSizeLimit,
        kHelp };
    // The names must stand in the order of the enum above, because its constants index the values
    // found for them.
    static constexpr std::array<std::string_view, 9> kNames
        = { "background", "wallpaper", "scheme", "buttons", "style", "background-style", "view-style", "sizelimit", "help" };
    static constexpr SkinAttributes::NameSet kNameSet { kNames };
    std::array<const char8*, kNames.size()> values;
    SkinAttributes::getAttributes(list, kNameSet, values);
    background.assign(values[kBackground]);
    wallpaper.assign(values[kWallpaper]);
    scheme.assign(values[kScheme]);
    buttons = uint8(SkinSyntax::parseStyle(values[kButtonsValue], kButtons));
    stylePreset = uint32(SkinSyntax::parseChoice(values[kStyle], kStylePresets));
    // The same text is parsed twice, for the preset and for the flags: "panelstyle sizable" gives
    // the preset 0xD0 and the window style 0xD0 | 0x1 = 0xD1.
    windowStyle = stylePreset | SkinSyntax::parseStyle(values[kStyle], kWindowStyles);
    backgroundStyle = SkinSyntax::parseStyle(values[kBackgroundStyle], SkinWordTables::kImageStyle);
    viewStyle = SkinSyntax::parseStyle(values[kViewStyle], kViewStyles);
    // Text that is no rectangle waits for resolve(); a missing attribute becomes an empty text,
    // which resolve() skips.
    if (!SkinSyntax::parseRect(values[kSizeLimit], sizeLimits))
        sizeLimitText.assign(values[kSizeLimit] ? values[kSizeLimit] : "");
    help.assign(values[kHelp]);
}

void UITemplateElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setAttribute("background", background);
    attributes.setAttribute("wallpaper", wallpaper);
    attributes.setAttribute("scheme", scheme);
    attributes.setStyleAttribute("buttons", buttons, kButtons);
    attributes.setChoiceAttribute("style", stylePreset, kStylePresets);
    // Appended after the preset word, so this must follow the line above. The window style still
    // contains the preset's bits; repeating them as words does no harm, as reading ORs them
    // together.
    attributes.appendStyleAttribute("style", windowStyle, kWindowStyles);
    attributes.setStyleAttribute("background-style", backgroundStyle, SkinWordTables::kImageStyle);
    attributes.setStyleAttribute("view-style", viewStyle, kViewStyles);
    attributes.setRectAttribute("sizelimit", sizeLimits);
    attributes.setAttribute("help", help);
}

bool UITemplateElement::readBinary(FStreamer& stream)
{
    // Takes the text between background and scheme out of the stream, so that the later fields are
    // read from their right places; wallpaper is left as it was.
    FString unused;
    return UIViewElement::readBinary(stream) && background.readFromStream(stream) && unused.readFromStream(stream)
        && scheme.readFromStream(stream) && stream.readUChar8(buttons) && stream.readInt32u(windowStyle)
        && help.readFromStream(stream);
}

bool UITemplateElement::writeBinary(FStreamer& stream) const
{
    // The empty text fills the place that readBinary() skips. Both chains must keep the same
    // order, and both stop at the first failure.
    return UIViewElement::writeBinary(stream) && CmString::writeStringToStreamer(background, stream)
        && CmString::writeStringToStreamer(FString(), stream) && CmString::writeStringToStreamer(scheme, stream)
        && stream.writeUChar8(buttons) && stream.writeInt32u(windowStyle) && CmString::writeStringToStreamer(help, stream);
}

void UITemplateElement::resolve()
{
    // Has to come first, since width and height are used below as replacements for -1.
    UIViewElement::resolve();
    if (!sizeLimitText.isEmpty()) {
        Rect result;
        if (evaluateLayoutExpression(std::string(sizeLimitText.narrowText()).c_str(), result, 0))
            sizeLimits = Rect(result.left, result.top, span(result.left, result.right), span(result.top, result.bottom));
        // Cleared whether or not evaluation worked, so a second resolve() does not evaluate again.
        sizeLimitText.assign("");
    }
    // Tested after the expression, so a -1 that it yields is replaced too: with a width of 400, a
    // minimum width of -1 becomes 400.
    if (sizeLimits.left == -1)
        sizeLimits.left = width;
    if (sizeLimits.top == -1)
        sizeLimits.top = height;
}

} // namespace Quillmark
