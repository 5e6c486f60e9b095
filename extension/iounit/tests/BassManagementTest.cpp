/*
 * Checks the bass management items a rack sends, by searching the text of the setup documents that
 * the recording core collected. The document tests route the first speaker output with a channel
 * mask, join a rack and look in the last document for an item and its value. Stored values have to
 * be in the host's store before that document is built. The last test goes through
 * SpeakerOutputRacks instead, which finds the rack by the selected speaker output and shares the
 * stored switch with the setup document.
 */
#include "extension/iounit/BassManagement.h"
#include "extension/iounit/SpeakerOutputRacks.h"
#include "extension/iounit/tests/SpeakerRig.h"
#include "extension/model/CR_Device.h"

#include "base/runtime/valueobjects/UValue.h"
#include "host/values/HostValueStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace IoUnitTest;

namespace {

constexpr const char8* kBassSection = "Rux700 BassManagement";

// A rack under the control room's first speaker output, with the bass items it gets.
class BassRig : public SpeakerRig {
protected:
    // The document of the items set for the speaker bits, sent with one forced item.
    std::string bassDocument(uint64 mask)
    {
        // The mask has one bit per speaker, so 0x3F gives the output six channels.
        route(speakers(0), mask);
        TQ16D& rack = joinFedRack();
        // Drops what joining the rack sent, so that only packets sent from here on are read below.
        core.unitPackets.clear();
        RUX::sendBassManagement(&rack);
        // The bass items have to be set before this forced item goes out, because the tests look
        // for them in the last document.
        rack.forceSetupValue("mixer/fs", String("48000"), String("Hz"), true);
        const std::vector<std::string> documents = core.setupDocuments();
        // With no document the empty text makes holds() false, so a test fails with a message
        // instead of calling back() on an empty vector.
        return documents.empty() ? "" : documents.back();
    }
    void store(const char8* key, int32 value) { host.values().setInt(kBassSection, key, value); }
    void storeFormat(const char16* format) { host.values().setString16(kBassSection, "surroundType", format); }
    static bool holds(const std::string& document, const std::string& item, const std::string& value)
    {
        // Matches the whole element with its quotes, so 2 is not found in 24, and an element that
        // carries a further attribute, such as a unit, does not match.
        return document.find("<" + item + " value=\"" + value + "\"/>") != std::string::npos;
    }
};

constexpr uint64 kStereo = 0x3;
constexpr uint64 kFivePointOne = 0x3F;
constexpr uint64 kLrcs = 0x107;
constexpr uint64 kSevenPointOneMusic = 0x63F;

} // namespace

TEST_F(BassRig, WithoutStoredValuesTheDefaultsGo)
{
    const std::string document = bassDocument(kFivePointOne);
    for (const char* filter : { "hpf1", "hpf2", "hpf3", "hpf4" })
        EXPECT_TRUE(holds(document, filter, "80-12")) << filter << "\n"
                                                      << document;
    for (const auto& [item, value] : std::vector<std::pair<std::string, std::string>> { { "lpf1", "80-24" },
             { "lpf2", "80-24" }, { "att1", "0" }, { "att2", "0" }, { "amp", "0" }, { "onoff", "off" },
             { "att_onoff", "on" }, { "delay_onoff", "on" } })
        EXPECT_TRUE(holds(document, item, value)) << item << "\n"
                                                  << document;
    EXPECT_NE(document.find("<surround_monitor>"), std::string::npos) << document;
}

