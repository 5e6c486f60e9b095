#include "extension/panel/tests/PanelPageTest.h"

#include "extension/device/ISpeakerOutputRacks.h"
#include "extension/model/SpeakerArrangementNames.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/pages/controlroom/ControlRoomSpeakerControlView.h"
#include "extension/panel/pages/controlroom/ControlRoomView.h"
#include "extension/rfb/FramebufferBitmap.h"

#include "ui/controls/checkboxes/UBitmapCheckBox.h"
#include "ui/controls/radio/URadioGroup.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Quillmark;
using namespace PanelTest;
using ExtensionTest::MixerObject;
using Speaker = ControlRoomSpeakerControlView::Speaker;

namespace {

// Racks of the speaker output as the test sets them, recording the switching and keeping
// the stored state.
class FakeRacks final : public ISpeakerOutputRacks {
public:
    int32 countRacks(CR_Device&) override
    {
        ++counts;
        return racks;
    }
    bool isMultichannel(CR_Device&) override { return multichannel; }
    int32 switchBassManagement(CR_Device&, bool on) override
    {
        switched.push_back(on);
        return racks;
    }
    int32 storedBassManagement(IHostValueStore*) override { return stored; }
    void storeBassManagement(IHostValueStore*, int32 on) override
    {
        stored = on;
        ++stores;
    }

    int32 racks = 0;
    bool multichannel = true;
    int32 counts = 0;
    int32 stored = 0;
    int32 stores = 0;
    std::vector<bool> switched;
};

class SpeakerTab : public ControlRoomPageTest<ControlRoomView> {
protected:
    void SetUp() override
    {
        ControlRoomPageTest::SetUp();
        if (HasFatalFailure())
            return;
        controlRoom->addInt("disableControlRoom", 0, 1, 0);
        controlRoom->addInt("outputSelect", 0, 3, 0);
        controlRoom->addInt("blendshiftor:presetSelect", 0, 3, 1);
        arrangement = &controlRoom->keep("controlRoomArrangement", adoptRef(new UStringValue(u"5.1")));
        for (const char* name : { "speakersolo:solo:LR", "speakersolo:solo:front", "speakersolo:solo:rear",
                 "speakersolo:solo-to-center", "speakersolo:rear-to-front" })
            controlRoom->addInt(name, 0, 1, 0);
        for (const char* speaker : { "front:left", "front:center", "front:right", "rear:left", "rear:center",
                 "rear:right", "side:left", "side:right", "top:side:left", "top:side:right", "front:midleft",
                 "front:midright", "subbass" })
            controlRoom->addInt(std::string("speakersolo:speaker:") + speaker, 0, 1, 0);
        const char16* presets[] = { u"Downmix", u"Stereo", u"Mono", u"Wide" };
        for (int32 n = 0; n < 4; ++n)
            controlRoom->keep("blendshiftor:presetName" + std::to_string(n + 1), adoptRef(new UStringValue(presets[n])));
        room = channels->addChild("ControlRoomChannel", "ControlRoomChannel");
        room->keep("volume", adoptRef(new UStringValue(u"-12.00")));
        room->keep("peak", adoptRef(new UStringValue(u"-3.5")));
    }
    MixerObject* addSpeakerOutput(const char16* name)
    {
        MixerObject* output = channels->addChild("SpeakerOutChannel", "SpeakerOutChannel");
        output->keep("name", adoptRef(new UStringValue(name)));
        return output;
    }
    void show()
    {
        ControlRoomPageTest::show();
        if (HasFatalFailure())
            return;
        selectTab(tab, ControlRoomView::kSpeakerControlTab);
        tab->setSpeakerRacks(&racks);
    }
    // The control room changed in the host: the tab refreshes all.
    void refresh()
    {
        controlRoom->value("disableControlRoom")->setValueNotify(0, true);
        tab->update(controlRoom->value("disableControlRoom"), IDependent::kChanged);
    }
    std::set<int32> shownSpeakers() const
    {
        std::set<int32> shown;
        for (int32 n = 0; n < ControlRoomSpeakerControlView::kSpeakerCount; ++n) {
            if (tab->speakerButton(n)->isVisible())
                shown.insert(n);
        }
        return shown;
    }
    void idleAt(uint32 tick) { tab->onIdle(&tick); }

