/*
 * Stores the description of a bitmap font and builds the font from it. The attribute and binary
 * methods move the raw texts and numbers; they are interpreted when makeFont() runs. That creates
 * the font from a picture, then sets its character widths, measured from the pixels or parsed from
 * a list, and last its fallback font, for which the text is turned into a tag and handed to a
 * temporary font element. Texts are converted from UTF-8 to UTF-16 for parsing by character.
 */
#include "ui/skins/elements/styles/UIBitmapFontElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/CodePage.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "base/objects/text/CmString.h"
#include "base/xml/parser/XmlTagAttributes.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/text/UFont.h"
#include "ui/skins/elements/styles/UIFontElement.h"
#include "ui/skins/syntax/SkinAttributeReader.h"
#include "ui/skins/syntax/SkinAttributes.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <string_view>

namespace Quillmark {

namespace {

// Works on a copy, as the conversion changes the string in place. A null wide text becomes an
// empty string, because std::u16string must not be built from null.
std::u16string bitmapFontWideText(const FString& text)
{
    String wide(text);
    wide.toWideString(kCodePageUtf8);
    return wide.wideText() ? std::u16string(wide.wideText()) : std::u16string();
}

std::string bitmapFontNarrowText(std::u16string_view text)
{
    // The view may be a piece of a longer text with no terminator of its own, so it is copied into
    // a string before its pointer is used.
    String narrow(std::u16string(text).c_str());
    narrow.toMultiByte(kCodePageUtf8);
    return narrow.narrowText() ? narrow.narrowText() : "";
}

// The last column of the drawn glyph holding a pixel with any channel set, or -1.
int32 lastInkedGlyphColumn(UBitmap& glyph)
{
    // With premultiplied pixels a fully transparent one is zero in all channels, whatever its
    // colour was, and so counts as empty.
    BitmapPixelAccess access(glyph.getImage(), Graphics::kLockPremultiplied);
    int32 last = -1;
    for (; access.pixel(); access.advance()) {
        const uint8* pixel = access.pixel();
        // Pixels of several rows are visited, so the largest column is kept rather than the latest
        // one.
        if ((pixel[0] | pixel[1] | pixel[2] | pixel[3]) != 0 && access.x() > last)
            last = access.x();
    }
    return last;
}

// One char width: pixels, or a part of the cell width for a width with "." up to 1.0.
void setGlyphWidths(UBitmapFont& font, char16 first, char16 last, const std::string& digits)
{
    // Widths beyond what an advance holds are cut to it.
    const double width = std::clamp(std::strtod(digits.c_str(), nullptr), 0.0, double(std::numeric_limits<int16>::max()));
    // "0.5" is half the cell and "1.0" the whole cell, but "1" is one pixel and "12.5" is cut to
    // 12 pixels.
    const bool relative = digits.find('.') != std::string::npos && width <= 1.0;
    // The counter is wider than char16: a range ending at 0xFFFF would otherwise wrap and never
    // finish. A reversed range sets nothing.
    for (int32 code = first; code <= last; ++code) {
        if (relative)
            font.setCharWidthFactor(code, float(width));
        else
            font.setCharWidth(code, int32(width));
    }
}

} // namespace

void UIBitmapFontElement::readAttributes(const XmlTagAttributes& list)
{
    UIElement::readAttributes(list);
    SkinAttributeReader attributes(list);
    bitmap.assign(attributes.getAttribute("bitmap"));
    chars.assign(attributes.getAttribute("chars"));
    charWidth.assign(attributes.getAttribute("charwidth"));
    columns = int16(attributes.getIntAttribute("columns", 1));
    givenWidth = int16(attributes.getIntAttribute("givenwidth", 0));
    fallback.assign(attributes.getAttribute("fallback"));
}

void UIBitmapFontElement::writeAttributes(CmArray& list) const
{
    UIElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setAttribute("bitmap", bitmap);
    attributes.setAttribute("chars", chars);
    attributes.setAttribute("charwidth", charWidth);
    attributes.setIntAttribute("columns", columns, false);
    attributes.setIntAttribute("givenwidth", givenWidth, false);
    attributes.setAttribute("fallback", fallback);
}

bool UIBitmapFontElement::readBinary(FStreamer& stream)
{
    // The char widths follow the two numbers here, unlike in the attributes; writeBinary() must
    // keep this same order. A failure ends the chain, with the fields before it already replaced.
    return UIElement::readBinary(stream) && bitmap.readFromStream(stream) && chars.readFromStream(stream)
        && stream.readInt16(columns) && stream.readInt16(givenWidth) && charWidth.readFromStream(stream)
        && fallback.readFromStream(stream);
}

bool UIBitmapFontElement::writeBinary(FStreamer& stream) const
{
    return UIElement::writeBinary(stream) && CmString::writeStringToStreamer(bitmap, stream)
        && CmString::writeStringToStreamer(chars, stream) && stream.writeInt16(columns) && stream.writeInt16(givenWidth)
        && CmString::writeStringToStreamer(charWidth, stream) && CmString::writeStringToStreamer(fallback, stream);
}

OPtr<UBitmapFont> UIBitmapFontElement::makeFont(UBitmap* picture) const
{
    const std::u16string characters = bitmapFontWideText(chars);
    OPtr<UBitmapFont> made = UBitmapFont::create(picture, characters.c_str(), columns, givenWidth);
    if (!made)
        return nullptr;
    // Needs the finished font, since "auto" asks it for its cell size, characters and picture.
    applyCharWidths(*made);
    applyFallback(*made);
    return made;
}

void UIBitmapFontElement::measureGlyphs(UBitmapFont& target) const
{
    const int32 width = target.getCellWidth();
    const int32 height = target.getCellHeight();
    // Held for the whole loop, because the code pointer runs through its text.
    const String codes = target.getCharacters();
    for (const char16* code = codes.wideText(); code && *code; ++code) {
        const int32 index = target.getGlyphIndex(*code);
        // Glyphs are counted row by row: with 10 columns and cells of 8 by 16, index 23 is column
        // 3 of row 2, so left is 24 and top is 32.
        const int32 left = width * (index % target.getColumns());
        const int32 top = height * (index / target.getColumns());
        OPtr<UBitmap> glyph = adoptRef(new UBitmap(Point(width, height), 0));
        {
            // The inner block ends the drawing device before the pixels of the glyph are read.
            UOffscreen device(glyph.get());
            device.drawBitmap(target.getBitmap(), Rect(left, top, left + width, top + height), Rect(0, 0, width, height), 0);
        }
        const int32 last = lastInkedGlyphColumn(*glyph);
        // Columns count from 0, so last + 2 leaves one blank column after the ink. In a cell 10
        // wide, a last column of 4 gives 6 and an empty glyph gives 8; a last column of 8 would
        // give 10, so the width is left alone.
        if (last < 0)
            target.setCharWidth(*code, width - 2);
        else if (last + 2 < width)
            target.setCharWidth(*code, last + 2);
    }
}

void UIBitmapFontElement::applyCharWidths(UBitmapFont& target) const
{
    if (ConstString(charWidth) == "auto") {
        measureGlyphs(target);
        return;
    }
    const std::u16string text = bitmapFontWideText(charWidth);
    size_t at = 0;
    while (at < text.size()) {
        // Blanks are not skipped: one after a separator is itself taken as the character whose
        // width is given.
        char16 first = text[at];
        char16 last = first;
        // The range form takes five characters, "[a-z]", and the length test keeps the reads up to
        // at + 4 inside the text. Anything else is taken as a single character.
        if (first == u'[' && at + 4 < text.size() && text[at + 2] == u'-' && text[at + 4] == u']') {
            first = text[at + 1];
            last = text[at + 3];
        }
        // The search starts one past the entry's first character, so "==5," sets the width of "="
        // itself.
        const size_t equals = text.find(u'=', at + 1);
        if (equals == std::u16string::npos)
            return;
        std::string digits;
        size_t end = equals + 1;
        // Characters other than digits and "." are passed over, so "7px" reads as 7. In "a=5,b=6"
        // the first entry is applied and the second, having no separator, is not.
        for (; end < text.size() && text[end] != u',' && text[end] != u';'; ++end) {
            if ((text[end] >= u'0' && text[end] <= u'9') || text[end] == u'.')
                digits.push_back(char(text[end]));
        }
        // An entry without its separator counts for nothing.
        if (end >= text.size())
            return;
        setGlyphWidths(target, first, last, digits);
        at = end + 1;
    }
}

void UIBitmapFontElement::applyFallback(UBitmapFont& target) const
{
    const std::u16string text = bitmapFontWideText(fallback);
    if (text.empty())
        return;
    // The array owns the attributes that the writer adds, so they are freed with it. It is
    // declared before the tag and outlives it, which keeps the texts passed on below alive.
    CmArray attributes(0, 10);
    attributes.setOwnership(CmContainer::kOwned);
    SkinAttributes writer(attributes);
    // In "size:14|style:bold" the items start at 0 and 8. The last one ends at the text's size,
    // 18, so start becomes 19 and the loop stops.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find(u'|', start);
        if (end == std::u16string::npos)
            end = text.size();
        const std::u16string_view item(text.data() + start, end - start);
        // Splitting at the first colon lets a value contain further colons; an item without one is
        // ignored.
        const size_t colon = item.find(u':');
        if (colon != std::u16string_view::npos)
            writer.setAttribute(bitmapFontNarrowText(item.substr(0, colon)).c_str(), bitmapFontNarrowText(item.substr(colon + 1)).c_str());
        start = end + 1;
    }
    // The font reads the items as a start tag's attributes.
    XmlTagAttributes tag;
    for (CmObject* item : attributes) {
        const auto* attribute = static_cast<const FXmlAttribute*>(item);
        tag.add(attribute->name.narrowText(), attribute->value.narrowText());
    }
    UIFontElement reader;
    reader.readAttributes(tag);
    UFont resolved;
    // A default font is set as the fallback when the items lead to no font.
    if (!reader.makeFont(resolved))
        resolved = UFont();
    target.setFallbackFont(resolved);
}

} // namespace Quillmark
