// A bitmap font element of a skin: the input's lines are its "chars", "columns",
// "givenwidth", "charwidth" and "fallback" attributes and a text. The font is made from a
// blank sheet with them, then measures and draws the text on one line and wrapped.
#include "base/core/geometry/Rect.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/CodePage.h"
#include "base/core/string/String.h"
#include "base/xml/parser/XmlTagAttributes.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/text/UBitmapFont.h"
#include "ui/skins/elements/styles/UIBitmapFontElement.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    XmlTagAttributes attributes;
    for (const char* name : { "chars", "columns", "givenwidth", "charwidth", "fallback" }) {
        std::string line;
        std::getline(input, line);
        attributes.add(name, line.c_str());
    }
    std::string text;
    std::getline(input, text, '\0');
    UIBitmapFontElement element;
    element.readAttributes(attributes);
    static UBitmap* sheet = new UBitmap(Point(96, 40), 0);
    OPtr<UBitmapFont> font = element.makeFont(sheet);
    if (!font)
        return 0;
    String wide(text.c_str());
    wide.toWideString(kCodePageUtf8);
    const char16* characters = wide.wideText() ? wide.wideText() : u"";
    font->getStringWidth(characters);
    Rect bounds;
    font->getTextBounds(characters, bounds, 0);
    OPtr<UBitmap> target = adoptRef(new UBitmap(Point(64, 32), 0));
    UOffscreen device(target.get());
    font->drawString(characters, device, Rect(0, 0, 64, 32), 0x11, 2, 0);
    font->drawString(characters, device, Rect(0, 0, 64, 32), 0x40, 2, 0);
    return 0;
}
