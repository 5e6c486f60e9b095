/*
 * Holds the helpers of a bus record: lookups on its fields, the bounded copy of its name and the
 * deletion of a whole list.
 */
#include "extension/iounit/DirectMonitorInfo.h"

#include <algorithm>

using namespace Quillmark;

namespace RUX {

bool DirectMonitorInfo::isMixerRecord() const
{
    return className.compare(kMixerClassName, String::kCaseSensitive) == 0;
}

String DirectMonitorInfo::nameText() const
{
    return String(name);
}

int32 DirectMonitorInfo::portAt(int32 slot) const
{
    // The dictionary's lookup is not const; it changes nothing.
    auto& map = const_cast<TDictionary<int32, int32>&>(ports);
    return map.contains(slot) ? map.lookup(slot).value : -1;
}

void copyWideName(char16 (&name)[DirectMonitorInfo::kNameLength], const char16* text)
{
    int32 length = 0;
    // One unit stays free for the terminator, so a text of 300 units keeps its first 259 and the
    // fill writes the last.
    while (text && length < DirectMonitorInfo::kNameLength - 1 && text[length] != 0) {
        name[length] = text[length];
        ++length;
    }
    std::fill(name + length, name + DirectMonitorInfo::kNameLength, char16(0));
}

void deleteBusRecords(BusList& list)
{
    // The pointers in any other list that shares these records dangle afterwards.
    for (DirectMonitorInfo* record : list)
        delete record;
    list.removeAll();
}

} // namespace RUX
