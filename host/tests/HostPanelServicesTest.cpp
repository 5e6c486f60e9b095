/*
 * Drives a Host through the interfaces its context hands out and checks the answers against the
 * host's own objects. Each test builds a fresh Host, fetches services with panelService, changes
 * something on one side and reads it back on another: a second interface, an accessor of the Host
 * or its record. MessageCounter is attached as a dependent to see which changes are announced, and
 * Fields receives a time split into numbers. Tempo, signature, sample rate and length belong to
 * the project and shape what transport and time text return, so the expected numbers hold only for
 * the settings made earlier in the same test.
 */
#include "host/core/Host.h"
#include "host/transport/HostAutomation.h"
#include "host/core/HostContext.h"
#include "host/project/HostProject.h"
#include "host/project/HostProjectRegistry.h"
#include "host/transport/HostTimeDisplay.h"
#include "host/core/HostProjectServices.h"
#include "host/transport/HostTransport.h"
#include "host/values/HostValueStore.h"
#include "host/tracks/HostMarkerEvent.h"
#include "host/tracks/HostTrackNode.h"

#include "base/core/object/OPtr.h"
#include "base/core/object/VariantValue.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/IHostAutomation.h"
#include "base/modules/host/IHostCommands.h"
#include "base/modules/host/IHostObject.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostProjectLength.h"
#include "base/modules/host/IHostProjectSettings.h"
#include "base/modules/host/IHostTimeDisplay.h"
#include "base/modules/host/IHostTimeValue.h"
#include "base/modules/host/IHostTransport.h"
#include "base/modules/host/IHostValueStore.h"
#include "base/modules/host/ISegmentedTime.h"
#include "base/modules/trackmixer/IMarkerEventInfo.h"
#include "base/modules/trackmixer/IMarkerInsertion.h"
#include "base/modules/trackmixer/ITrackNode.h"
#include "base/runtime/valueobjects/IValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using hostsim::Host;

namespace {

// Asks the host's context for a service by the interface's own id. A refusal gives a null pointer,
// which the tests assert on before use; otherwise the returned pointer takes over the reference
// that queryInterface handed out.
template<class Service>
OPtr<Service> panelService(Host& host)
{
    void* found = nullptr;
    if (host.context().queryInterface(Service::iid, &found) != kResultOk)
        return nullptr;
    return adoptRef(static_cast<Service*>(found));
}

// Counts the change messages an object sends.
class MessageCounter : public FObject {
public:
    // Keeps the message codes in order of arrival and ignores the sender, so a test can check both
    // how many came and which.
    void update(FUnknown*, int32 message) override { m_messages.push_back(message); }
    std::vector<int32> m_messages;
};

// The fields the host's time text fills.
class Fields : public FObject, public ISegmentedTime {
    QM_REFCOUNT_METHODS(FObject)
public:
    // Answers for the segment interface itself and leaves all other ids to FObject.
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<ISegmentedTime>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    int32 getTimeFormat() override { return m_format; }
    tresult setTimeFormat(int32 format) override
    {
        m_format = format;
        return kResultOk;
    }
    int32 getSegmentCount() override { return int32(m_segments.size()); }
    tresult setSegmentCount(int32 count) override
    {
        // Drops the old numbers and starts again from zeros. The count must be set before any
        // segment, because the accessors check their index against this size.
        m_segments.assign(size_t(count), 0);
        return kResultOk;
    }
    uint8 getFlag() override { return 0; }
    tresult setFlag(uint8) override { return kResultOk; }
    tresult getSegment(int32 index, int64* segment) override
    {
        *segment = m_segments.at(size_t(index));
        return kResultOk;
    }
    tresult setSegment(int32 index, int64 segment) override
    {
        // Throws std::out_of_range for an index beyond the count set before, so a writer that
        // skips setSegmentCount fails the test instead of writing past the end.
        m_segments.at(size_t(index)) = segment;
        return kResultOk;
    }

    // Starts at -1, which no expected kind uses, so a format that was never filled in can't pass
    // for kind 0.
    int32 m_format = -1;
    std::vector<int64> m_segments;
};

} // namespace

