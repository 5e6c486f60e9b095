/*
 * Both functions copy stretches of ordinary characters in one piece and replace the characters in
 * between. The 8-bit version works byte by byte straight into the buffer, choosing its lookup
 * table by mode. The UTF-16 version first builds an escaped string if anything needs replacing,
 * then converts the whole text to UTF-8 in one call, which keeps surrogate pairs together.
 */
#include "base/xml/writer/XmlEscaping.h"

#include "base/core/templates/Buffer.h"
#include "base/xml/parser/XmlEntityTable.h"
#include "platform/locale/TextCodec.h"

#include <string>
#include <string_view>

namespace Quillmark {
namespace {

// The longest UTF-8 form of one UTF-16 unit.
constexpr uint32 kMaxUtf8PerUnit = 3;

bool appendNamedEntity(Buffer& buffer, const char8* name)
{
    return buffer.put('&') && buffer.put(name) && buffer.put(';');
}

// XML's own name where it has one, a numeric character reference otherwise.
bool appendReference(Buffer& buffer, uint8 c)
{
    // The lookup holds the row number plus one, so that 0 can mean "no entity".
    if (uint8 row = XmlBasicEntityLookup[c])
        return appendNamedEntity(buffer, XmlBasicEntities[row - 1].name);
    static constexpr char8 kHexDigits[] = "0123456789abcdef";
    char8 reference[] = { '&', '#', 'x', kHexDigits[c >> 4], kHexDigits[c & 0xF], ';' };
    // Leaves out a leading zero digit by skipping reference[3]: LF (0x0A) becomes "&#xa;", while
    // '$' (0x24) takes the full form "&#x24;".
    if (c < 0x10)
        return buffer.put(reference, 3) && buffer.put(reference + 4, 2);
    return buffer.put(reference, sizeof(reference));
}

// One ANSI character of 0x80 and above as UTF-8; a byte the code page leaves undefined
// becomes U+FFFD.
bool appendAnsiAsUtf8(Buffer& buffer, char8 c)
{
    char16 unit = 0;
    platform::multiByteToWide(platform::kCodePageAnsi, false, &c, 1, &unit, 1);
    char8 bytes[kMaxUtf8PerUnit];
    size_t n = platform::wideToMultiByte(platform::kCodePageUtf8, &unit, 1, bytes, sizeof(bytes));
    return buffer.put(bytes, uint32(n));
}

} // namespace

bool appendXmlText8(Buffer& buffer, const char8* text, bool basicMode)
{
    if (!text)
        return false;
    const auto& lookup = basicMode ? XmlBasicEntityLookup : XmlEntityLookup;
    bool ok = true;
    const char8* run = text;
    for (const char8* p = text; *p; ++p) {
        auto c = static_cast<uint8>(*p);
        bool high = !basicMode && c >= 0x80;
        if (!high && lookup[c] == 0)
            continue;
        // Flushes the plain bytes since the last replacement. For "a<b" this puts "a", then "&lt;"
        // follows, and the final put after the loop adds "b". With ok on the right, later pieces
        // are still attempted after a failure.
        ok = buffer.put(run, uint32(p - run)) && ok;
        ok = (high ? appendAnsiAsUtf8(buffer, *p) : appendReference(buffer, c)) && ok;
        run = p + 1;
    }
    return buffer.put(run, uint32(std::char_traits<char8>::length(run))) && ok;
}

bool appendXmlText16(Buffer& buffer, const char16* text)
{
    if (!text)
        return false;
    std::u16string_view units(text);
    std::u16string escaped;
    size_t run = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        char16 unit = units[i];
        // The range test comes first so that larger units are not used as a table index.
        if (unit >= 0x80 || XmlBasicEntityLookup[unit] == 0)
            continue;
        escaped.append(units.substr(run, i - run));
        escaped.append(u"&").append(XmlBasicEntities16[XmlBasicEntityLookup[unit] - 1].name).append(u";");
        run = i + 1;
    }
    if (run > 0) {
        escaped.append(units.substr(run));
        units = escaped;
    }
    // Has to return here, because a conversion result of 0 counts as failure below.
    if (units.empty())
        return true;
    uint32 fill = buffer.getFillSize();
    if (!buffer.grow(fill + uint32(units.size()) * kMaxUtf8PerUnit))
        return false;
    auto* out = reinterpret_cast<char8*>(buffer.getData()) + fill;
    size_t n = platform::wideToMultiByte(platform::kCodePageUtf8, units.data(), units.size(), out,
        buffer.getSize() - fill);
    return n > 0 && buffer.setFillSize(fill + uint32(n));
}

} // namespace Quillmark
