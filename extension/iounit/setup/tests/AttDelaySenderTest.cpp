/*
 * Checks how speaker switches, attenuations and delays become setup documents for the rack, and
 * how the same values are kept in the host's store. The sender maps a speaker to an output channel
 * of the rack and names the items after that channel. Tests read what was sent from the core's
 * unit packets, which they clear before a step whose documents they count. The store is tested
 * apart from the sender, on the host's values.
 */
#include "extension/iounit/MonitorStore.h"
#include "extension/iounit/setup/AttDelaySender.h"
#include "extension/iounit/tests/SpeakerRig.h"
#include "extension/model/CR_Device.h"

#include "host/values/HostValueStore.h"

#include "base/objects/tests/XmlTestSupport.h"
#include "base/runtime/valueobjects/UValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace IoUnitTest;
using RUX_HardwareSetup::AttDelaySender;

namespace {

constexpr uint64 kStereoMonitor = 0x3;
constexpr uint64 kFivePointOneMonitor = 0x3F;
// Counted from 0, so 1 is the second monitor.
constexpr int32 kFivePointOneIndex = 1;

// "Rack-A" feeding a control room whose monitor 1 is stereo on ports 0 and 1 and monitor 2
// is 5.1 on ports 2 to 7, with monitor 2 played; the rack's packets so far are dropped.
class SenderRig : public SpeakerRig {
protected:
    SenderRig()
    {
        route(speakers(0), kStereoMonitor, 0);
        route(speakers(1), kFivePointOneMonitor, 2);
        rack = &joinFedRack();
        host.mixer().outputSelect().setValueNotify(kFivePointOneIndex, true);
        // Cleared last, so that what joining the rack and switching the output may have sent is
        // not counted in a test.
        core.unitPackets.clear();
    }
    // Every setup document the rack got, each checked by xmllint.
    std::vector<std::string> documents()
    {
        std::vector<std::string> made = core.setupDocuments(rack->deviceId());
        for (const std::string& document : made) {
            std::string messages;
            // EXPECT and not ASSERT, since a fatal assertion cannot stand in a function that
            // returns a value.
            EXPECT_TRUE(passesXmllint(document, messages)) << messages;
        }
        return made;
    }
    static bool holds(const std::string& document, const std::string& item, const std::string& value)
    {
        // The leading bracket and the closing quote make the match exact: a search for "-3.5" does
        // not accept "-3.55".
        return document.find("<" + item + " value=\"" + value + "\"") != std::string::npos;
    }

    // Members are initialised in the order of their declaration, and the sender below is built
    // from this one.
    CR_Device controlRoom { static_cast<IHostServiceDirectory*>(&host.context()) };
    AttDelaySender sender { controlRoom };
    TQ16D* rack = nullptr;
};

} // namespace

// 5.1 puts its speakers on the rack's outputs 1, 2, 5, 7, 3, 4; a format without positions
// counts them from 1.
TEST_F(SenderRig, TheOutputChannelsFollowTheMonitorsFormat)
{
    // Speakers are counted from 0 and channels from 1: speaker 3 goes to channel 7. The 0 of
    // speakers 6 and 7 means no channel, as 5.1 has six speakers.
    const int32 fivePointOne[] { 1, 2, 5, 7, 3, 4, 0, 0 };
    for (int32 speaker = 0; speaker < AttDelaySender::kMostSpeakers; ++speaker)
        EXPECT_EQ(AttDelaySender::outputChannel(&speakers(1), speaker), fivePointOne[speaker]) << speaker;
    EXPECT_EQ(AttDelaySender::outputChannel(&speakers(0), 1), 2) << "stereo has no positions";
}