TEST(HostPanelServices, CommandsAnswerUnderBothIdsWithOneObject)
{
    Host host;
    OPtr<IHostCommands> commands = panelService<IHostCommands>(host);
    OPtr<IHostCommandTable> table = panelService<IHostCommandTable>(host);
    ASSERT_TRUE(commands && table);
    // The cast brings both pointers to the same type, so the comparison tells whether they lead to
    // one object.
    EXPECT_EQ(static_cast<IHostCommandTable*>(commands.get()), table.get());
}

TEST(HostPanelServices, TransportLocatesInsideTheProjectAndNamesItsValues)
{
    Host host;
    OPtr<IHostTransport> transport = panelService<IHostTransport>(host);
    ASSERT_TRUE(transport);
    OPtr<IHostTimeValue> time = adoptRef(queryInterfaceOf<IHostTimeValue>(transport->getValue("time")));
    OPtr<IValue> format = adoptRef(queryInterfaceOf<IValue>(transport->getValue("timeFormat")));
    ASSERT_TRUE(time && format);
    EXPECT_EQ(format->getMax(), hostsim::HostTransport::kLastTimeFormat);
    EXPECT_EQ(transport->getValue("noSuchValue"), nullptr);
    EXPECT_EQ(transport->getValue(nullptr), nullptr);

    OPtr<MessageCounter> counter = adoptRef(new MessageCounter);
    // Attached before the first locate, so that every move made below is counted.
    host.projectServices().transport().time().addDependent(counter.get());
    // Sets the upper bound for the locate cases: 250 is cut to 100, -3 is raised to 0 and 12.5
    // stays as it is. The record line gives the asked time and the reached one.
    host.project().setLength(100);
    struct Case {
        double asked;
        double reached;
        const char* recorded;
    };
    for (Case c : { Case { 12.5, 12.5, "transport locate 12.500 -> 12.500" },
             Case { 250, 100, "transport locate 250.000 -> 100.000" }, Case { -3, 0, "transport locate -3.000 -> 0.000" } }) {
        EXPECT_EQ(transport->locate(c.asked), kResultOk);
        EXPECT_DOUBLE_EQ(time->getTime(), c.reached) << c.asked;
        EXPECT_TRUE(host.record().contains(c.recorded)) << c.recorded;
    }
    EXPECT_EQ(counter->m_messages, (std::vector<int32> { 1, 1, 1 }));
    // The time is set directly here, with flag 0: the call succeeds but the count stays at the
    // three messages from the locate calls.
    EXPECT_EQ(time->setTime(7, 0), kResultOk);
    EXPECT_EQ(counter->m_messages.size(), 3u) << "flag 0 tells nobody";
    // The counter is destroyed before the host, as it was declared later, so it is taken off the
    // list while both still exist.
    host.projectServices().transport().time().removeDependent(counter.get());
}

std::string hostValueText(IValue& value)
{
    // getText takes no size, so the buffer has to have the full kTextSize. It starts as zeros,
    // which makes the result an empty string if nothing is written.
    char16 text[IValue::kTextSize] {};
    value.getText(text);
    String narrow(text);
    narrow.toMultiByte(kCodePageUtf8);
    return narrow.narrowText();
}

