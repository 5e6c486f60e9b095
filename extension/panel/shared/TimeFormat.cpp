/*
 * Turns a time into the digit fields of a display format and back, with the host doing the
 * arithmetic. Seconds, and texts outside duration mode, go through convertThroughHost, which has
 * the host split them and hands the parts to takeHostFields; duration texts are parsed by
 * readDuration. The way back prints the fields with toString and lets the model read that text.
 * Values from the host and from texts are stored by setField, which cuts them by the current
 * kind's digit counts, so the kind must be set before fields are taken over.
 */
#include "extension/panel/shared/TimeFormat.h"

#include "extension/model/KIV_Model.h"
#include "extension/settings/KIV_SegmentedTime.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostTimeDisplay.h"

#include <cstdlib>
#include <vector>

using namespace Quillmark;

namespace {

struct KindRow {
    int32 fieldCount;
    std::array<int32, TimeFormat::kMaxFields> digits;
    std::array<int64, TimeFormat::kMaxFields> defaults;
    // The separators before fields 1 to 3 in texts read without the host.
    const char8* separators;
    // Texts read without the host start after their first blank.
    bool skipsToBlank;
};

constexpr std::array<KindRow, TimeFormat::kKinds> kKindRows { {
    { 4, { 5, 2, 2, 3 }, { 1, 1, 1, 0 }, "...", false },
    { 4, { 2, 2, 2, 3 }, { 0, 0, 0, 0 }, "::.", true },
    { 4, { 2, 2, 2, 2 }, { 0, 0, 0, 0 }, ":::", true },
    { 2, { 6, 2, 0, 0 }, { 0, 0, 0, 0 }, "'", false },
    { 2, { 6, 2, 0, 0 }, { 0, 0, 0, 0 }, "+", false },
    { 1, { 10, 0, 0, 0 }, { 0, 0, 0, 0 }, "", false },
    { 4, { 2, 2, 2, 2 }, { 0, 0, 0, 0 }, "...", true },
} };

// The display fields the host may deliver.
constexpr int32 kHostFields = ISegmentedTime::kMaxSegments;
// The host field of a kind's field 0: seconds, timecode and user times have one before their
// hours.
constexpr std::array<int32, TimeFormat::kKinds> kFirstHostField { 0, 1, 1, 0, 0, 0, 1 };
// Flag of the converter's setPosition: the position is read back as display fields.
constexpr int32 kForFields = 1;

// The kind is not checked here: setFormat turns away kinds outside 0 to 6 before it looks one up
// or stores it, so m_kind is a valid index.
const KindRow& rowOf(int32 kind)
{
    return kKindRows[size_t(kind)];
}

// The largest digit count in the table is 10, for samples, and its power still fits an int64.
int64 powerOfTen(int32 exponent)
{
    int64 power = 1;
    for (int32 i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

} // namespace

TimeFormat::TimeFormat(FUnknown* hostContext, KIV_Model* model)
    : m_hostContext(hostContext)
    , m_model(model)
{
}

int32 TimeFormat::digits(int32 index) const
{
    return rowOf(m_kind).digits[size_t(index)];
}

int64 TimeFormat::defaultField(int32 index) const
{
    return m_durationMode ? 0 : rowOf(m_kind).defaults[size_t(index)];
}

void TimeFormat::setDefaults()
{
    for (int32 index = 0; index < kMaxFields; ++index)
        m_fields[size_t(index)] = defaultField(index);
}

void TimeFormat::setZero()
{
    // The musical fields of a position count from 1 and those of a length from 0; the conversion
    // picks the base by the mode, which plain zeros would not.
    if (m_kind == kBars) {
        setSeconds(0);
        return;
    }
    for (int32 index = 0; index < m_fieldCount; ++index)
        setField(index, 0);
}

bool TimeFormat::setFormat(int32 kind)
{
    if (kind < 0 || kind >= kKinds)
        return false;
    if (kind == m_kind)
        return true;
    // The time is read before the switch, because seconds() prints and reads the fields by m_kind;
    // afterwards the old numbers would be taken for the new kind.
    const double time = seconds();
    m_kind = kind;
    m_fieldCount = rowOf(kind).fieldCount;
    setSeconds(time);
    return true;
}

void TimeFormat::setField(int32 index, int64 value)
{
    if (index < 0 || index >= m_fieldCount)
        return;
    // In a two-digit field 123 becomes 23 and -123 becomes -23.
    m_fields[size_t(index)] = value % powerOfTen(digits(index));
}

void TimeFormat::setSeconds(double time)
{
    convertThroughHost(time, nullptr);
}

void TimeFormat::setText(const String& text)
{
    if (m_durationMode)
        readDuration(text);
    else
        convertThroughHost(0, &text);
}

double TimeFormat::seconds() const
{
    if (!m_model)
        return -1;
    if (!m_durationMode || m_kind != kBars)
        return m_model->textToPosition(toString(), m_kind);
    // The host reads bars, beats and sixteenths from 1: a length is read as the position it
    // reaches from the start.
    static constexpr int32 kMusicalFields = 3;
    TimeFormat position(*this);
    position.m_durationMode = false;
    for (int32 index = 0; index < kMusicalFields; ++index)
        position.m_fields[size_t(index)] += 1;
    return m_model->textToPosition(position.toString(), m_kind);
}

void TimeFormat::convertThroughHost(double time, const String* text)
{
    OPtr<IHostTimeText> display = queryHostService<IHostTimeText>(m_hostContext);
    OPtr<IHostTimeDisplaySelector> selector = queryHostService<IHostTimeDisplaySelector>(m_hostContext);
    // Converter and reader are further interfaces of the display object, so what is set on one of
    // them can be read back through the other.
    OPtr<ITimeTextPosition> converter = adoptRef(queryInterfaceOf<ITimeTextPosition>(display.get()));
    OPtr<ITimeTextFields> reader = adoptRef(queryInterfaceOf<ITimeTextFields>(display.get()));
    if (!display || !selector || !converter || !reader || !selector->getFormatDescriptor())
        return;
    // The format is selected before the time is given, since the fields are to come back in this
    // kind's format.
    KIV_Model::selectTimeFormat(*selector, m_kind);
    converter->useSelector(selector.get());
    if (text) {
        String wide(*text);
        wide.toWideString(kCodePageUtf8);
        display->setText(wide.wideText());
    } else {
        converter->setPosition(time, kForFields);
    }
    const OPtr<KIV::KIV_SegmentedTime> fields = adoptRef(new KIV::KIV_SegmentedTime);
    if (reader->getFields(fields.get()) != kResultOk)
        return;
    std::array<int64, kHostFields> host {};
    const int32 count = fields->getSegmentCount();
    for (int32 index = 0; index < count; ++index)
        fields->getSegment(index, &host[size_t(index)]);
    // A text arrives here only outside duration mode, so positions count from 1 and lengths from
    // 0.
    takeHostFields(host, count, text || !m_durationMode);
}

void TimeFormat::takeHostFields(const std::array<int64, kHostFields>& host, int32 count, bool countFromOne)
{
    static constexpr int32 kMusicalFields = 3;
    const int32 first = kFirstHostField[size_t(m_kind)];
    for (int32 index = 0; index < m_fieldCount; ++index) {
        const int32 from = first + index;
        // A short host answer leaves the remaining fields at their old values: timecode starts at
        // host field 1, so a count of 4 fills fields 0 to 2 only.
        if (from >= count)
            return;
        // The host's musical fields count from 0, so its 0, 0, 0, 0 becomes the position 1.1.1.0.
        const bool fromOne = m_kind == kBars && index < kMusicalFields && countFromOne;
        setField(index, host[size_t(from)] + (fromOne ? 1 : 0));
    }
}

// Fills the fields from the left and stops at the first missing separator or number, keeping what
// was read so far. With bars, "2.3" sets the first two fields to 2 and 3 and leaves the other two
// as they were.
void TimeFormat::readDuration(const String& text)
{
    String narrow(text);
    narrow.toMultiByte(kCodePageUtf8);
    const char8* start = narrow.narrowText();
    const KindRow& row = rowOf(m_kind);
    int32 at = 0;
    if (row.skipsToBlank) {
        const int32 blank = narrow.findNext(0, ' ');
        at = blank < 0 ? 0 : blank + 1;
    }
    for (int32 index = 0; index < m_fieldCount; ++index) {
        if (index > 0) {
            const int32 separator = narrow.findNext(at, row.separators[index - 1]);
            if (separator <= 0)
                return;
            at = separator + 1;
        }
        char8* end = nullptr;
        const int64 value = std::strtoll(start + at, &end, 10);
        // strtoll leaves end at its start when it finds no digits, which tells an empty field from
        // a typed 0.
        if (end == start + at)
            return;
        setField(index, value);
        at = int32(end - start);
    }
}

// The fields as printf takes them.
static std::array<long long, TimeFormat::kMaxFields> printedTimeFields(const std::array<int64, TimeFormat::kMaxFields>& fields)
{
    // int64 need not be the type long long, and printf arguments are not converted to match %lld.
    return { fields[0], fields[1], fields[2], fields[3] };
}

String TimeFormat::toString() const
{
    const std::array<long long, kMaxFields> f = printedTimeFields(m_fields);
    String text;
    // seconds() sends these texts to the model, so a changed separator or padding also changes how
    // the time is read back.
    switch (m_kind) {
    case kBars:
        text.printf("%lld.%lld.%lld.%lld", f[0], f[1], f[2], f[3]);
        break;
    case kSeconds:
        text.printf("%lld:%02lld:%02lld.%03lld", f[0], f[1], f[2], f[3]);
        break;
    case kTimecode:
        text = timecodeText();
        break;
    case kFeet16:
        text.printf("%lld'%02lld", f[0], f[1]);
        break;
    case kFeet35:
        text.printf("%lld+%02lld", f[0], f[1]);
        break;
    case kSamples:
        text.printf("%04lld", f[0]);
        break;
    default:
        text.printf("%lld.%02lld.%02lld.%02lld", f[0], f[1], f[2], f[3]);
    }
    return text;
}

String TimeFormat::timecodeText() const
{
    const std::array<long long, kMaxFields> f = printedTimeFields(m_fields);
    String sample;
    String narrow;
    std::vector<char8> separators;
    // The host's text for position 0 shows which separators its timecode uses: "00:00:00;00"
    // yields two colons and a semicolon.
    if (m_model && m_model->positionToText(0, kTimecode, sample)) {
        narrow = sample;
        narrow.toMultiByte(kCodePageUtf8);
        for (const char8* c = narrow.narrowText(); *c; ++c) {
            if (*c == '.' || *c == ':' || *c == ';')
                separators.push_back(*c);
        }
    }
    String text;
    if (separators.size() == 3)
        text.printf("%lld%c%02lld%c%02lld%c%02lld", f[0], separators[0], f[1], separators[1], f[2], separators[2], f[3]);
    else if (separators.size() == 4)
        text.printf("%lld%c%02lld%c%02lld%c%02lld%c00", f[0], separators[0], f[1], separators[1], f[2], separators[2],
            f[3], separators[3]);
    else
        text.printf("%lld:%02lld:%02lld:%02lld", f[0], f[1], f[2], f[3]);
    return text;
}
