// The head-amp knobs of the Channel page's main tab on the simulated host, over a stage box
// that the real head-amp module publishes: inside in-stage-namespace.sh, the Dante module
// reads the card whose receive channels 0 and 1 (the rig's inputs of "Vox") are subscribed
// to the box's channels "05" and "06", and the module's finder finds the box across the veth.
// Both families of stage boxes.
#include "extension/panel/tests/host/HeadAmpHostRig.h"
#include "headamp/tests/StageBoxDanteScene.h"

#include "extension/device/KIV_HeadAmpRemoteCtrl.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using KIV::KIV_HeadAmpRemoteCtrl;

namespace {

// A family of stage boxes as the box simulates it and the module reads it: the box's wire
// gain plus offset is the gain's value.
struct BoxFamily {
    const char* name;
    int32 source;
    int32 offset;
};

void PrintTo(const BoxFamily& family, std::ostream* out)
{
    *out << family.name;
}

constexpr const char* kGainPath = "IO:Current/InCh/HAGain";
// The box's channels behind the card's receive channels 0 and 1.
constexpr int kFirstBoxChannel = 4;
constexpr int kSecondBoxChannel = 5;
constexpr int kBoxGain = 20;

class HeadAmpSectionOnAStageBox : public testing::TestWithParam<BoxFamily> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scene.start("05@StageA,06@StageA", 2, GetParam().name)) << "runs inside in-stage-namespace.sh";
        ASSERT_TRUE(rig.pumpUntil([&] { return boxLines("ready " + std::string(StageBoxDanteScene::kBoxAddress) + ":49280") == 1; }, 3000));
        for (int channel : { kFirstBoxChannel, kSecondBoxChannel })
            boxCommand("store " + std::string(kGainPath) + " " + std::to_string(channel) + " " + std::to_string(kBoxGain));
        StageBoxDanteScene::writeSettings(platform::configFolder() + "/VORDA PRAM Extension_64");
        rig.host.setAudioDevice(StageBoxDanteScene::kDriver);
        std::string error;
        ASSERT_TRUE(rig.host.load(QM_PATCHBRIDGE_MODULE, error)) << error;
        ASSERT_TRUE(rig.host.load(QM_GAINBRIDGE_MODULE, error)) << error;
        // The console watches the box's values once the accessor is ready, which it is when
        // the module's first serial answer window has ended, also without a serial port.
        ASSERT_TRUE(rig.pumpUntil([&] { return published(0) && published(1) && rig.accessor()->isReady(); }, 30000))
            << "the box is published";
        ASSERT_TRUE(rig.showPage());
        ASSERT_TRUE(rig.pumpUntil([&] { return rig.main->headAmpControl().source() == GetParam().source; }, 3000));
    }
    bool published(int32 input)
    {
        PRAM::IPRAM_PrmAccessor3* accessor = rig.accessor();
        return accessor && (GetParam().source == KIV_HeadAmpRemoteCtrl::kVoaSource ? accessor->isVoaUnit(input) : accessor->isQVMUnit(input));
    }
    void boxCommand(const std::string& line)
    {
        const std::size_t before = boxLines("ok");
        scene.box->send(line + "\n");
        ASSERT_TRUE(rig.pumpUntil([&] { return boxLines("ok") > before; }, 3000)) << line;
    }
    // The module's gain value of a receive channel, as text ("none" without one).
    std::string moduleGain(int32 input)
    {
        PRAM::IPRAM_PrmAccessor3* accessor = rig.accessor();
        const bool voa = GetParam().source == KIV_HeadAmpRemoteCtrl::kVoaSource;
        IValue* gain = !accessor ? nullptr
            : voa                ? accessor->getVoaParamValue(input, PRAM::kVoaGain)
                                 : accessor->getQVMParamValue(input, PRAM::kQvmGain);
        return gain ? std::to_string(gain->getValue()) : "none";
    }
    // The box's output but its channel reads: its connections and the commands it took, for
    // a failure to show the order in which the box and the client met.
    std::string boxTranscript()
    {
        std::string transcript;
        for (const HeadAmpProcess::Line& line : scene.box->lines()) {
            if (line.text.rfind("rx get ", 0) != 0)
                transcript += "\n  " + line.text;
        }
        return transcript;
    }
    std::size_t boxLines(const std::string& text)
    {
        std::size_t count = 0;
        for (const HeadAmpProcess::Line& line : scene.box->lines())
            count += line.text == text;
        return count;
    }

    StageBoxDanteScene scene;
    HeadAmpHostRig rig;
};

TEST_P(HeadAmpSectionOnAStageBox, TheKnobsShowAndEditTheBoxsGainAndFollowItsNotify)
{
    const int32 offset = GetParam().offset;
    IValue* knob = rig.shown(ChannelMainView::kGainShown);
    EXPECT_EQ(rig.firstText(ChannelMainView::kHeadAmpGainSlot), "HA Gain");
    EXPECT_EQ(knob->getValue(), kBoxGain + offset) << "a stage box's gain is not counted down";
    // Gain compensation takes knob 5; while it is off only its switch is shown.
    EXPECT_EQ(rig.firstText(ChannelMainView::kHeadAmpTrimSlot), "HA GC");
    EXPECT_EQ(rig.main->labelPane()->slotData(ChannelMainView::kHeadAmpTrimSlot).mainValue, nullptr);
    EXPECT_EQ(rig.main->labelPane()->slotData(ChannelMainView::kHeadAmpTrimSlot).secondValue,
        rig.shown(ChannelMainView::kGcOnShown));

    // A knob turn reaches both of the box's channels behind the input channel.
    knob->setValueNotify(kBoxGain + 10 + offset, true);
    for (int channel : { kFirstBoxChannel, kSecondBoxChannel }) {
        const std::string set = "rx set " + std::string(kGainPath) + " " + std::to_string(channel) + " 0 " + std::to_string(kBoxGain + 10);
        EXPECT_TRUE(rig.pumpUntil([&] { return boxLines(set) == 1; }, 3000)) << set;
    }

    // The box's own change of one channel reaches the panel: the gains differ, then agree.
    boxCommand("notify " + std::string(kGainPath) + " " + std::to_string(kSecondBoxChannel) + " 3");
    EXPECT_TRUE(rig.pumpUntil([&] { return rig.firstText(ChannelMainView::kHeadAmpGainSlot) == "HA Gain*"; }, 3000))
        << "the module's gain of input 1: " << moduleGain(1) << "; the box said:" << boxTranscript();
    EXPECT_EQ(knob->getValue(), kBoxGain + 10 + offset) << "the knob shows the first channel";
    boxCommand("notify " + std::string(kGainPath) + " " + std::to_string(kFirstBoxChannel) + " 3");
    EXPECT_TRUE(rig.pumpUntil([&] { return knob->getValue() == 3 + offset; }, 3000)) << knob->getValue();
    EXPECT_TRUE(rig.pumpUntil([&] { return rig.firstText(ChannelMainView::kHeadAmpGainSlot) == "HA Gain"; }, 3000));
    rig.pumpFor(200);
    std::size_t sets = 0;
    for (const HeadAmpProcess::Line& line : scene.box->lines())
        sets += line.text.rfind("rx set " + std::string(kGainPath), 0) == 0;
    EXPECT_EQ(sets, 2u) << "a gain the box reported is not written back";
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, HeadAmpSectionOnAStageBox,
    testing::Values(BoxFamily { "voa", KIV_HeadAmpRemoteCtrl::kVoaSource, 6 },
        BoxFamily { "qvm", KIV_HeadAmpRemoteCtrl::kQvmSource, 0 }));

} // namespace