// The transport's values by name and tag; its times are values whose text is the time
// display's in the chosen format, and the project's settings are values by name.
TEST(HostPanelServices, TransportValuesTaggedAmountsTimeTextsAndProjectSettings)
{
    Host host;
    OPtr<IHostTransport> transport = panelService<IHostTransport>(host);
    ASSERT_TRUE(transport);
    for (const char8* name : { "usePreRoll", "usePostRoll", "clickLevel", "metronomeOn", "masterOn", "signature",
             "tempo", "syncActive", "message", "recordButtonMode", "markerButtonL", "markerButtonR", "punchIn",
             "punchOut", "rewind", "forward", "cycle", "stop", "start", "record" }) {
        OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(transport->getValue(name)));
        EXPECT_TRUE(value) << name;
    }
    OPtr<IValue> masterOn = adoptRef(queryInterfaceOf<IValue>(transport->getValue("masterOn")));
    EXPECT_EQ(masterOn->getMax(), 1);

    OPtr<IHostObject> tagged = adoptRef(queryInterfaceOf<IHostObject>(transport.get()));
    ASSERT_TRUE(tagged);
    OPtr<IValue> preRoll = adoptRef(queryInterfaceOf<IValue>(tagged->getTaggedValue(IHostObject::kPreRollTag)));
    OPtr<IValue> postRoll = adoptRef(queryInterfaceOf<IValue>(tagged->getTaggedValue(IHostObject::kPostRollTag)));
    ASSERT_TRUE(preRoll && postRoll);
    EXPECT_EQ(hostValueText(*preRoll), "2.0");
    // A tag without a value gives null, just as an unknown name does.
    EXPECT_EQ(tagged->getTaggedValue(1), nullptr);

    for (const char8* name : { "time", "cycleLeftTime" }) {
        OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(transport->getValue(name)));
        // The same named value is fetched twice under two interfaces: one sets and reads seconds,
        // the other writes and reads text.
        OPtr<IHostTimeValue> time = adoptRef(queryInterfaceOf<IHostTimeValue>(transport->getValue(name)));
        ASSERT_TRUE(value && time) << name;
        time->setTime(12.5, 0);
        // Chosen after the time was set, which shows that the text is made when it is read. This
        // format counts 25 frames a second: 12.5 s is 12 s and 12.5 frames, shown as frame 12.
        host.projectServices().timeDisplay().setTimeFormat(2);
        EXPECT_EQ(hostValueText(*value), "00:00:12:12") << name;
        // The reverse way: 30 s and 5 frames of 1/25 s give 30.2 s, seen through the other
        // interface.
        value->setText(u"00:00:30:05");
        EXPECT_DOUBLE_EQ(time->getTime(), 30.2) << name;
    }

    OPtr<IHostProjectSettings> settings
        = adoptRef(queryInterfaceOf<IHostProjectSettings>(static_cast<IHostProject*>(&host.project())));
    ASSERT_TRUE(settings);
    OPtr<IValue> snapMode = adoptRef(queryInterfaceOf<IValue>(settings->getSettingsValue("snapMode")));
    ASSERT_TRUE(snapMode);
    // This setting shows a word for its number, so the value 2 reads back as text and not as a
    // digit.
    snapMode->setValueNotify(2, false);
    EXPECT_EQ(hostValueText(*snapMode), "Quantize");
    for (const char8* name : { "snapOnOff", "gridType" })
        EXPECT_NE(settings->getSettingsValue(name), nullptr) << name;
    EXPECT_EQ(settings->getSettingsValue("noSuchSetting"), nullptr);
}

TEST(HostPanelServices, AutomationSettingsByNameAndTheirDestruction)
{
    Host host;
    OPtr<IHostAutomation> automation = panelService<IHostAutomation>(host);
    ASSERT_TRUE(automation);
    for (const char8* name : { "allReadOn", "latch", "showHideAll", "joinTime" })
        EXPECT_NE(automation->getValue(name), nullptr) << name;
    EXPECT_EQ(automation->getValue("noSuchSetting"), nullptr);
    EXPECT_EQ(automation->getValue(nullptr), nullptr);

    hostsim::HostAutomation& settings = host.projectServices().automation();
    OPtr<MessageCounter> counter = adoptRef(new MessageCounter);
    settings.setting("latch")->addDependent(counter.get());
    // Removing a setting sends its dependents message 2 once, and the name then finds nothing. The
    // counter isn't detached afterwards because the setting can no longer be looked up.
    settings.removeSetting("latch");
    EXPECT_EQ(automation->getValue("latch"), nullptr);
    EXPECT_EQ(counter->m_messages, (std::vector<int32> { 2 }));
}

TEST(HostPanelServices, SettingsStoreWritesWhatItReads)
{
    Host host;
    OPtr<IHostValueStore> store = panelService<IHostValueStore>(host);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->setInt("JMX-100", "PanelBrightness", 7), kResultOk);
    // Starts at 0 so that the 7 checked below can only have come from the store.
    int32 value = 0;
    ASSERT_EQ(store->getInt("JMX-100", "PanelBrightness", &value), kResultOk);
    EXPECT_EQ(value, 7);
    // Either key being null is refused with an error code, so both are tried in turn.
    EXPECT_EQ(store->setInt(nullptr, "PanelBrightness", 1), kInvalidArgument);
    EXPECT_EQ(store->setInt("JMX-100", nullptr, 1), kInvalidArgument);
}

namespace {

std::string timeText(IHostTimeText& text)
{
    // Unlike a value's getText, this call is told the buffer's size, and the 64 must match the
    // array.
    char16 wide[64] {};
    text.getText(wide, 64);
    String narrow(wide);
    narrow.toMultiByte(kCodePageUtf8);
    return narrow.narrowText();
}

} // namespace

