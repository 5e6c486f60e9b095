/*
 * Drives the attenuation and delay rows of two monitors against a test host and rack, checking
 * what the rows show, what the store keeps and what the rack is sent. The two editing tests first
 * refresh rows, flush pending levels and clear the recorded packets, so the documents read
 * afterwards stem from their own edits. Numbering differs by place: rows[1] is "Mon 2" in the
 * store, and control names count from 1, while levelValue, speakerOn and setAttText count from 0.
 */
#include "extension/iounit/setup/AttDelayMonitorViewController.h"
#include "extension/iounit/MonitorStore.h"
#include "extension/iounit/tests/SpeakerRig.h"

#include "host/values/HostValueStore.h"

#include "base/objects/tests/XmlTestSupport.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace IoUnitTest;
using RUX_HardwareSetup::AttDelayMonitorViewController;

namespace {

// "Rack-A" feeding a control room whose monitor A is stereo on ports 0 and 1 and monitor B
// is 5.1 on ports 2 to 7, monitor B played, with the rows of both monitors.
class MonitorRowsRig : public SpeakerRig {
protected:
    MonitorRowsRig()
    {
        // The mask has one bit per speaker and the last argument is the first port: 0x3 from 0
        // gives ports 0 and 1, 0x3F from 2 gives ports 2 to 7.
        route(speakers(0), 0x3, 0);
        route(speakers(1), 0x3F, 2);
        rack = &joinFedRack();
        // Selects monitor B before the rows exist, so rows[1] edits the played monitor and rows[0]
        // the other one.
        host.mixer().outputSelect().setValueNotify(1, true);
        for (int32 index = 0; index < 2; ++index) {
            rows[index] = adoptRef(new AttDelayMonitorViewController(context(), index));
            EXPECT_EQ(rows[index]->initialize(), kResultOk);
        }
    }
    IValue& value(int32 index, const char* name)
    {
        IValue* found = rows[index]->getValues().valueObjectByName(name);
        EXPECT_NE(found, nullptr) << name;
        // A failed EXPECT does not end the test and a reference cannot be null, so a wrong name
        // falls back to a value that the rows have.
        return found ? *found : *rows[index]->getValues().valueObjectByName("label_available");
    }
    std::string text(int32 index, const char* name)
    {
        char16 units[IValue::kTextSize] {};
        value(index, name).getText(units);
        String narrow(units);
        narrow.toMultiByte();
        return narrow.narrowText() ? narrow.narrowText() : "";
    }
    std::string stored(const char* key)
    {
        char16 units[IValue::kTextSize] {};
        // The marker tells a missing key from a stored empty text.
        if (host.values().getString16(RUX::MonitorStore::kSection, key, units, IValue::kTextSize) != kResultOk)
            return "(none)";
        String narrow(units);
        narrow.toMultiByte();
        return narrow.narrowText() ? narrow.narrowText() : "";
    }
    // Joins the setup documents recorded for the rack and checks that each is well-formed. Reading
    // does not clear the packets, so a test clears them itself between two phases.
    std::string sent()
    {
        std::string all;
        for (const std::string& document : core.setupDocuments(rack->deviceId())) {
            std::string messages;
            EXPECT_TRUE(passesXmllint(document, messages)) << messages;
            all += document;
        }
        return all;
    }
    static bool holds(const std::string& documents, const std::string& item, const std::string& value)
    {
        // The space after the item and the closing quote make the match exact: "att1" does not
        // match "att10", nor "12.0" a longer number.
        return documents.find("<" + item + " value=\"" + value + "\"") != std::string::npos;
    }

    TQ16D* rack = nullptr;
    OPtr<AttDelayMonitorViewController> rows[2];
};

} // namespace

