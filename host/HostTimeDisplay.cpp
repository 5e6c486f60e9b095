/*
 * Offers a list of time formats with a selection, and converts positions to and from text of the
 * form "<format number>:<seconds>". Three format numbers live side by side: the user's setting,
 * which textOfTime writes; the selector's selection, which picks the descriptor; and the text's
 * own number, which getText writes. The last changes only in useSelector, so a new selection shows
 * in the text after the next useSelector call.
 */
#include "host/HostTimeDisplay.h"

#include "base/core/string/String.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace Quillmark;

namespace hostsim {

namespace {

constexpr int32 kFeetAndFramesKind = 3;
constexpr int32 kTimecodeKind = 2;
constexpr int32 kMostFormats = 64;

} // namespace

HostTimeDisplay::HostTimeDisplay()
    : m_timeFormat(adoptRef<UValue>(new UIntValue(0, kMostFormats)))
{
    setFormatKinds({ 0, 1, 2, 3, 3, 4, 2 });
}

HostTimeDisplay::~HostTimeDisplay() = default;

tresult HostTimeDisplay::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostTimeFormatSetting>(iid, this, obj) || answerInterface<IHostTimeDisplaySelector>(iid, this, obj)
        || answerInterface<IHostTimeText>(iid, this, obj) || answerInterface<ITimeTextPosition>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void HostTimeDisplay::setFormatKinds(const std::vector<int32>& kinds)
{
    m_formats.clear();
    for (size_t index = 0; index < kinds.size(); ++index) {
        // True when an earlier entry has the same kind. In the default list 0, 1, 2, 3, 3, 4, 2
        // this gives index 4 the option 1 and index 6 the detail flag; the others get 0 for both.
        bool second = false;
        for (size_t before = 0; before < index; ++before)
            second = second || kinds[before] == kinds[index];
        const int32 option = second && kinds[index] == kFeetAndFramesKind ? 1 : 0;
        const int32 flags = second && kinds[index] == kTimecodeKind ? ITimeFormatDescriptor::kDetailFlag : 0;
        m_formats.push_back(adoptRef(new HostTimeFormat(kinds[index], option, flags)));
    }
    // The old selection could lie beyond the end of a shorter list.
    m_selection = 0;
}

void HostTimeDisplay::setTimeFormat(int32 selection)
{
    m_timeFormat->setValueNotify(selection, true);
}

IValue* HostTimeDisplay::getSettingValue(const char8* name)
{
    return name && std::strcmp(name, "timeFormat") == 0 ? static_cast<IValue*>(m_timeFormat.get()) : nullptr;
}

tresult HostTimeDisplay::setSelection(int32 value, int32)
{
    // With no formats the maximum is -1, so every value is refused.
    if (value < getMinimum() || value > getMaximum())
        return kInvalidArgument;
    m_selection = value;
    return kResultOk;
}

ITimeFormatDescriptor* HostTimeDisplay::getFormatDescriptor()
{
    // The selection needs no check here: setSelection keeps it within the list and setFormatKinds
    // resets it.
    return m_formats.empty() ? nullptr : m_formats[static_cast<size_t>(m_selection)].get();
}

tresult HostTimeDisplay::setText(const char16* text)
{
    m_position = timeOfText(text);
    return kResultOk;
}

// Reads what follows the first colon, or the whole text when there is none: "2:12.5" and "12.5"
// both give 12.5. The format number is ignored, and text without a number gives 0.
double HostTimeDisplay::timeOfText(const char16* text)
{
    String narrow(text ? text : u"");
    narrow.toMultiByte(kCodePageUtf8);
    const char* written = narrow.narrowText();
    const char* colon = std::strchr(written, ':');
    return std::strtod(colon ? colon + 1 : written, nullptr);
}

// "%g" writes up to six significant digits, so 1234.5678 seconds in format 2 become "2:1234.57".
String HostTimeDisplay::textOfTime(double seconds) const
{
    char narrow[64];
    std::snprintf(narrow, sizeof narrow, "%d:%g", m_timeFormat->getValue(), seconds);
    return String(narrow);
}

tresult HostTimeDisplay::getText(char16* text, int32 size)
{
    if (!text || size <= 0)
        return kInvalidArgument;
    char narrow[64];
    std::snprintf(narrow, sizeof narrow, "%d:%g", m_textFormat, m_position);
    int32 index = 0;
    // One unit stays free for the terminating zero: with size 4, "0:12.5" is cut to "0:1". The
    // text is plain ASCII, so each character widens by itself.
    for (; narrow[index] && index < size - 1; ++index)
        text[index] = char16(narrow[index]);
    text[index] = 0;
    return kResultOk;
}

tresult HostTimeDisplay::useSelector(IHostTimeDisplaySelector* selector)
{
    if (!selector)
        return kInvalidArgument;
    // Copies the number and does not keep the selector.
    m_textFormat = selector->getSelection();
    return kResultOk;
}

tresult HostTimeDisplay::setPosition(double position, int32)
{
    m_position = position;
    return kResultOk;
}

tresult HostTimeFormat::getDetails(TimeFormatDetails* details)
{
    if (!details)
        return kInvalidArgument;
    *details = {};
    details->flags = m_detailFlags;
    return kResultOk;
}

} // namespace hostsim
