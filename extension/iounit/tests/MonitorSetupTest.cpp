/*
 * Checks the monitor setup that a rack receives, by reading values back out of the XML documents
 * recorded by the core. PushRig routes two monitors; a push then comes from a change of
 * outputSelect or from a direct call of syncMonitorSetup, and valueIn finds what the rack was last
 * told. Stored values are written before the rack joins, and joinRack clears the packets of the
 * joining, so only later pushes are seen.
 */
#include "extension/iounit/MonitorSetup.h"
#include "extension/iounit/tests/SpeakerRig.h"

#include "host/values/HostValueStore.h"

#include "base/runtime/valueobjects/UValue.h"
#include "base/objects/tests/XmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace IoUnitTest;

namespace {

// One bit for each speaker: two bits take two ports, and the six bits of 0x3F take six.
constexpr uint64 kStereoMonitor = 0x3;
constexpr uint64 kFivePointOneMonitor = 0x3F;
constexpr const char8* kMonitorValues = "Rux700 AttDelay";

// "Rack-A" under a control room whose monitor 1 is stereo on ports 0 and 1 and monitor 2 is
// 5.1 on ports 2 to 7; "outputSelect" chooses between them.
class PushRig : public SpeakerRig {
protected:
    PushRig()
    {
        outputSelect = &host.mixer().outputSelect();
        // The last argument is the first port: two ports from 0 end at 1, so the second monitor
        // starts at 2 and ends at 7.
        route(speakers(0), kStereoMonitor, 0);
        route(speakers(1), kFivePointOneMonitor, 2);
    }
    TQ16D& joinRack()
    {
        TQ16D& rack = joinFedRack();
        core.unitPackets.clear();
        return rack;
    }
    // The value the rack last got for the item of the group ("(none)" when it got none):
    // each document holds the items of one batch.
    std::string valueIn(TQ16D& rack, const std::string& group, const std::string& item)
    {
        // Goes from the newest document to the oldest. One that lacks the group or the item is
        // passed over, so the answer may come from an earlier batch than the last.
        const std::vector<std::string> documents = core.setupDocuments(rack.deviceId());
        for (auto document = documents.rbegin(); document != documents.rend(); ++document) {
            const size_t at = document->find("<" + group + ">");
            if (at == std::string::npos)
                continue;
            // The group is cut out first because names such as "patch1" occur in both input_patch
            // and output_patch. The start text includes the attribute, so "patch1" does not match
            // "patch10".
            const std::string part = document->substr(at, document->find("</" + group + ">") - at);
            const std::string start = "<" + item + " value=\"";
            const size_t found = part.find(start);
            if (found == std::string::npos)
                continue;
            const size_t begin = found + start.size();
            return part.substr(begin, part.find('"', begin) - begin);
        }
        return "(none)";
    }
    // An empty string means that an empty mode was sent; "(none)" means that none was.
    std::string mode(TQ16D& rack) { return valueIn(rack, "surround_monitor", "mode"); }

    UValue* outputSelect = nullptr;
};

} // namespace

TEST_F(PushRig, ChoosingASurroundMonitorSendsItsSetupToTheRack)
{
    host.values().setString16(kMonitorValues, "Mon 2 Att1", u"-6.5");
    host.values().setString16(kMonitorValues, "Mon 2 Delay1", u"1.25");
    host.values().setInt(kMonitorValues, "Mon 2 Spk 4", 0);
    TQ16D& rack = joinRack();
    // The value counts monitors from 0 and the stored keys count from 1, so 1 chooses the monitor
    // of the "Mon 2" keys.
    outputSelect->setValueNotify(1, true);
    for (const std::string& document : core.setupDocuments(rack.deviceId())) {
        std::string messages;
        EXPECT_TRUE(passesXmllint(document, messages)) << messages;
    }
    EXPECT_EQ(mode(rack), "7.1");
    // 5.1 places its ports on speakers 1, 2, 5, 7, 3, 4; its first port is port 2, carried on
    // receive channel 3.
    const struct {
        const char* group;
        const char* item;
        const char* value;
    } cases[] {
        { "speaker_setup", "speaker1", "on" },
        { "speaker_setup", "speaker3", "on" },
        { "speaker_setup", "speaker7", "off" }, // its stored switch (position 4)
        { "speaker_setup", "speaker6", "off" }, // no port of the format
        { "speaker_setup", "speaker8", "off" },
        { "monitor_alignment", "att1", "-6.5" },
        { "monitor_alignment", "delay1", "1.25" },
        { "monitor_alignment", "att2", "0" }, // nothing stored
        { "input_patch", "patch1", "3" },
        { "input_patch", "patch5", "5" },
        { "output_patch", "patch3", "sur1" },
        { "output_patch", "patch8", "sur4" },
        { "output_patch", "patch1", "mute" }, // a port of the other monitor
    };
    // Traced for the third position of 5.1: it sits on speaker 5 and uses port 4, the third from
    // port 2, which arrives on receive channel 5; hence patch5 is "5". The sixth position sits on
    // speaker 4 and uses port 7, which is output 8; hence patch8 is "sur4".
    for (const auto& test : cases)
        EXPECT_EQ(valueIn(rack, test.group, test.item), test.value) << test.group << "/" << test.item;
    std::u16string format(64, u'\0');
    host.values().getString16("Rux700 BassManagement", "surroundType", format.data(), int32(format.size()));
    // The buffer string is always 64 characters long, so it is cut at its first terminator before
    // the comparison.
    EXPECT_EQ(std::u16string(format.c_str()), u"5.1");
}

