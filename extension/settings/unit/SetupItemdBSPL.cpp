/*
 * Exchanges the offset as decimal text, shortened before it is handed out, and offers a
 * whole-number reading beside it.
 */
#include "extension/settings/unit/SetupItemdBSPL.h"

#include "base/runtime/valueobjects/ValueText.h"

#include <cstring>

using namespace Quillmark;

int32 SetupItemdBSPL::getValue()
{
    // The setting keeps its offset finite, but not within its reported range.
    return typed() ? saturatedInt32(typed()->getOffset()) : 0;
}

String& SetupItemdBSPL::getValueText(String& out)
{
    out.printf("%lf", typed() ? typed()->getOffset() : 0.0);
    const char8* text = out.narrowText();
    const char8* point = text ? std::strchr(text, '.') : nullptr;
    if (!point)
        return out;
    int32 end = out.length();
    // Keeps the point and one digit behind it: in "4.000000" the point is at index 1, so keep is 3
    // and the text ends as "4.0".
    const int32 keep = int32(point - text) + 2;
    while (end > keep && text[end - 1] == '0')
        --end;
    out.remove(uint32(end));
    return out;
}

void SetupItemdBSPL::setValueText(const String& text)
{
    double offset = 0.0;
    if (typed() && text.scanFloat(offset, 0, true))
        typed()->setOffset(offset);
}
