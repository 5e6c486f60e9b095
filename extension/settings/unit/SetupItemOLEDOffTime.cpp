/*
 * Translates between the index held by the setting and the minutes carried in the document, so
 * that index 5 is written as 10.
 */
#include "extension/settings/unit/SetupItemOLEDOffTime.h"

#include <iterator>

using namespace Quillmark;

namespace {

// Minutes and names are matched by position, so an entry added to one table needs its counterpart
// in the other.
const int32 kOffTimeMinutes[] = { 0, 1, 2, 3, 5, 10, 30, 60 };
const char8* const kOffTimeNames[] = { "Off", "1min", "2min", "3min", "5min", "10min", "30min", "60min" };
constexpr int32 kOffTimeCount = int32(std::size(kOffTimeMinutes));

} // namespace

String& SetupItemOLEDOffTime::getValueText(String& out)
{
    const int32 index = getValue();
    // An index outside the table gives an empty text instead of a read past its end.
    if (index < 0 || index >= kOffTimeCount)
        return out.assign("");
    out.printInt64(kOffTimeMinutes[index]);
    return out;
}

void SetupItemOLEDOffTime::setValueText(const String& text)
{
    int64 minutes = 0;
    if (!text.scanInt64(minutes, 0, true))
        return;
    for (int32 index = 0; index < kOffTimeCount; ++index) {
        if (kOffTimeMinutes[index] == minutes) {
            setValue(index);
            return;
        }
    }
}

String SetupItemOLEDOffTime::getValueName(int32 value)
{
    String name;
    return wordText(name, value, kOffTimeNames, kOffTimeCount);
}