// The speakers that the monitor keeps from one push to the next stay on, unless their
// stored switch (by the speaker's position in the monitor) is off.
TEST_F(PushRig, APushForTheSameMonitorSwitchesOffOnlyTheSpeakersItDoesNotKeep)
{
    host.values().setInt(kMonitorValues, "Mon 2 Spk 4", 0);
    TQ16D& rack = joinRack();
    outputSelect->setValueNotify(1, true);
    // Drops the first push, so that the documents below belong to the repeated one.
    core.unitPackets.clear();
    rack.syncMonitorSetup();
    std::string switchedOff;
    // Only the first document with a speaker group is examined, the one that switches speakers
    // off.
    for (const std::string& document : core.setupDocuments(rack.deviceId())) {
        if (document.find("<speaker_setup>") != std::string::npos) {
            switchedOff = document;
            break;
        }
    }
    // 5.1 leaves speakers 6 and 8 without a port, and position 4, which is speaker 7, is stored as
    // off. The other five are kept and must not be mentioned at all.
    for (const char* speaker : { "speaker6", "speaker7", "speaker8" })
        EXPECT_NE(switchedOff.find(std::string("<") + speaker + " value=\"off\"/>"), std::string::npos) << speaker;
    for (const char* speaker : { "speaker1", "speaker2", "speaker3", "speaker4", "speaker5" })
        EXPECT_EQ(switchedOff.find(std::string("<") + speaker + " "), std::string::npos) << speaker << " stays on\n"
                                                                                         << switchedOff;
}

TEST_F(PushRig, ASpeakerWithoutItsPortGetsNoAlignment)
{
    HostMixerObject& monitor = speakers(0);
    // Adds a third speaker to the stereo monitor but gives it no port. The bits 0x3 and 0x4
    // together make LRC, whose third position is speaker 5, so the values stored as Att3 and
    // Delay3 would otherwise appear as att5 and delay5.
    hostsim::HostMixer::busOf(monitor).addOutputRoute(nullptr, 0x4);
    host.values().setString16(kMonitorValues, "Mon 1 Att3", u"-3");
    host.values().setString16(kMonitorValues, "Mon 1 Delay3", u"2");
    TQ16D& rack = joinRack();
    rack.syncMonitorSetup();
    EXPECT_EQ(mode(rack), "3-1") << "LRC";
    EXPECT_EQ(valueIn(rack, "monitor_alignment", "att5"), "0");
    EXPECT_EQ(valueIn(rack, "monitor_alignment", "delay5"), "0");
}

// Formats are matched by their exact name, so "lrc" finds nothing. A format without a mode gives
// an empty word, not null, which EXPECT_STREQ would tell apart.
TEST_F(PushRig, TheModeWordOfEachFormat)
{
    const struct {
        const char* format;
        const char* mode;
    } cases[] {
        { "LRC", "3-1" },
        { "LRC+LFE", "5.1" },
        { "LRCS", "6.1" },
        { "5.1", "7.1" },
        { "7.1 Music (Dolby)", "7.1" },
        { "Stereo", "" },
        { "lrc", "" },
    };
    for (const auto& test : cases)
        EXPECT_STREQ(RUX::surroundModeWord(String(test.format)), test.mode) << test.format;
}

TEST_F(PushRig, WithoutARackOnTheMonitorAndWithoutTheControlRoomChannelEveryRackGetsTheNeutralSetup)
{
    // With each channel number at -1, no receive channel of the rack carries a port of the
    // monitor. Removing the control room channel below takes away the other way to find a speaker
    // channel; the neutral setup needs both gone.
    for (auto& receive : joinFedRack().deviceEntries().at(1)->channels)
        receive.value->number = -1;
    TQ16D& rack = TQ16D::of(IoUnits::rackAt(96));
    HostMixerObject& channels = *host.mixer().controlRoom().part("Channels");
    channels.removeChild(static_cast<IHostObjectTree*>(channels.part("ControlRoomChannel")));
    core.unitPackets.clear();
    rack.syncMonitorSetup();
    // Since there is a single document, all the values below are known to come from the same push.
    ASSERT_EQ(core.setupDocuments(rack.deviceId()).size(), 1u) << "one document";
    EXPECT_EQ(mode(rack), "");
    for (int32 number = 1; number <= 16; ++number) {
        const std::string patch = "patch" + std::to_string(number);
        EXPECT_EQ(valueIn(rack, "output_patch", patch), "off") << number;
        // There are sixteen output patches but only eight input patches and eight speakers.
        if (number > 8)
            continue;
        EXPECT_EQ(valueIn(rack, "input_patch", patch), "off") << number;
        EXPECT_EQ(valueIn(rack, "speaker_setup", "speaker" + std::to_string(number)), "off") << number;
    }
    EXPECT_EQ(rack.currentSpeakerChannel(), nullptr);
}

TEST_F(PushRig, ARackThatIsNotTheFirstPushesOnlyOnce)
{
    // Joined first so that the rack under key 97 is not the first one. The first rack does send
    // again on a repeated push, as the test of the same monitor shows.
    joinRack();
    core.names[0xB10051] = "Rack-B";
    TQ16D& second = join(97, 0xB10051);
    second.deviceEntries().add(entry("PC-DVS", RUX::DanteDeviceInfo::kVirtualSoundcard));
    core.unitPackets.clear();
    second.syncMonitorSetup();
    EXPECT_FALSE(core.unitPackets.empty()) << "the first push is a full one";
    core.unitPackets.clear();
    second.syncMonitorSetup();
    EXPECT_TRUE(core.unitPackets.empty());
    EXPECT_EQ(second.currentSpeakerChannel(), &speakers(0)) << "it notes the monitor";
}
