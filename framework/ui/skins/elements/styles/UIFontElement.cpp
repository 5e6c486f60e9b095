/*
 * Describes a font by face names, size, style, mode and colour, and turns that into a drawable
 * font. makeFont() tries the face names as font families, then as standard fonts, and last the
 * element's own name as a key into the application's default scheme; the colour is put on top of
 * whichever was found. setFont() goes the other way and fills the fields from a font. The
 * attribute and binary methods store the fields without checking that such a font exists.
 */
#include "ui/skins/elements/styles/UIFontElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/CodePage.h"
#include "base/objects/text/CmString.h"
#include "ui/graphics/text/UFont.h"
#include "ui/skins/syntax/SkinAttributeReader.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/scheme/UScheme.h"

#include <string>
#include <vector>

namespace Quillmark {

namespace {

// The face names of a face text: split at commas, blanks trimmed, empty parts dropped;
// UTF-16 through the ANSI code page.
std::vector<String> fontFaceNames(const FString& face)
{
    String narrow(face);
    narrow.toMultiByte(kCodePageAnsi);
    const std::string text = narrow.narrowText() ? narrow.narrowText() : "";
    std::vector<String> names;
    // The loop also visits the part after the last comma, which may be empty. " A, ,B" gives "A"
    // and "B", as a part made up of blanks has no first character to keep.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string part = text.substr(start, end - start);
        const size_t first = part.find_first_not_of(" \t");
        if (first != std::string::npos) {
            String name(part.substr(first, part.find_last_not_of(" \t") - first + 1).c_str());
            name.toWideString(kCodePageAnsi);
            names.push_back(name);
        }
        start = end + 1;
    }
    return names;
}

// The standard font of that name (exactly its face name, or its portable name in any
// letter case), or -1.
int32 standardFontIndex(const String& name)
{
    // Exact face names are tried first; the portable names are the second choice.
    for (int32 index = 0; index < kStandardFontCount; ++index) {
        if (name.compare(ConstString(UFont::getStandardFaceName(index))) == 0)
            return index;
    }
    return UFont::findPortableFaceIndex(name.wideText());
}

UScheme* defaultFontScheme()
{
    // There may be no application object, in which case there is no scheme to take a font from.
    IViewApplication* application = viewApplication();
    return application ? application->getDefaultScheme() : nullptr;
}

} // namespace

const SkinWord UIFontElement::kStyles[] = {
    { "bold", UFont::kBold },
    { "italic", UFont::kItalic },
    { "underline", UFont::kUnderline },
    { "strikeout", UFont::kStrikeout },
    { "anti-aliased", UFont::kAntialiased },
    { "mono-spacing", UFont::kMonospaced },
    { nullptr, 0 },
};

void UIFontElement::readAttributes(const XmlTagAttributes& list)
{
    UIElement::readAttributes(list);
    SkinAttributeReader attributes(list);
    face.assign(attributes.getAttribute("face"));
    attributes.hasIntAttribute("size", size);
    style = SkinSyntax::parseStyle(attributes.getAttribute("style"), kStyles);
    // Mode and colour change only when given: a mode other than "opaque" leaves the earlier one in
    // place, whereas style is parsed anew at each read.
    const char8* modeText = attributes.getAttribute("mode");
    if (modeText && ConstString(modeText) == "opaque")
        mode = kOpaque;
    if (const char8* colorText = attributes.getAttribute("color"))
        color.assign(colorText);
}

void UIFontElement::writeAttributes(CmArray& list) const
{
    UIElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setAttribute("face", face);
    attributes.setIntAttribute("size", size, false);
    attributes.setStyleAttribute("style", style, kStyles);
    // Modes other than opaque have no word and give an empty text.
    attributes.setAttribute("mode", mode == kOpaque ? "opaque" : "");
    attributes.setAttribute("color", color);
}

bool UIFontElement::readBinary(FStreamer& stream)
{
    // The stream holds 16-bit values, so style and mode pass through locals of that size. They are
    // taken over once both have been read; a failure at the colour after that leaves them changed.
    uint16 readStyle = 0;
    int16 readMode = 0;
    if (!UIElement::readBinary(stream) || !face.readFromStream(stream) || !stream.readInt32(size)
        || !stream.readInt16u(readStyle) || !stream.readInt16(readMode))
        return false;
    style = readStyle;
    mode = readMode;
    return color.readFromStream(stream);
}

bool UIFontElement::writeBinary(FStreamer& stream) const
{
    return UIElement::writeBinary(stream) && CmString::writeStringToStreamer(face, stream) && stream.writeInt32(size)
        && stream.writeInt16u(uint16(style)) && stream.writeInt16(int16(mode))
        && CmString::writeStringToStreamer(color, stream);
}

// A name is enough without a face, since makeFont() can look it up as a scheme font.
bool UIFontElement::isValid() const { return !face.isEmpty() || hasName(); }

bool UIFontElement::makeFont(UFont& font) const
{
    const std::vector<String> names = fontFaceNames(face);
    UFont made;
    bool found = false;
    for (const String& name : names) {
        // The font system matches any name to some face: a face counts when it has a
        // family of that name.
        if (UFont::findFamilyIndex(name.wideText()) >= 0 && made.selectFace(name.wideText(), size, uint16(style))) {
            made.setMode(uint16(mode));
            found = true;
            break;
        }
    }
    // Runs after the family search has failed for the whole list, so a later name with a family
    // wins over an earlier one that is merely a standard font.
    for (size_t index = 0; !found && index < names.size(); ++index) {
        const int32 standard = standardFontIndex(names[index]);
        if (standard >= 0) {
            made = UFont(StandardFont(standard), size, uint16(style), uint16(mode), 1.0f);
            found = true;
        }
    }
    // The element's name is looked up only when no face name led to a font.
    const int32 key = found ? -1 : UScheme::fontKeyIndex(getName().narrowText());
    UScheme* scheme = key >= 0 ? defaultFontScheme() : nullptr;
    if (scheme) {
        made = scheme->getFont(key);
        // A style of 0 keeps the scheme font's own style, and its size is kept in either case; the
        // mode is always replaced.
        if (style != 0)
            made.setStyle(uint16(style));
        made.setMode(uint16(mode));
        found = true;
    }
    if (!found)
        return false;
    UColor fontColor;
    // A colour text that does not parse leaves the font's colour as it is, which for a scheme font
    // is the scheme's.
    if (SkinSyntax::parseColor(color.narrowText(), fontColor))
        made.setColor(fontColor);
    // Assigned on success alone, so the caller's font is untouched when false is returned.
    font = made;
    return true;
}

void UIFontElement::setFont(const UFont& font)
{
    face.assign(font.getFace());
    // Brings the face to the ANSI code page, the form in which fontFaceNames() splits it.
    face.toMultiByte(kCodePageAnsi);
    size = font.getSize();
    style = font.getStyle();
    mode = font.getMode();
    String colorText;
    font.getColor().toString(colorText);
    color.assign(colorText);
}

} // namespace Quillmark
