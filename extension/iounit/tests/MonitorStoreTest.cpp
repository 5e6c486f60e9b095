/*
 * Checks how a rack loads, moves and resets the values stored for each monitor. The tests work on
 * two sides of the same data: the host's value store, through text and number, and the rack's
 * monitorList in memory. Values are stored before join, which loads them; after a change to the
 * control room or its routes, followMonitorList is called to bring both sides up to date.
 */
#include "extension/iounit/MonitorStore.h"
#include "extension/iounit/tests/SpeakerRig.h"

#include "host/values/HostValueStore.h"

#include <gtest/gtest.h>

#include <string>

using namespace IoUnitTest;
using RUX::MonitorInfo;
using RUX::MonitorStore;

namespace {

// The simulated host's control room with four monitors and the store of their values.
class MonitorRig : public SpeakerRig {
protected:
    MonitorRig()
    {
        // Two more speaker channels bring the control room to four, so speakers(0) to speakers(3)
        // exist.
        controlRoomChild("SpeakerOutChannel", "");
        controlRoomChild("SpeakerOutChannel", "");
    }
    IHostValueStore& store() { return host.values(); }
    void setText(const std::string& key, const char16* text)
    {
        store().setString16(MonitorStore::kSection, key.c_str(), text);
    }
    std::u16string text(const std::string& key)
    {
        char16 read[64] {};
        // Keeps a missing key, "(none)", apart from a key stored with an empty text; the tests
        // below rely on the difference.
        if (store().getString16(MonitorStore::kSection, key.c_str(), read, 64) != kResultOk)
            return u"(none)";
        return read;
    }
    int32 number(const std::string& key)
    {
        // Stays -1 when the store writes nothing, a value that storeMonitor never stores.
        int32 value = -1;
        store().getInt(MonitorStore::kSection, key.c_str(), &value);
        return value;
    }
    // Monitor m's values: speaker 1 off, attenuation -m, delay m/4, one port text.
    void storeMonitor(int32 m)
    {
        const std::string monitor = "Mon " + std::to_string(m);
        store().setInt(MonitorStore::kSection, (monitor + " Spk 1").c_str(), 0);
        store().setInt(MonitorStore::kSection, (monitor + " Pins").c_str(), m * 2);
        // The number is written as a single character, so m must be 1 to 9. For m = 2 the texts
        // are "-2.5", "2.25" and "port 2", and Pins is 4.
        const std::u16string att = u"-" + std::u16string(1, char16(u'0' + m)) + u".5";
        const std::u16string delay = std::u16string(1, char16(u'0' + m)) + u".25";
        setText(monitor + " Att1", att.c_str());
        setText(monitor + " Delay1", delay.c_str());
        setText(monitor + " Port1", (u"port " + std::u16string(1, char16(u'0' + m))).c_str());
    }
};

} // namespace

TEST_F(MonitorRig, AMonitorLoadsItsStoredValuesAndKeepsTheDefaultsOfTheMissingOnes)
{
    // Keys count from 1 and the arrays from 0, so "Mon 1 Att2" ends up in attenuation[1].
    setText("Mon 1 Att2", u"-6.5");
    setText("Mon 1 Delay2", u"1.25");
    setText("Mon 1 Delay3", u"2.5");
    setText("Mon 1 Att4", u"loud");
    store().setInt(MonitorStore::kSection, "Mon 1 Spk 5", 0);
    TQ16D& rack = join(96, 0xB10050);
    ASSERT_EQ(rack.monitorList().size(), 4u);
    const MonitorInfo& first = rack.monitorList()[0];
    EXPECT_EQ(first.channel, &speakers(0));
    // The stored numbers are exact in binary, so they can be compared without a tolerance.
    EXPECT_EQ(first.attenuation[1], -6.5);
    EXPECT_EQ(first.delay[1], 1.25);
    EXPECT_EQ(first.attenuation[2], 0.0);
    EXPECT_EQ(first.delay[2], 2.5) << "a delay without an attenuation";
    EXPECT_EQ(first.attenuation[3], 0.0) << "a text that is no number";
    EXPECT_EQ(first.speakerOn[4], 0);
    EXPECT_EQ(first.speakerOn[0], 1) << "a missing switch is on";
    EXPECT_EQ(rack.monitorList()[3].channel, &speakers(3));
}