TEST_F(BassRig, StoredValuesCountOnlyForTheirFormatButTheSwitchAlways)
{
    // The format matches the mask used below, so the stored indexes count: 4 gives the text 80-24L
    // for hpf2 and 3 gives MUTE for lpf2, while att2 and amp appear as their numbers.
    storeFormat(u"5.1");
    store("hpf2", 4);
    store("lpf2", 3);
    store("att2", 3);
    store("amp", 2);
    store("bass_management", 1);
    std::string document = bassDocument(kFivePointOne);
    EXPECT_TRUE(holds(document, "hpf2", "80-24L")) << document;
    EXPECT_TRUE(holds(document, "lpf2", "MUTE")) << document;
    EXPECT_TRUE(holds(document, "att2", "3")) << document;
    EXPECT_TRUE(holds(document, "amp", "2")) << document;
    EXPECT_TRUE(holds(document, "onoff", "on")) << document;

    // Under a 7.1 monitor the values made for 5.1 give way to the defaults.
    registry.reset();
    // The reset comes first because assigning alone would build the new registry while the old one
    // still lived. The host keeps its stored values, so the second rack meets the same 5.1
    // settings.
    registry = std::make_unique<KIV_DeviceManager>(&host.context(), nullptr, hostRackFactories());
    document = bassDocument(kSevenPointOneMusic);
    EXPECT_TRUE(holds(document, "hpf2", "80-12")) << document;
    EXPECT_TRUE(holds(document, "amp", "0")) << document;
    EXPECT_TRUE(holds(document, "onoff", "on")) << "the switch is always read\n"
                                                << document;
}

TEST_F(BassRig, FormatsWithoutASplitSendNoFirstAttenuationAndBadIndexesFallBack)
{
    // The stored format matches the monitor, so the defaults below come from the values
    // themselves: 9 and -1 lie outside the filter choices, and the 6 for att1 is replaced by 0.
    storeFormat(u"LRCS");
    store("att1", 6);
    store("hpf1", 9);
    store("lpf1", -1);
    const std::string document = bassDocument(kLrcs);
    EXPECT_TRUE(holds(document, "att1", "0")) << document;
    EXPECT_TRUE(holds(document, "hpf1", "80-12")) << document;
    EXPECT_TRUE(holds(document, "lpf1", "80-24")) << document;
}

TEST_F(BassRig, AStereoMonitorGetsTheThreeSwitchesOff)
{
    const std::string document = bassDocument(kStereo);
    for (const char* item : { "onoff", "att_onoff", "delay_onoff" })
        EXPECT_TRUE(holds(document, item, "off")) << item << "\n"
                                                  << document;
    // An empty document would pass this check too; the three switches found above show that there
    // was one.
    EXPECT_EQ(document.find("hpf1"), std::string::npos) << document;
}

// The panel's racks: the rack of the selected speaker output gets the switch at once, in a
// document of its own; the stored switch is read and written in the host's store; an output
// that no rack carries switches nobody.
TEST_F(BassRig, ThePanelsRacksSwitchTheRackOfTheOutputAndKeepTheStoredState)
{
    route(speakers(0), kFivePointOne);
    TQ16D& rack = joinFedRack();
    CR_Device controlRoom(context());
    RUX::SpeakerOutputRacks& racks = RUX::SpeakerOutputRacks::instance();
    EXPECT_EQ(racks.countRacks(controlRoom), 1);
    EXPECT_TRUE(racks.isMultichannel(controlRoom));
    for (bool on : { true, false }) {
        core.unitPackets.clear();
        EXPECT_EQ(racks.switchBassManagement(controlRoom, on), 1);
        const std::vector<std::string> documents = core.setupDocuments(rack.deviceId());
        ASSERT_EQ(documents.size(), 1u);
        EXPECT_TRUE(holds(documents.back(), "onoff", on ? "on" : "off")) << documents.back();
    }
    IHostValueStore* store = &host.values();
    EXPECT_EQ(racks.storedBassManagement(store), 0);
    racks.storeBassManagement(store, 1);
    EXPECT_EQ(racks.storedBassManagement(store), 1);
    // Reads the raw key to show that the panel writes the same entry from which the setup document
    // takes its switch.
    int32 stored = 0;
    EXPECT_EQ(store->getInt(kBassSection, "bass_management", &stored), kResultOk);
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(racks.storedBassManagement(nullptr), 0);

    // Selects the second speaker output, which has no route in this test, so the rack no longer
    // counts although it is still joined.
    host.mixer().outputSelect().setValueNotify(1, false);
    core.unitPackets.clear();
    EXPECT_EQ(racks.countRacks(controlRoom), 0);
    EXPECT_EQ(racks.switchBassManagement(controlRoom, true), 0);
    EXPECT_TRUE(core.setupDocuments(rack.deviceId()).empty());
}
