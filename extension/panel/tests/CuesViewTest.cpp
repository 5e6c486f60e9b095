#include "extension/panel/tests/PanelPageTest.h"

#include "extension/panel/pages/cues/CuesView.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/widgets/NumKeyEdit.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/tests/support/MixerObject.h"

#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/modules/trackmixer/IMeterSource.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;
using ExtensionTest::MixerObject;
using Quillmark::TrackMixer::IMeterSource;

namespace {

constexpr uint32 kCueFieldGrey = 0xFFA0A0A0;
constexpr uint32 kCueFieldWhite = 0xFFFFFFFF;

// A channel's "meter" child with meters of silence; their number is the channel's width.
class MeterChild final : public MixerObject, public IMeterSource {
public:
    explicit MeterChild(int32 width)
        : MixerObject("meter", "Meter")
    {
        for (int32 index = 0; index < width; ++index)
            m_levels.push_back(adoptRef(new UStringValue(u"-oo")));
    }
    uint32 addRef() override { return MixerObject::addRef(); }
    uint32 release() override { return MixerObject::release(); }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IMeterSource>(iid, this, obj))
            return kResultOk;
        return MixerObject::queryInterface(iid, obj);
    }
    int32 countMeters() override { return int32(m_levels.size()); }
    IValue* getLevelValue(int32 index) override { return index < countMeters() ? m_levels[size_t(index)].get() : nullptr; }
    IValue* getPeakValue(int32 index) override { return getLevelValue(index); }

private:
    std::vector<OPtr<UStringValue>> m_levels;
};

class CuesPage : public ControlRoomPageTest<CuesView> {
protected:
    void SetUp() override
    {
        ControlRoomPageTest::SetUp();
        if (HasFatalFailure())
            return;
        controlRoom->addInt("disableControlRoom", 0, 1, 0);
        channels->addChild("ControlRoomChannel");
    }

    // A studio channel of that width with every value a cue shows.
    MixerObject* addStudioChannel(const std::string& name, int32 width)
    {
        MixerObject* channel = channels->addChild(name);
        for (const char* flag : { "inputExtReturnProxy", "inputAuxProxy", "inputMixProxy", "inputMergerSelected", "click",
                 "mute" })
            channel->addInt(flag, 0, 1, 1);
        for (const char* level : { "volumeMerger", "clickVolume", "clickPan", "volume", "peak" })
            channel->addInt(level, 0, 100, 50);
        channel->adoptChild(adoptRef(static_cast<MixerObject*>(new MeterChild(width))));
        return channel;
    }
    // Two studio channels (the second of width 1), talkback and an external return.
    void addTwoCues()
    {
        studio[0] = addStudioChannel("StudioChannel1", 2);
        studio[1] = addStudioChannel("StudioChannel2", 1);
        channels->addChild("TalkbackChannel");
        channels->addChild("ExternalReturnChannel1");
    }
    uint32 colourOf(int32 cue, int32 column) { return page->field(cue, column)->colorA().getArgb(); }

    MixerObject* studio[2] = {};
};