// The time text writes, splits and reads a position in each format at the project's tempo,
// signature and sample rate, and the project's length is a face of the active project.
TEST(HostPanelServices, TimeTextsAndFieldsFollowTheProject)
{
    Host host;
    // The expected positions rest on these three settings: a beat at 90 lasts 2/3 s, a bar of
    // three beats 2 s, and one second holds 44100 samples.
    host.project().setTempo(90);
    host.project().setSignature({ 3, 4 });
    host.project().setSampleRate(44100);
    OPtr<IHostTimeText> text = panelService<IHostTimeText>(host);
    OPtr<IHostTimeDisplaySelector> selector = panelService<IHostTimeDisplaySelector>(host);
    // Position and fields are asked of the text object itself, so a position set through one
    // interface shows in the others.
    OPtr<ITimeTextPosition> position = adoptRef(queryInterfaceOf<ITimeTextPosition>(text.get()));
    OPtr<ITimeTextFields> reader = adoptRef(queryInterfaceOf<ITimeTextFields>(text.get()));
    ASSERT_TRUE(text && selector && position && reader);
    const struct {
        int32 place;
        double seconds;
        const char* text;
        int32 kind;
        std::vector<int64> fields;
    } cases[] = {
        // A bar of 3/4 at 90 is 2 s: 5 s is 2 bars, 1 beat and 2 sixteenths from the start.
        { 0, 5, "3.2.3.0", 0, { 2, 1, 2, 0 } },
        { 1, 3723.456, "1:02:03.456", 1, { 0, 1, 2, 3, 456 } },
        { 2, 62.48, "00:01:02:12", 2, { 0, 0, 1, 2, 12 } },
        { 3, 10, "6'00", 3, { 6, 0 } },
        { 4, 10, "15+00", 3, { 15, 0 } },
        { 5, 2, "88200", 4, { 88200 } },
        { 6, 1.5, "00.00.01.15", 2, { 0, 0, 0, 1, 15 } },
    };
    for (const auto& c : cases) {
        // The selection comes first, then the text is given the selector, and only then is the
        // position set and read.
        ASSERT_EQ(selector->setSelection(c.place, 0), kResultOk);
        position->useSelector(selector.get());
        position->setPosition(c.seconds, 1);
        EXPECT_EQ(timeText(*text), c.text) << c.place;
        // A new object for each case, so no format or segment left from the one before can satisfy
        // the checks.
        OPtr<Fields> fields = adoptRef(new Fields);
        ASSERT_EQ(reader->getFields(fields.get()), kResultOk);
        EXPECT_EQ(fields->m_format, c.kind) << c.place;
        EXPECT_EQ(fields->m_segments, c.fields) << c.place;
        // Wipes the position before the text is read back. Without it, a setText that did nothing
        // would still leave the expected seconds in place.
        position->setPosition(0, 0);
        String wide(c.text);
        wide.toWideString(kCodePageUtf8);
        text->setText(wide.wideText());
        // Compared with a tolerance because the seconds are rebuilt from whole frames, beats or
        // samples in floating point.
        EXPECT_NEAR(position->getPosition(), c.seconds, 1e-9) << c.text;
    }

    // Fields past their range add up; a "-" makes a number negative.
    const struct {
        int32 place;
        const char16* text;
        double seconds;
    } sums[] = { { 0, u"1.4.1.0", 2 }, { 1, u"0:00:70.500", 70.5 }, { 1, u"0:00:-5.000", -5 }, { 0, u"2", 2 } };
    for (const auto& sum : sums) {
        selector->setSelection(sum.place, 0);
        position->useSelector(selector.get());
        text->setText(sum.text);
        EXPECT_NEAR(position->getPosition(), sum.seconds, 1e-9) << sum.seconds;
    }

    // The transport's tempo is the project's.
    OPtr<IHostTransport> transport = panelService<IHostTransport>(host);
    OPtr<IValue> tempo = adoptRef(queryInterfaceOf<IValue>(transport->getValue("tempo")));
    ASSERT_TRUE(tempo);
    EXPECT_EQ(hostValueText(*tempo), "90.000");
    // Written through the transport's value but checked through the time text, so the change must
    // have reached the project. At 60, 5 s is five beats: one bar of three and two beats more,
    // which reads as bar 2, beat 3.
    tempo->setText(u"60");
    selector->setSelection(0, 0);
    position->useSelector(selector.get());
    position->setPosition(5, 0);
    EXPECT_EQ(timeText(*text), "2.3.1.0") << "5 beats of 1 s";

    host.project().setLength(42);
    // The project has to be made active first, because the length is asked of whatever
    // getActiveProject returns.
    host.projects().activate(static_cast<IHostProject*>(&host.project()));
    OPtr<IHostProjectLength> length
        = adoptRef(queryInterfaceOf<IHostProjectLength>(host.projects().getActiveProject()));
    ASSERT_TRUE(length);
    EXPECT_DOUBLE_EQ(length->getLength(), 42);
}