    FakeRacks racks;
    IValue* arrangement = nullptr;
    MixerObject* room = nullptr;
    ControlRoomSpeakerControlView* tab = nullptr;
};

// Only the speakers of the control room's arrangement are shown, each on its solo value; an
// arrangement name that is not the host's exactly shows none.
TEST_F(SpeakerTab, TheSpeakersOfTheArrangementAreShown)
{
    addSpeakerOutput(u"Main");
    show();
    const struct {
        const char16* name;
        std::set<int32> shown;
    } rows[] = {
        { u"5.1",
            { Speaker::kFrontLeft, Speaker::kFrontRight, Speaker::kFrontCenter, Speaker::kLfe, Speaker::kRearLeft,
                Speaker::kRearRight } },
        { u"Stereo", { Speaker::kFrontLeft, Speaker::kFrontRight } },
        { u"Mono", { Speaker::kFrontCenter } },
        { u"stereo", {} },
        { u"5.1 ", {} },
        { u"", {} },
    };
    for (const auto& row : rows) {
        arrangement->setText(row.name);
        refresh();
        EXPECT_EQ(shownSpeakers(), row.shown) << asciiText(String(row.name));
    }
    arrangement->setText(u"5.1");
    refresh();
    EXPECT_EQ(tab->boundControlValue(controlRoom->value("speakersolo:speaker:front:left")),
        tab->speakerButton(Speaker::kFrontLeft)->getValueObject());
    // One solo lights every speaker's icon.
    UBitmap* off = tab->speakerButton(Speaker::kFrontLeft)->getImage();
    controlRoom->value("speakersolo:speaker:subbass")->setValueNotify(1, true);
    tab->update(controlRoom->value("speakersolo:speaker:subbass"), IDependent::kChanged);
    EXPECT_NE(tab->speakerButton(Speaker::kFrontLeft)->getImage(), off);
}

TEST(SpeakerArrangementNames, TheMaskOfANameIsTheExactName)
{
    const struct {
        const char* name;
        uint64 mask;
    } rows[] = { { "5.1", 0x3F }, { "7.1 Proximity", 0x18000003F }, { "Mono", 0x80000 }, { "stereo", 0 },
        { "Stereo ", 0 }, { "5.1.4x", 0 }, { "", 0 } };
    for (const auto& row : rows)
        EXPECT_EQ(speakerArrangementFromName(row.name), row.mask) << row.name;
    EXPECT_EQ(speakerArrangementFromName(nullptr), 0u);
}

// Without the control room's channel the tab hides its buttons, unbinds its switches and
// clears the eighth knob; the channel back, a refresh binds them again.
TEST_F(SpeakerTab, WithoutTheControlRoomChannelTheTabIsEmpty)
{
    addSpeakerOutput(u"Main");
    show();
    EXPECT_EQ(asciiText(tab->labelPane()->slotData(7).firstText), "Level");
    channels->removeChild("ControlRoomChannel");
    refresh();
    EXPECT_TRUE(shownSpeakers().empty());
    for (int32 n = 0; n < ControlRoomSpeakerControlView::kSoloGroupCount; ++n)
        EXPECT_FALSE(tab->soloGroupSwitch(n)->getValueObject()->isEnabled()) << n;
    EXPECT_FALSE(tab->bassSwitch()->getValueObject()->isEnabled());
    EXPECT_FALSE(tab->presetButton(0)->isVisible());
    EXPECT_EQ(tab->labelPane()->slotData(7).ledColor, 255);
    EXPECT_EQ(tab->labelPane()->slotData(7).mainValue, nullptr);
    EXPECT_FALSE(tab->holdsArrangement());
}

// One speaker output shows no output button and narrows the range to it; three show A to C.
TEST_F(SpeakerTab, TheOutputButtonsFollowTheSpeakerOutputs)
{
    addSpeakerOutput(u"Main");
    show();
    for (int32 k = 0; k < 4; ++k)
        EXPECT_FALSE(tab->outputButton(k)->isVisible()) << k;
    EXPECT_EQ(tab->outputValue()->getMax(), 0);
    EXPECT_EQ(tab->boundControlValue(controlRoom->value("outputSelect")), tab->outputGroup()->getValueObject());
    addSpeakerOutput(u"Near");
    addSpeakerOutput(u"Far");
    refresh();
    for (int32 k = 0; k < 4; ++k)
        EXPECT_EQ(tab->outputButton(k)->isVisible(), k < 3) << k;
    EXPECT_EQ(tab->outputValue()->getMax(), 2);
}

// The idle check, at most once a second (a tick that went backwards counts as elapsed),
// disables the switch without a rack and shows the stored state only with one; a touch
// switches the racks found then and stores the state when there were any.
TEST_F(SpeakerTab, BassManagementFollowsTheRacksAndTheStore)
{
    addSpeakerOutput(u"Main");
    show();
    IValue* bass = tab->bassValue();
    racks.stored = 1;
    idleAt(5000);
    EXPECT_EQ(racks.counts, 1);
    EXPECT_FALSE(tab->bassSwitch()->getValueObject()->isEnabled()) << "no rack";
    EXPECT_EQ(bass->getValue(), 0);
    racks.racks = 2;
    idleAt(5500);
    EXPECT_EQ(racks.counts, 1) << "half a second later: no check";
    idleAt(6001);
    EXPECT_EQ(racks.counts, 2);
    EXPECT_EQ(bass->getValue(), 1) << "the state another part stored";
    // The output is routed nowhere: the switch stays disabled.
    EXPECT_FALSE(tab->bassSwitch()->getValueObject()->isEnabled());
    idleAt(100);
    EXPECT_EQ(racks.counts, 3) << "a tick that went backwards";

    UValue* control = tab->bassSwitch()->getValueObject();
    control->setValueNotify(0, true);
    EXPECT_EQ(racks.switched, (std::vector<bool> { false }));
    EXPECT_EQ(racks.stored, 0);
    racks.racks = 0;
    control->setValueNotify(1, true);
    EXPECT_EQ(racks.switched, (std::vector<bool> { false, true }));
    EXPECT_EQ(racks.stores, 1) << "no rack: nothing stored";
}

// A deactivation lets go of the arrangement and the speaker values; the next activation
// fetches them again by name.
TEST_F(SpeakerTab, TheSpeakerValuesAreFetchedAgainAtEachActivation)
{
    addSpeakerOutput(u"Main");
    show();
    EXPECT_TRUE(tab->holdsArrangement());
    tab->deactivate();
    EXPECT_FALSE(tab->holdsArrangement());
    for (int32 n = 0; n < ControlRoomSpeakerControlView::kSpeakerCount; ++n)
        EXPECT_FALSE(tab->holdsSpeakerValue(n)) << n;
    tab->activate();
    EXPECT_TRUE(tab->holdsArrangement());
    EXPECT_TRUE(tab->holdsSpeakerValue(Speaker::kLfe));
    EXPECT_EQ(tab->markerTop(1.0), 102);
}

// The tab with a 5.1 control room, two speaker outputs and the preset names, as the panel's
// frame shows it.
TEST_F(SpeakerTab, ThePicture)
{
    addSpeakerOutput(u"Main");
    addSpeakerOutput(u"Near");
    show();
    controlRoom->value("speakersolo:speaker:front:left")->setValueNotify(1, true);
    settle();
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    ViewTests::expectGoldenPicture(*panel.frame->getBitmap()->getBitmap(), std::string(QM_PANEL_TEST_DIR) + "/golden",
        "controlroom-speakercontrol", 2, TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
