/*
 * Keeps the newest text at position 0 by clearing room first and then inserting through the base
 * class, whose insertAt and removeAt look after the range.
 */
#include "base/runtime/valueobjects/URecentStringListValue.h"

#include "base/objects/attributes/FAttributes.h"

namespace Quillmark {

QM_REGISTER_CLASS(URecentStringListValue, &UStringListValue::metaClassRecord);

int32 URecentStringListValue::setMaxRecent(int32 count)
{
    // The second test ends the loop on an empty list when count is negative.
    while (countStrings() > count && countStrings() > 0)
        removeAt(countStrings() - 1);
    m_maxRecent = count;
    return countStrings();
}

bool URecentStringListValue::storeAttributes(FAttributes& attributes)
{
    UStringListValue::storeAttributes(attributes);
    attributes.setInt64("Max Recent", m_maxRecent);
    return true;
}

bool URecentStringListValue::restoreAttributes(FAttributes& attributes)
{
    UStringListValue::restoreAttributes(attributes);
    attributes.getInt32("Max Recent", m_maxRecent);
    return true;
}

bool URecentStringListValue::addString(const char16* text)
{
    // The earlier copy goes before the test for a full list: re-adding a listed text to 5 of 5
    // leaves 4, so no other text is dropped.
    int32 earlier = indexOfString(text);
    if (earlier >= 0)
        removeAt(earlier);
    if (countStrings() == m_maxRecent && countStrings() > 0)
        removeAt(countStrings() - 1);
    return insertAt(0, text);
}

} // namespace Quillmark