TEST_F(SenderRig, ASpeakerSwitchGoesAtOnceAndLevelsGoInTheirLatestText)
{
    // Speaker 3 is on channel 7, which is why the item is speaker7.
    sender.sendSpeakerSwitch(&speakers(1), 3, false);
    std::vector<std::string> sent = documents();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(holds(sent[0], "speaker7", "off")) << sent[0];

    core.unitPackets.clear();
    // Keyed by speaker, not channel: speaker 4 comes out as att3 and delay3, speaker 0 as att1.
    AttDelaySender::PendingTexts attenuations { { 4, String("-oo") }, { 0, String("-3.5") } };
    AttDelaySender::PendingTexts delays { { 4, String("1.24") } };
    sender.flushLevels(&speakers(1), attenuations, delays);
    EXPECT_TRUE(attenuations.empty() && delays.empty()) << "the pending texts are taken";
    sent = documents();
    ASSERT_FALSE(sent.empty());
    // How many documents a flush makes is left open here, so they are searched as one text.
    std::string all;
    for (const std::string& document : sent)
        all += document;
    EXPECT_TRUE(holds(all, "att1", "-3.5")) << all;
    EXPECT_TRUE(holds(all, "att3", "-oo")) << all;
    EXPECT_TRUE(holds(all, "delay3", "1.24")) << all;
    // Speaker 0 has an attenuation waiting but no delay.
    EXPECT_EQ(all.find("delay1"), std::string::npos) << "nothing pending, nothing sent";

    core.unitPackets.clear();
    // Both lists were emptied by the first flush, so this one has nothing to send.
    sender.flushLevels(&speakers(1), attenuations, delays);
    EXPECT_TRUE(documents().empty()) << "nothing pending";
}

// Rows 3 and 5 are set and land on channels 7 and 4. The other four keep their defaults and are
// sent all the same, as att1 and delay5 show with "0.0".
TEST_F(SenderRig, TheWholeSetGoesInOneDocument)
{
    std::vector<AttDelaySender::SpeakerRow> rows(6);
    // The fields are the switch, the attenuation and the delay. The floor goes out as the number
    // -12.1 here, not as "-oo".
    rows[3] = { false, -12.1, 2.5 };
    rows[5] = { true, 1.25, 30 };
    ASSERT_TRUE(sender.sendAll(rows));
    const std::vector<std::string> sent = documents();
    ASSERT_EQ(sent.size(), 1u) << "one batch, sent by the last delay";
    const struct {
        const char* item;
        const char* value;
    } expected[] {
        { "speaker7", "off" },
        { "att7", "-12.1" },
        { "delay7", "2.5" },
        { "speaker4", "on" },
        { "att4", "1.25" },
        { "delay4", "30.0" },
        { "att1", "0.0" },
        { "delay5", "0.0" },
    };
    for (const auto& item : expected)
        EXPECT_TRUE(holds(sent[0], item.item, item.value)) << item.item << " in " << sent[0];
}

TEST_F(SenderRig, NothingIsSentOfAMonitorOverTwoPortBlocks)
{
    // Six ports from 14 on leave 14 and 15 in the first block of 16 and put 16 to 19 in the
    // second.
    route(speakers(1), kFivePointOneMonitor, 14);
    core.unitPackets.clear();
    std::vector<AttDelaySender::SpeakerRow> rows(6);
    EXPECT_FALSE(sender.sendAll(rows)) << "ports 14 to 19 span two blocks of 16";
    EXPECT_TRUE(documents().empty());
}

// The values the page writes, read back under the host store's "Rux700 AttDelay" keys.
TEST_F(SenderRig, ThePagesValuesAreStoredUnderTheMonitorKeys)
{
    RUX::MonitorStore store(&host.values());
    // The monitor counts from 0 and the speaker from 1, so (1, 4) becomes the key "Mon 2 Spk 4".
    store.setSpeakerSwitch(1, 4, 0);
    store.setAttenuationText(1, 4, String("-oo"));
    store.setDelayText(1, 4, String("1.24"));
    // Starts at 1 so that the expected 0 can come from the store alone.
    int32 on = 1;
    EXPECT_EQ(host.values().getInt(RUX::MonitorStore::kSection, "Mon 2 Spk 4", &on), kResultOk);
    EXPECT_EQ(on, 0);
    String text;
    ASSERT_TRUE(store.attenuationText(1, 4, text));
    EXPECT_EQ(text.compare(String("-oo"), String::kCaseSensitive), 0);
    ASSERT_TRUE(store.delayText(1, 4, text));
    EXPECT_EQ(text.compare(String("1.24"), String::kCaseSensitive), 0);
    // A reset switches the speaker on and writes readable defaults, so the text is still found
    // afterwards.
    store.resetSpeaker(1, 4);
    EXPECT_EQ(store.speakerSwitch(1, 4), 1);
    ASSERT_TRUE(store.attenuationText(1, 4, text));
    EXPECT_EQ(text.compare(String("0.0"), String::kCaseSensitive), 0);
}