TEST_F(MonitorRowsRig, AFivePointOneMonitorShowsSixRowsFromTheStore)
{
    host.values().setString16(RUX::MonitorStore::kSection, "Mon 2 Att2", u"2.0");
    host.values().setInt(RUX::MonitorStore::kSection, "Mon 2 Spk 3", 0);
    // Port 2 is the first port of monitor B, so its name has to appear in row 1.
    host.ports().setPortName(2, u"Rack-A Out 3");
    // The store and the port name were changed after initialize, so the rows are read again before
    // the checks.
    rows[1]->refreshChannels();
    for (int32 row = 1; row <= 8; ++row)
        EXPECT_EQ(value(1, ("channelavailable" + std::to_string(row)).c_str()).getValue(), row <= 6 ? 1 : 0) << row;
    EXPECT_EQ(text(1, "channelname4"), "LFE");
    EXPECT_EQ(text(1, "portname1"), "Rack-A Out 3") << "the host's name of the speaker's port";
    EXPECT_EQ(text(1, "portname2"), "") << "a port the host names not";
    EXPECT_EQ(text(1, "att2"), "2.0");
    EXPECT_EQ(value(1, "spkmute3").getValue(), 0);
    EXPECT_EQ(value(1, "spkmute1").getValue(), 1) << "a missing switch is on";
    EXPECT_TRUE(value(1, "att1").isEnabled());
    // A stereo monitor shows its two rows with every control disabled.
    rows[0]->refreshChannels();
    EXPECT_EQ(value(0, "channelavailable2").getValue(), 1);
    EXPECT_EQ(value(0, "channelavailable3").getValue(), 0);
    for (const char* name : { "spkmute1", "channelname1", "portname1", "att1", "delay1" })
        EXPECT_FALSE(value(0, name).isEnabled()) << name;
}

// Typed attenuations and delays are clamped and rounded as the rows show them, stored under
// the monitor's keys and, for the played monitor, sent on the next tick in their latest
// text; a switch goes at once.
TEST_F(MonitorRowsRig, EditsOnThePlayedMonitorAreStoredAndReachTheRack)
{
    rows[1]->refreshChannels();
    rows[1]->flushPending();
    core.unitPackets.clear();
    // Two edits before one flush: the later one has to replace the pending -3.
    value(1, "att5").setText(u"-3");
    value(1, "att5").setText(u"-12.3");
    EXPECT_EQ(text(1, "att5"), "-oo");
    value(1, "delay1").setText(u"1.23");
    EXPECT_EQ(text(1, "delay1"), "1.24");
    value(1, "att2").setText(u"13");
    EXPECT_EQ(text(1, "att2"), "12.0");
    EXPECT_EQ(stored("Mon 2 Att5"), "-oo");
    EXPECT_EQ(stored("Mon 2 Delay1"), "1.24");
    EXPECT_TRUE(sent().empty()) << "levels wait for the tick";
    rows[1]->flushPending();
    const std::string levels = sent();
    EXPECT_TRUE(holds(levels, "att3", "-oo")) << "speaker 5 of 5.1 is output 3: " << levels;
    EXPECT_FALSE(holds(levels, "att3", "-3.0")) << "only the latest text goes";
    EXPECT_TRUE(holds(levels, "delay1", "1.24")) << levels;
    EXPECT_TRUE(holds(levels, "att2", "12.0")) << levels;
    // The text "-oo" stands for a number just below the range: typed -12.3 becomes -12.1, while 13
    // is held at 12.0.
    EXPECT_DOUBLE_EQ(rows[1]->levelValue(true, 4), -12.1);
    EXPECT_DOUBLE_EQ(rows[1]->levelValue(false, 0), 1.24);

    core.unitPackets.clear();
    value(1, "spkmute4").setValueNotify(0, true);
    EXPECT_TRUE(holds(sent(), "speaker7", "off")) << "speaker 4 of 5.1 is output 7";
    // Starts at 1, so the 0 expected below can come only from the store.
    int32 on = 1;
    EXPECT_EQ(host.values().getInt(RUX::MonitorStore::kSection, "Mon 2 Spk 4", &on), kResultOk);
    EXPECT_EQ(on, 0);
}

TEST_F(MonitorRowsRig, EditsOnAMonitorNotPlayedAreOnlyStored)
{
    rows[0]->refreshChannels();
    // The played monitor is flushed as well, so that its pending levels cannot turn up later and
    // spoil the check for no packets.
    rows[1]->flushPending();
    rows[0]->flushPending();
    core.unitPackets.clear();
    value(0, "spkmute1").setValueNotify(0, true);
    rows[0]->setAttText(1, String("-6.5"));
    // The flush gives a wrongly queued level the chance to go out, so the empty result covers
    // attenuation as well as the switch.
    rows[0]->flushPending();
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(stored("Mon 1 Att2"), "-6.5");
    EXPECT_EQ(rows[0]->speakerOn(0), 0);
}