TEST_F(MonitorRig, ARemovedMonitorMovesTheValuesBehindItUpAndTheLastOneIsReset)
{
    for (int32 m = 1; m <= 4; ++m)
        storeMonitor(m);
    TQ16D& rack = join(96, 0xB10050);
    // Both are taken before the removal, because the indexes of the speakers behind the removed
    // one shift down.
    HostMixerObject& third = speakers(2);
    HostMixerObject& fourth = speakers(3);
    host.mixer().controlRoom().part("Channels")->removeChild(static_cast<IHostObjectTree*>(&speakers(1)));
    rack.followMonitorList();

    const std::vector<MonitorInfo>& list = rack.monitorList();
    EXPECT_EQ(list[1].channel, &third);
    EXPECT_EQ(list[2].channel, &fourth);
    // The list keeps its four entries; the one left over at the end has no channel.
    EXPECT_EQ(list[3].channel, nullptr);
    for (int32 m : { 2, 3 }) {
        const std::string monitor = "Mon " + std::to_string(m);
        // The values now come from the monitor one number higher. For m = 2 the digit is 3, so the
        // checks expect "-3.5", "port 3", Pins 6 and a delay of 3.25.
        const char16 digit = char16(u'0' + m + 1);
        EXPECT_EQ(text(monitor + " Att1"), u"-" + std::u16string(1, digit) + u".5") << m;
        EXPECT_EQ(text(monitor + " Port1"), u"port " + std::u16string(1, digit)) << m;
        EXPECT_EQ(text(monitor + " Port2"), u"") << "a missing port is copied as empty";
        EXPECT_EQ(number(monitor + " Pins"), (m + 1) * 2);
        EXPECT_EQ(list[size_t(m - 1)].attenuation[0], -(m + 1) - 0.5);
        EXPECT_EQ(list[size_t(m - 1)].delay[0], (m + 1) + 0.25);
        EXPECT_EQ(list[size_t(m - 1)].speakerOn[0], 0);
    }
    // The fourth monitor is gone from the end: its values are the defaults.
    EXPECT_EQ(number("Mon 4 Spk 1"), 1);
    // Reset values are written out as texts, so the keys exist afterwards and do not read as
    // "(none)".
    EXPECT_EQ(text("Mon 4 Att1"), u"0.0");
    EXPECT_EQ(text("Mon 4 Delay8"), u"0.0");
    EXPECT_EQ(text("Mon 4 surroundType"), u"");
    EXPECT_EQ(text("Mon 4 Port1"), u"port 4") << "ports are not reset";
    // The first monitor stayed as it was.
    EXPECT_EQ(text("Mon 1 Att1"), u"-1.5");
    EXPECT_EQ(list[0].channel, &speakers(0));
}

// The rack stores each monitor's arrangement as the surround type its values belong to,
// replacing a stale one, and again when the arrangement changes.
TEST_F(MonitorRig, EachMonitorsArrangementIsStoredAsItsSurroundTypeAndFollowsItsChanges)
{
    route(speakers(0), 0x3, 0);
    route(speakers(1), 0x3F, 2);
    // Does not fit the six speakers routed above, so joining has to replace it with "5.1".
    setText("Mon 2 surroundType", u"7.1 Cine (SDDS)");
    TQ16D& rack = join(96, 0xB10050);
    EXPECT_EQ(text("Mon 1 surroundType"), u"Stereo");
    EXPECT_EQ(text("Mon 2 surroundType"), u"5.1");
    EXPECT_EQ(text("Mon 3 surroundType"), u"(none)") << "a monitor whose ports cannot be read";
    // Adds a speaker on port 10 to the two already routed: 0x3 and 0x4 together are LRC, not a
    // single speaker. The second monitor's type must not change with it.
    route(speakers(0), 0x4, 10);
    rack.followMonitorList();
    EXPECT_EQ(text("Mon 1 surroundType"), u"LRC");
    EXPECT_EQ(text("Mon 2 surroundType"), u"5.1");
}