namespace {

// The active marker track takes markers and cycle markers under a number asked for or chosen
// (one after its kind's highest), refuses a taken number, a reversed range and, locked, any
// marker; its dependents (through the update handler its folder gave it) hear of each new
// one, and the record has it.
TEST(HostPanelServices, TheMarkerTrackTakesNewMarkersUnlessLocked)
{
    Host host;
    hostsim::HostTrackNode& track = host.project().tracks().addTrackOfKind(hostsim::HostTrackNode::kMarker, "Arrangement");
    // The insertion interface below is taken from the project's active marker track, so this
    // choice decides which track receives the markers.
    host.project().setActiveMarkerTrack(track);
    // A marker at 4 with number 3, placed before the counter is attached, so it adds no message.
    // It makes 3 the highest marker number and the next free choice 4.
    track.addEvent(hostsim::HostMarkerEvent::kMarker, 4, 3);
    OPtr<TrackMixer::IMarkerInsertion> markers = adoptRef(
        queryInterfaceOf<TrackMixer::IMarkerInsertion>(static_cast<IHostProject*>(&host.project())->getActiveMarkerTrack()));
    ASSERT_TRUE(markers);
    OPtr<MessageCounter> counter = adoptRef(new MessageCounter);
    // The track is named through its ITrackNode base both here and on removal, so that both calls
    // use the same pointer.
    host.updates().addDependent(static_cast<TrackMixer::ITrackNode*>(&track), counter.get());
    EXPECT_EQ(markers->addMarker(10, TrackMixer::IMarkerInsertion::kAnyId), kResultOk);
    EXPECT_EQ(markers->addMarker(12, 3), kResultFalse) << "number 3 is taken";
    // Number 1 is still free among cycle markers, so only the reversed range from 8 to 6 can be
    // the reason for the refusal.
    EXPECT_EQ(markers->addCycleMarker(8, 6, 1), kResultFalse) << "ends before it starts";
    EXPECT_EQ(markers->addCycleMarker(6, 8, 3), kResultOk) << "a cycle marker's numbers are its own";
    host.updates().removeDependent(static_cast<TrackMixer::ITrackNode*>(&track), counter.get());
    // One message for each marker accepted; the two refused calls sent none.
    EXPECT_EQ(counter->m_messages.size(), 2u);
    ASSERT_EQ(track.countEvents(), 3);
    // Index 1 is the marker at 10 and index 2 the cycle marker from 6 to 8, so the events here
    // don't stand in order of time.
    OPtr<TrackMixer::IMarkerEventInfo> added = adoptRef(queryInterfaceOf<TrackMixer::IMarkerEventInfo>(track.getEvent(1)));
    ASSERT_TRUE(added);
    EXPECT_EQ(std::u16string(added->getName()), u"Marker 4");
    EXPECT_EQ(track.event(1)->id(), 4);
    OPtr<TrackMixer::IMarkerEventInfo> range = adoptRef(queryInterfaceOf<TrackMixer::IMarkerEventInfo>(track.getEvent(2)));
    EXPECT_DOUBLE_EQ(range->getEnd(nullptr), 8);
    EXPECT_TRUE(host.record().contains("marker add range 3 at 6 to 8"));

    VariantValue lock;
    // An unlocked track answers kResultFalse for the attribute, and kResultOk once it is locked,
    // so the result code alone tells the two states apart.
    EXPECT_EQ(track.getAttribute("lock", lock), kResultFalse);
    track.setLocked(true);
    EXPECT_EQ(track.getAttribute("lock", lock), kResultOk);
    // Number 9 is unused, which leaves the lock as the only reason to refuse this marker.
    EXPECT_EQ(markers->addMarker(20, 9), kResultFalse);
}

} // namespace