// Two studio channels: cues 1 and 2 are bound (the second without a click pan, being one
// channel wide); cues 3 and 4 are inert with cleared knobs.
TEST_F(CuesPage, BindsTheCuesOfTheHostsStudioChannels)
{
    addTwoCues();
    show();
    const char* switchValues[] { "inputExtReturnProxy", "inputAuxProxy", "inputMixProxy", "inputMergerSelected", "click",
        "mute" };
    for (int32 cue = 0; cue < 2; ++cue) {
        for (int32 index = 0; index < CuesView::kSwitchCount; ++index) {
            USwitch* control = page->switchAt(cue, index);
            EXPECT_EQ(page->boundControlValue(studio[cue]->value(switchValues[index])), control->getValueObject())
                << cue << " " << index;
            EXPECT_TRUE(control->isValueEnabled()) << cue << " " << index;
        }
        EXPECT_EQ(page->field(cue, CuesView::kTalkbackLevel)->getValue(), studio[cue]->value("volumeMerger"));
        EXPECT_EQ(page->field(cue, CuesView::kClickLevel)->getValue(), studio[cue]->value("clickVolume"));
        EXPECT_EQ(page->field(cue, CuesView::kLevel)->getValue(), studio[cue]->value("volume"));
        EXPECT_EQ(page->labelPane()->slotData(uint8(2 * cue)).mainValue, studio[cue]->value("clickVolume"));
        EXPECT_EQ(page->labelPane()->slotData(uint8(2 * cue + 1)).mainValue, studio[cue]->value("volume"));
    }
    EXPECT_EQ(page->field(0, CuesView::kClickPan)->getValue(), studio[0]->value("clickPan"));
    EXPECT_EQ(page->field(1, CuesView::kClickPan)->getValue(), nullptr) << "one channel wide";
    for (int32 cue = 2; cue < CuesView::kCueCount; ++cue) {
        for (int32 index = 0; index < CuesView::kSwitchCount; ++index)
            EXPECT_FALSE(page->switchAt(cue, index)->isValueEnabled()) << cue << " " << index;
        for (int32 column = CuesView::kTalkbackLevel; column <= CuesView::kLevel; ++column)
            EXPECT_EQ(page->field(cue, column)->getValue(), nullptr) << cue << " " << column;
        for (uint8 slot : { uint8(2 * cue), uint8(2 * cue + 1) }) {
            EXPECT_EQ(page->labelPane()->slotData(slot).mainValue, nullptr) << int(slot);
            EXPECT_EQ(page->labelPane()->slotData(slot).secondValue, nullptr) << int(slot);
        }
    }

    // The talkback level is grey while talkback is off, the click fields while click is off.
    studio[0]->value("inputMergerSelected")->setValueNotify(0, true);
    studio[1]->value("click")->setValueNotify(0, true);
    settle();
    EXPECT_EQ(colourOf(0, CuesView::kTalkbackLevel), kCueFieldGrey);
    EXPECT_EQ(colourOf(1, CuesView::kTalkbackLevel), kCueFieldWhite);
    EXPECT_EQ(colourOf(1, CuesView::kClickLevel), kCueFieldGrey);
    EXPECT_EQ(colourOf(1, CuesView::kClickPan), kCueFieldGrey);
    EXPECT_EQ(colourOf(0, CuesView::kClickLevel), kCueFieldWhite);
    studio[0]->value("inputMergerSelected")->setValueNotify(1, true);
    settle();
    EXPECT_EQ(colourOf(0, CuesView::kTalkbackLevel), kCueFieldWhite);

    // A touch on the lit cue-sends switch keeps it on; one on the mute switch toggles it.
    for (int32 index : { int32(CuesView::kCueSends), int32(CuesView::kMute) }) {
        const URect frame = page->switchAt(0, index)->getFrame();
        UPoint at(frame.left + 5, frame.top + 5);
        page->onMouseDown(at);
        page->onMouseUp(at);
    }
    settle();
    EXPECT_EQ(studio[0]->value("inputAuxProxy")->getValue(), 1);
    EXPECT_EQ(studio[0]->value("mute")->getValue(), 0);
}

