/*
 * Plays the host's transport with value objects looked up by name or by tag. The constructor fills
 * both maps; getValue and getTaggedValue hand the same objects to the code under test that the
 * test reaches through value, time and record, so either side sees the other's writes. The
 * position is held apart from the map as a TimeValue, and locate moves it with notification. Times
 * become text through the TimeConversion passed in, which is kept by reference and has to outlive
 * the transport and its time values.
 */
#include "extension/tests/support/Transport.h"

#include "extension/tests/support/TimeConversion.h"

#include "platform/system/Assert.h"

#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringValue.h"

#include <cstring>

namespace ExtensionTest {

namespace {

constexpr int32 kTransportNotifying = 1;
constexpr int32 kTestClickLevelMax = 127;

const char8* const kSwitchNames[] = { "record", "usePreRoll", "usePostRoll", "metronomeOn", "masterOn",
    "syncActive", "recordButtonMode", "markerButtonL", "markerButtonR", "punchIn", "punchOut", "rewind", "forward",
    "cycle", "stop", "start", "setCycleOnLocateMarker" };

OPtr<UValue> transportText(const char16* text)
{
    OPtr<UValue> value = adoptRef<UValue>(new UStringValue(text));
    value->setImmediate(true);
    return value;
}

OPtr<UValue> transportInteger(int32 maximum)
{
    OPtr<UValue> value = adoptRef<UValue>(new UIntValue(0, maximum));
    value->setImmediate(true);
    return value;
}

} // namespace

// A time of the transport: seconds (also its float), shown and read as text in the chosen
// format.
class Transport::TimeValue final : public UValue, public IHostTimeValue {
public:
    QM_REFCOUNT_METHODS(UValue)
    explicit TimeValue(TimeConversion& conversion)
        : m_conversion(conversion)
    {
        setImmediate(true);
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostTimeValue>(iid, this, obj))
            return kResultOk;
        return UValue::queryInterface(iid, obj);
    }
    double getTime() override { return m_seconds; }
    tresult setTime(double seconds, int32 flags) override
    {
        m_seconds = seconds;
        // The seconds are stored first, so a dependent that reads back sees the new time. The flag
        // is tested as a bit: flags 1 or 3 notify, 0 or 2 store silently.
        if (flags & kTransportNotifying)
            changed(kChanged);
        return kResultOk;
    }
    float getFloatValue() override { return static_cast<float>(m_seconds); }
    void toText(String& text) override { text = m_conversion.textOfTime(m_seconds); }
    // Text is read in the format chosen at that moment and always notifies, unlike setTime, where
    // the caller decides.
    void setText(const char16* text) override { setTime(m_conversion.timeOfText(text), kTransportNotifying); }

private:
    TimeConversion& m_conversion;
    double m_seconds = 0;
};

// The time format is not a copy but the conversion's own value, so a change made through
// getValue("timeFormat") changes how the times are shown.
Transport::Transport(TimeConversion& conversion)
    : m_time(adoptRef(new TimeValue(conversion)))
    , m_timeFormat(conversion.timeFormat())
{
    // Each switch gets its own value with a maximum of 1. A name added to kSwitchNames is served
    // by getValue with no further change.
    for (const char8* name : kSwitchNames)
        m_values[name] = transportInteger(1);
    m_values["clickLevel"] = transportInteger(kTestClickLevelMax);
    m_values["signature"] = transportText(u"4/4");
    m_values["tempo"] = transportText(u"120.000");
    m_values["message"] = transportText(u"");
    // The cycle ends are objects of their own: they share the conversion with the position but
    // hold their own seconds.
    m_values["cycleLeftTime"] = adoptRef<UValue>(new TimeValue(conversion));
    m_values["cycleRightTime"] = adoptRef<UValue>(new TimeValue(conversion));
    // These two are found by tag only; getValue does not look in this map.
    m_tagged[kPreRollTag] = transportText(u"2.0");
    m_tagged[kPostRollTag] = transportText(u"1.0");
}

Transport::~Transport() = default;

tresult Transport::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostTransport>(iid, this, obj) || answerInterface<IHostObject>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

FUnknown* Transport::getValue(const char8* name)
{
    if (!name)
        return nullptr;
    // The position is not in m_values, so erasing a name there cannot hide it; m_timeWithheld does
    // that instead.
    if (std::strcmp(name, "time") == 0)
        return m_timeWithheld ? nullptr : static_cast<IValue*>(m_time.get());
    if (std::strcmp(name, "timeFormat") == 0)
        return static_cast<IValue*>(&m_timeFormat);
    auto named = m_values.find(name);
    // An unknown or withheld name gives null. The pointer comes without an added reference; the
    // map keeps the value alive.
    return named == m_values.end() ? nullptr : static_cast<IValue*>(named->second.get());
}

FUnknown* Transport::getTaggedValue(int32 tag)
{
    auto tagged = m_tagged.find(tag);
    return tagged == m_tagged.end() ? nullptr : static_cast<IValue*>(tagged->second.get());
}

tresult Transport::locate(double seconds)
{
    // Recorded before the position moves, so a dependent told by setTime already finds this locate
    // in the list.
    m_located.push_back(seconds);
    m_time->setTime(seconds, kTransportNotifying);
    return kResultOk;
}

IHostTimeValue& Transport::time() const
{
    // Still answers after "time" is withheld, since only getValue looks at that flag.
    return *m_time;
}

UIntValue& Transport::record() const
{
    // The cast is unchecked and holds because the constructor makes "record" with
    // transportInteger, which creates a UIntValue.
    return static_cast<UIntValue&>(value("record"));
}

UValue& Transport::value(const char8* name) const
{
    auto named = m_values.find(name);
    // Only names in m_values qualify: "time" and "timeFormat" are held elsewhere, and a withheld
    // name is gone from the map.
    QM_ASSERT(named != m_values.end(), "the transport has the value");
    return *named->second;
}

} // namespace ExtensionTest
