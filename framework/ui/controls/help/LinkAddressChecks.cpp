/*
 * Judges addresses by their shape alone, with string searches. Both checks treat null as empty
 * text, which fails, and end in the same test of the part after the last dot.
 */
#include "ui/controls/help/LinkAddressChecks.h"

#include "base/core/string/String.h"

namespace Quillmark {

namespace {

// The part of text after its last ".", or the whole text without one, is not empty.
bool hasLastPart(const String& text)
{
    // "a.b" has its dot at 1 and passes as 2 < 3, while "a." fails as 2 < 2 is false.
    int32 dot = text.findPrev(-1, u'.');
    return dot < 0 ? !text.isEmpty() : dot + 1 < text.length();
}

} // namespace

bool isValidURL(const char16* text)
{
    String address(text ? text : u"");
    int32 colon = address.findNext(0, u':');
    int32 slash = address.findNext(0, u'/');
    if (colon < 0 || slash < 0)
        return false;
    String rest;
    if (slash + 2 < address.length())
        address.extract(rest, uint32(slash + 2));
    return colon > 0 && !rest.isEmpty() && hasLastPart(rest);
}

bool isValidMailAddress(const char16* text)
{
    String address(text ? text : u"");
    int32 at = address.findNext(0, u'@');
    if (at < 0)
        return false;
    String domain;
    if (at + 1 < address.length())
        address.extract(domain, uint32(at + 1));
    return at > 0 && !domain.isEmpty() && hasLastPart(domain);
}

} // namespace Quillmark