// Without talkback and external-return channels their switches are disabled and the
// talkback levels empty.
TEST_F(CuesPage, DisablesTalkbackAndExternalReturnTheHostLacks)
{
    studio[0] = addStudioChannel("StudioChannel1", 2);
    show();
    EXPECT_FALSE(page->switchAt(0, CuesView::kTalkback)->isValueEnabled());
    EXPECT_FALSE(page->switchAt(0, CuesView::kExtReturn)->isValueEnabled());
    EXPECT_EQ(page->boundControlValue(studio[0]->value("inputMergerSelected")), nullptr);
    EXPECT_EQ(page->field(0, CuesView::kTalkbackLevel)->getValue(), nullptr);
    EXPECT_TRUE(page->switchAt(0, CuesView::kMainMix)->isValueEnabled());

    // A host notice that the control room changed rebinds with the new channels.
    channels->addChild("TalkbackChannel");
    channels->addChild("ExternalReturnChannel1");
    page->update(controlRoom->face(), 1);
    EXPECT_TRUE(page->switchAt(0, CuesView::kTalkback)->isValueEnabled());
    EXPECT_TRUE(page->switchAt(0, CuesView::kExtReturn)->isValueEnabled());
    EXPECT_EQ(page->field(0, CuesView::kTalkbackLevel)->getValue(), studio[0]->value("volumeMerger"));
    EXPECT_TRUE(panel.manager->wholePanelDirty());
}

// The click knobs' lamps are a radio pair over the mode; the knobs follow it, and it
// survives a deactivation.
TEST_F(CuesPage, TheClickLampsChooseLevelOrPan)
{
    addTwoCues();
    show();
    LabelPane& pane = *page->labelPane();
    // Level knobs and the click knob in level mode send mode 8; the click lamps sit on green
    // (level) and red (pan) backgrounds.
    for (uint8 slot : { 0, 1, 3 })
        EXPECT_EQ(pane.slotData(slot).ledColor, 8) << int(slot);
    EXPECT_EQ(pane.slotData(0).secondColor, 1);
    EXPECT_EQ(pane.slotData(0).thirdColor, 0);
    page->clickPanSelected()->setValueNotify(1, true);
    settle();
    EXPECT_EQ(pane.slotData(0).ledColor, 0);
    EXPECT_EQ(page->clickKnobMode()->getValue(), 1);
    EXPECT_EQ(page->clickLevelSelected()->getValue(), 0);
    EXPECT_EQ(pane.slotData(0).mainValue, studio[0]->value("clickPan"));
    EXPECT_EQ(pane.slotData(0).style, uint32(LabelPane::kBarFromCentre));
    EXPECT_EQ(pane.slotData(2).mainValue, nullptr) << "one channel wide: no pan";

    page->clickPanSelected()->setValueNotify(0, true);
    settle();
    EXPECT_EQ(page->clickPanSelected()->getValue(), 1) << "the lit lamp stays lit";
    EXPECT_EQ(page->clickKnobMode()->getValue(), 1);

    page->deactivate();
    page->activate();
    settle();
    EXPECT_EQ(page->clickKnobMode()->getValue(), 1);
    EXPECT_EQ(page->clickPanSelected()->getValue(), 1);
    EXPECT_EQ(page->clickLevelSelected()->getValue(), 0);

    page->clickLevelSelected()->setValueNotify(1, true);
    settle();
    EXPECT_EQ(page->clickKnobMode()->getValue(), 0);
    EXPECT_EQ(page->clickPanSelected()->getValue(), 0);
    EXPECT_EQ(pane.slotData(0).mainValue, studio[0]->value("clickVolume"));
}

TEST_F(CuesPage, PlacesItsRectanglesAndTheLevelMarker)
{
    struct Case {
        int32 column;
        int32 cue;
        URect rect;
    };
    for (const Case& c : { Case { CuesView::kTalkbackLevel, 0, URect(25, 284, 81, 306) },
             Case { CuesView::kClickPan, 2, URect(421, 368, 477, 390) }, Case { CuesView::kLevel, 3, URect(704, 365, 766, 386) },
             Case { CuesView::kPeakText, 2, URect(564, 350, 590, 365) },
             Case { CuesView::kPeakText, 3, URect(758, 350, 784, 365) },
             Case { CuesView::kMeter, 1, URect(313, 106, 389, 324) }, Case { CuesView::kMeter + 1, 0, URect(0, 0, 0, 0) },
             Case { CuesView::kLevel, 4, URect(0, 0, 0, 0) } }) {
        const URect rect = CuesView::fieldRect(c.column, c.cue);
        EXPECT_TRUE(rect.left == c.rect.left && rect.top == c.rect.top && rect.right == c.rect.right
            && rect.bottom == c.rect.bottom)
            << c.column << " " << c.cue;
    }
    EXPECT_EQ(CuesView::levelMarkerRect(1).left, 389);
    EXPECT_EQ(CuesView::levelMarkerTop(1, 0.5, 9), 211);
    EXPECT_EQ(CuesView::levelMarkerTop(0, 1.0, 9), 102);
    EXPECT_EQ(CuesView::levelMarkerTop(0, 0.0, 9), 319);
}

// In keypad mode 2 a touch in a field focuses it; x = 81 lies outside cue 1's talkback
// level, and a touch on a switch clears the focus and toggles it.
TEST_F(CuesPage, TouchesFocusFieldsOrToggleSwitches)
{
    addTwoCues();
    show();
    panel.keypadMode->setValueNotify(ViewManager::kFieldKeypadMode, true);
    panel.runIdleOnce();
    UPoint pan(CuesView::fieldRect(CuesView::kClickPan, 0).left + 3, 370);
    page->onMouseDown(pan);
    EXPECT_EQ(panel.manager->focusedEdit(), page->field(0, CuesView::kClickPan));
    UPoint edge(81, 290);
    page->onMouseDown(edge);
    EXPECT_EQ(panel.manager->focusedEdit(), nullptr);

    UPoint mute(30 + 198, 80);
    page->onMouseDown(mute);
    UPoint up(30 + 198, 80);
    page->onMouseUp(up);
    settle();
    EXPECT_EQ(studio[1]->value("mute")->getValue(), 0);
}

// Not live: black, touches swallowed, the knobs suspended; live again redraws.
TEST_F(CuesPage, BlanksWhileThePanelIsNotLive)
{
    addTwoCues();
    show();
    panel.runIdleOnce();
    page->setAvailable(false);
    EXPECT_TRUE(panel.manager->wholePanelDirty());
    EXPECT_EQ(page->suspendCount(), 1);
    panel.runIdleOnce();
    EXPECT_EQ(panel.pixel(50, 90), 0x000000u);
    UPoint mute(30, 80);
    page->onMouseDown(mute);
    page->onMouseUp(mute);
    settle();
    EXPECT_EQ(studio[0]->value("mute")->getValue(), 1);
    page->setAvailable(false);
    EXPECT_FALSE(panel.manager->wholePanelDirty());
    page->setAvailable(true);
    EXPECT_TRUE(panel.manager->wholePanelDirty());
    EXPECT_EQ(page->suspendCount(), 0);
    panel.runIdleOnce();
    EXPECT_NE(panel.pixel(50, 90), 0x000000u);
}

// The host removes a studio channel without a notice for its values: the control room's
// change rebinds, and the gone values are only forgotten (ASan would see a call).
TEST_F(CuesPage, ForgetsTheValuesOfARemovedChannel)
{
    addTwoCues();
    show();
    channels->removeChild("StudioChannel2");
    studio[1] = nullptr;
    page->update(controlRoom->face(), 1);
    EXPECT_FALSE(page->switchAt(1, CuesView::kMute)->isValueEnabled());
    EXPECT_EQ(page->field(1, CuesView::kLevel)->getValue(), nullptr);
    EXPECT_EQ(page->labelPane()->slotData(3).mainValue, nullptr);
    panel.runIdleOnce();
    EXPECT_EQ(page->field(0, CuesView::kLevel)->getValue(), studio[0]->value("volume"));
    page->deactivate();
}

// Cue 1 named by the host, cue 2 at half level; cues 3 and 4 inert.
TEST_F(CuesPage, ThePageMatchesItsGoldenPicture)
{
    addTwoCues();
    studio[0]->keep("name", adoptRef(new UStringValue(u"Drums")));
    studio[1]->value("inputMergerSelected")->setValueNotify(0, true);
    show();
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "cues", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
