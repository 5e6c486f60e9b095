#include "extension/panel/tests/PanelPageTest.h"
#include "extension/panel/tests/PannerHost.h"

#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/panel/pages/channel/ChannelPanBlendShiftV6View.h"
#include "extension/panel/pages/channel/ChannelPanMIDIPanView.h"
#include "extension/panel/pages/channel/ChannelPanRoundPlacerV5View.h"
#include "extension/panel/pages/channel/ChannelPanStereoPanView.h"
#include "extension/panel/pages/channel/ChannelPanSurroundFieldView.h"
#include "extension/panel/pages/channel/ChannelPanView.h"
#include "extension/panel/pages/channel/ChannelView.h"
#include "extension/panel/pages/channel/PanFieldDrawing.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/widgets/ListBox.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/tests/support/ChoiceValue.h"
#include "extension/tests/support/Mixer.h"

#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/core/object/IDependent.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/trackmixer/ISpeakerArrangement.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/application/timers/UTimer.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;
using PanFieldDrawing::kDotArea;

namespace {

constexpr uint64 kLayout51 = 0x3F;
constexpr uint64 kLayout71 = 0x63F;
constexpr int32 kOtherPage = 9;

// Page 2 on its panner tab over the host's selected channel, whose panner the test makes.
class PanPage : public ChannelPageTest {
protected:
    void SetUp() override
    {
        ChannelPageTest::SetUp();
        ASSERT_TRUE(loadPanelSkin());
        panel.host.offer(TrackMixer::ISpeakerArrangement::iid, static_cast<TrackMixer::ISpeakerArrangement*>(arrangement.get()));
        mixer().addInt("selected", 0, 4, 0);
        panel.addFlatPage(kOtherPage, 0xFF000000);
    }
    void TearDown() override
    {
        UIWizard::releaseInstance();
        ChannelPageTest::TearDown();
    }
    ExtensionTest::Mixer& mixer() { return panel.host.mixer(); }

    ExtensionTest::MixerObject* addChannel(
        const std::string& name, const std::string& type, bool selected, int32 panMaximum = 127)
    {
        ExtensionTest::MixerObject* made = mixer().addChild(name, type);
        made->setTitle(u"Kick");
        made->addInt("name", 0, 100, 0);
        made->addInt("colorspec", INT_MIN, INT_MAX, int32(0xFF3366CC));
        made->addInt("selected", 0, 1, selected ? 1 : 0);
        made->addInt("volume", 0, 100, 70);
        made->addInt("editSetting", 0, 1, 0);
        made->addInt("pan", 0, panMaximum, panMaximum / 2);
        return made;
    }
    // Shows page 2 on its panner tab.
    void showPannerTab()
    {
        showChannelPage();
        ASSERT_TRUE(page->selectTab(ChannelView::kPanTab));
        endTabFade(panel, *page);
        chooser = dynamic_cast<ChannelPanView*>(page->tabAt(ChannelView::kPanTab));
        ASSERT_NE(chooser, nullptr);
        ASSERT_TRUE(chooser->isActive());
        idle();
    }
    int32 shownPage() const
    {
        for (int32 n = 0; n < ChannelPanView::kPannerPageCount; ++n) {
            if (chooser->pannerPage(n) == chooser->currentPannerPage())
                return n;
        }
        return -1;
    }
    template<class Page>
    Page* shown() const
    {
        auto* current = dynamic_cast<Page*>(chooser->currentPannerPage());
        EXPECT_NE(current, nullptr);
        EXPECT_TRUE(current && current->isActive());
        return current;
    }
    void redraw()
    {
        panel.manager->invalidRect(URect());
        panel.runIdleOnce();
    }
    void expectGolden(const std::string& name)
    {
        redraw();
        ViewTests::expectGoldenPicture(*panel.frame->getBitmap()->getBitmap(), std::string(QM_PANEL_TEST_DIR) + "/golden",
            name, 2, TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
    }
    // A drag from a point by a step each flush, count times, then the release.
    void dragFrom(Point from, Point step, int32 count, std::function<void(int32)> before = nullptr)
    {
        PointerPump pump(panel);
        pump.beforeSample = std::move(before);
        pump.press(from, PointerPump::moveThenRelease(from, step, count));
    }

    OPtr<Arrangement> arrangement = adoptRef(new Arrangement);
    ChannelPanView* chooser = nullptr;
};

// The page by the panner's title; "PLX MultiPanner" shares page 5, a name the model does
// not know and a "pannerType" of 6 (the channel panner's no-panner mark) show page 0.
TEST_F(PanPage, TheChooserShowsThePageOfThePannerKind)
{
    ExtensionTest::MixerObject* channel = addChannel("AudioChannel", "AudioChannel", true);
    PannerObject* panner = addPanner(*channel, u"Plain Placer");
    showPannerTab();
    const struct {
        std::u16string title;
        int32 type;
        int32 page;
    } rows[] = { { u"Plain Placer", 1, 1 }, { u"VodazIriredi", 1, 2 }, { u"BlendShift", 1, 2 },
        { u"BlendShift V6", 1, 3 }, { u"RoundPlacer", 1, 4 }, { u"RoundPlacer V5", 1, 5 }, { u"Omnimix Pro", 1, 6 },
        { u"PLX MultiPanner", 1, 5 }, { u"Spatial Thing", 1, 0 }, { u"RoundPlacer V5", 6, 0 } };
    for (const auto& row : rows) {
        panner->setTitle(row.title);
        panner->value("pannerType")->setValueNotify(row.type, true);
        chooser->updateChannel(true);
        EXPECT_EQ(shownPage(), row.page) << std::string(row.title.begin(), row.title.end());
        EXPECT_TRUE(chooser->currentPannerPage()->isActive());
        for (int32 n = 0; n < ChannelPanView::kPannerPageCount; ++n) {
            if (n != row.page) {
                EXPECT_FALSE(chooser->pannerPage(n)->isActive()) << n;
            }
        }
    }
}

// A MIDI channel shows its page whatever its panner; no channel the empty page; the chooser
// follows the selected channel.
TEST_F(PanPage, TheChooserFollowsTheChannelAndItsKind)
{
    ExtensionTest::MixerObject* audio = addChannel("AudioChannel", "AudioChannel", true);
    addStereoPanner(*audio);
    ExtensionTest::MixerObject* midi = addChannel("MidiChannel", "MidiChannel", false);
    addStereoPanner(*midi);
    showPannerTab();
    EXPECT_EQ(shownPage(), ChannelPanView::kStereoPage);
    audio->value("selected")->setValueNotify(0, true);
    midi->value("selected")->setValueNotify(1, true);
    mixer().value("selected")->setValueNotify(1, true);
    idle();
    chooser->onIdle();
    EXPECT_EQ(shownPage(), ChannelPanView::kMidiPage);
    midi->value("selected")->setValueNotify(0, true);
    mixer().value("selected")->setValueNotify(2, true);
    idle();
    chooser->onIdle();
    EXPECT_EQ(shownPage(), ChannelPanView::kNoPannerPage);
    EXPECT_FALSE(chooser->editButton()->getValueObject()->isEnabled());
}

// The host button flips "editSetting" on its release.
TEST_F(PanPage, TheHostButtonFlipsTheChannelSettingsOnRelease)
{
    ExtensionTest::MixerObject* channel = addChannel("AudioChannel", "AudioChannel", true);
    addStereoPanner(*channel);
    showPannerTab();
    IValue* setting = channel->value("editSetting");
    UValue* button = chooser->editButton()->getValueObject();
    button->setValue(1);
    chooser->notify(button, 1);
    EXPECT_EQ(setting->getValue(), 0);
    button->setValue(0);
    chooser->notify(button, 1);
    EXPECT_EQ(setting->getValue(), 1);
}

// A balance drag writes "panX" inside one edit: begun at the touch, ended at the release;
// 111 pixels move it by 0.5, by 0.1 with the fine modifier; the reset modifier restores its
// default.
TEST_F(PanPage, TheBalanceDragWritesThePositionInOneEdit)
{
    ExtensionTest::MixerObject* channel = addChannel("AudioChannel", "AudioChannel", true);
    PannerObject* panner = addStereoPanner(*channel);
    showPannerTab();
    auto* stereo = shown<ChannelPanStereoPanView>();
    IValue* position = panner->value("panX");
    const Point handle(PanFieldDrawing::fieldX(0.5), kDotArea.top);
    bool editingThroughout = true;
    dragFrom(handle, Point(37, 0), 3, [&](int32) { editingThroughout = editingThroughout && position->isEditing(); });
    EXPECT_TRUE(editingThroughout);
    EXPECT_FALSE(position->isEditing());
    EXPECT_FALSE(stereo->dragging());
    EXPECT_NEAR(position->getNormalized(), 1.0, 1e-4);

    position->setNormalized(0.5f, true);
    panel.modifiers->setValueNotify(ChannelCommonView::kFineModifier, true);
    dragFrom(handle, Point(37, 0), 3);
    EXPECT_NEAR(position->getNormalized(), 0.6, 1e-4);

    panel.modifiers->setValueNotify(ChannelCommonView::kResetModifier, true);
    dragFrom(handle, Point(37, 0), 3);
    EXPECT_NEAR(position->getNormalized(), 0.5, 1e-4);
    EXPECT_FALSE(position->isEditing());
}

// Whether each change of a value came inside an edit of it.
class EditWatch final : public FObject {
public:
    explicit EditWatch(IValue& value)
        : m_value(value)
    {
    }
    void update(FUnknown*, int32 message) override
    {
        if (message == IDependent::kChanged)
            insideEdit.push_back(m_value.isEditing());
    }
    std::vector<bool> insideEdit;

private:
    IValue& m_value;
};

// A reset with the reset modifier is a touch's write too: each value resets in an edit.
class PanReset : public PanPage {
protected:
    // Sets values to 0.9, touches at with the reset modifier and checks each went back to
    // its default in one edit.
    void expectResetInEdits(std::initializer_list<IValue*> values, Point at)
    {
        OPtr<IUpdateHandler> updates = queryHostService<IUpdateHandler>(panel.host.context());
        std::vector<OPtr<EditWatch>> watches;
        for (IValue* value : values) {
            value->setNormalized(0.9f, true);
            watches.push_back(adoptRef(new EditWatch(*value)));
            updates->addDependent(value, watches.back().get());
        }
        panel.modifiers->setValueNotify(ChannelCommonView::kResetModifier, true);
        dragFrom(at, Point(0, 0), 1);
        for (size_t i = 0; i < watches.size(); ++i) {
            IValue* value = values.begin()[i];
            updates->removeDependent(value, watches[i].get());
            EXPECT_NEAR(value->getNormalized(), 0.5, 1e-4) << i;
            EXPECT_EQ(watches[i]->insideEdit, std::vector<bool> { true }) << i;
            EXPECT_FALSE(value->isEditing()) << i;
        }
    }
};

TEST_F(PanReset, TheStereoBalanceHandle)
{
    PannerObject* panner = addStereoPanner(*addChannel("AudioChannel", "AudioChannel", true));
    showPannerTab();
    shown<ChannelPanStereoPanView>();
    expectResetInEdits({ panner->value("panX") }, Point(PanFieldDrawing::fieldX(0.9), kDotArea.top));
}

TEST_F(PanReset, TheSquareFieldDot)
{
    PannerObject* panner = addTaggedPanner(*addChannel("AudioChannel", "AudioChannel", true), u"RoundPlacer",
        { 4201, 4202, 4207, 4212, 4208, 4209, 4210, 4211 });
    showPannerTab();
    shown<ChannelPanSurroundFieldView>();
    expectResetInEdits({ panner->value("p4201"), panner->value("p4202") }, Point(389, 221));
}

TEST_F(PanReset, TheMidiPan)
{
    ExtensionTest::MixerObject* channel = mixer().addChild("MidiChannel", "MidiChannel");
    channel->setTitle(u"Keys");
    channel->addInt("name", 0, 100, 0);
    channel->addInt("selected", 0, 1, 1);
    channel->addInt("volume", 0, 100, 70);
    IValue* pan = &channel->addFloat("pan", 0, 128, 100, 64);
    showPannerTab();
    ASSERT_EQ(shown<ChannelPanMIDIPanView>()->panValue(), pan);
    expectResetInEdits({ pan }, Point(PanFieldDrawing::fieldX(0.9), kDotArea.top));
}

// Changing to the fine modifier in the middle of a drag goes on from where the handle is.
TEST_F(PanPage, TheFineModifierDuringADragDoesNotJump)
{
    ExtensionTest::MixerObject* channel = addChannel("AudioChannel", "AudioChannel", true);
    IValue* position = addStereoPanner(*channel)->value("panX");
    showPannerTab();
    const Point handle(PanFieldDrawing::fieldX(0.5), kDotArea.top);
    dragFrom(handle, Point(10, 0), 10, [&](int32 flush) {
        if (flush == 5)
            panel.modifiers->setValueNotify(ChannelCommonView::kFineModifier, true);
    });
    // Four steps at the full rate, then the rest (six steps) at a fifth of it.
    EXPECT_NEAR(position->getNormalized(), 0.5 + 40.0 / 222 + 0.2 * 60 / 222, 0.01);
}

// Combined mode: a touch away from both handles narrows the image when dragged up; one near
// the right handle moves that one alone; the reset modifier spreads them to the ends.
TEST_F(PanPage, TheCombinedDragMovesTheHandlesByTheTable)
{
    ExtensionTest::MixerObject* channel = addChannel("AudioChannel", "AudioChannel", true);
    PannerObject* panner = addStereoPanner(*channel);
    panner->value("stereoPanType")->setValueNotify(ChannelPanStereoPanView::kCombined, false);
    panner->value("panX")->setNormalized(0.25f, false);
    panner->value("panX2")->setNormalized(0.75f, false);
    showPannerTab();
    IValue* left = panner->value("panX");
    IValue* right = panner->value("panX2");
    // 25 pixels below the middle between them.
    dragFrom(Point(389, kDotArea.top + 25), Point(0, -5), 2);
    EXPECT_NEAR(left->getNormalized(), 0.25 + 10.0 / 222, 1e-4);
    EXPECT_NEAR(right->getNormalized(), 0.75 - 10.0 / 222, 1e-4);
    EXPECT_FALSE(left->isEditing());
    EXPECT_FALSE(right->isEditing());
    left->setNormalized(0.25f, true);
    right->setNormalized(0.75f, true);
    const int32 rightX = PanFieldDrawing::fieldX(0.75);
    dragFrom(Point(rightX, kDotArea.top + 10), Point(0, 5), 2);
    EXPECT_NEAR(left->getNormalized(), 0.25, 1e-4);
    EXPECT_NEAR(right->getNormalized(), 0.75 + 10.0 / 222, 1e-4);
    panel.modifiers->setValueNotify(ChannelCommonView::kResetModifier, true);
    dragFrom(Point(389, 200), Point(0, 0), 1);
    EXPECT_NEAR(left->getNormalized(), 0.0, 1e-6);
    EXPECT_NEAR(right->getNormalized(), 1.0, 1e-6);
}

// The preset list offers the panner's presets (separators, disabled entries and empty
// sub-lists left out), selects the current one, sets the chosen one by its tag, and a rebind
// closes it.
TEST_F(PanPage, ThePresetListOffersThePannersPresets)
{
    ExtensionTest::MixerObject* channel = addChannel("AudioChannel", "AudioChannel", true);
    PannerObject* panner = addStereoPanner(*channel);
    panner->value("preset")->setValueNotify(1, false);
    OPtr<ExtensionTest::ChoiceValue> presets = adoptRef(new ExtensionTest::ChoiceValue(0, 100, 0));
    presets->choices().add(u"Wide", 0);
    presets->choices().addSeparator();
    presets->choices().add(u"Narrow", 1);
    presets->choices().add(u"Broken", 2, false);
    presets->choices().addSubList(u"Empty");
    ExtensionTest::ChoiceValue& sync = panner->keep("soundshelfPresetSyncronous", std::move(presets));
    showPannerTab();
    auto* stereo = shown<ChannelPanStereoPanView>();
    UValue* button = stereo->presetListSwitch()->getValueObject();
    button->setValueNotify(1, true);
    button->setValueNotify(0, true);
    ListBoxPopupSingle* list = stereo->presetPopup();
    ASSERT_TRUE(list->isOpen());
    std::vector<std::string> rows;
    for (const String& text : list->list()->texts())
        rows.push_back(asciiText(text));
    EXPECT_EQ(rows, (std::vector<std::string> { "Wide", "Narrow" }));
    EXPECT_EQ(list->chosen(), 1);
    list->listItemChosen(list->list(), 0);
    EXPECT_EQ(sync.getValue(), 0);
    EXPECT_EQ(stereo->presetMenu(), nullptr);
    button->setValueNotify(1, true);
    button->setValueNotify(0, true);
    ASSERT_NE(stereo->presetMenu(), nullptr);
    stereo->updateChannel(true);
    EXPECT_EQ(stereo->presetMenu(), nullptr);
    EXPECT_FALSE(list->isOpen() && !list->isFading());
}

// The "L & R" knob moves both handles from where they were when it was touched, in one edit
// each; released, it returns to 0 after 500 ms without moving them.
TEST_F(PanPage, TheLinkKnobMovesBothHandlesFromTheirArmedBases)
{
    ExtensionTest::MixerObject* channel = addChannel("AudioChannel", "AudioChannel", true);
    PannerObject* panner = addStereoPanner(*channel);
    panner->value("stereoPanType")->setValueNotify(ChannelPanStereoPanView::kCombined, false);
    panner->value("panX")->setNormalized(0.25f, false);
    panner->value("panX2")->setNormalized(0.75f, false);
    showPannerTab();
    auto* stereo = shown<ChannelPanStereoPanView>();
    IValue* touch = panel.displayManager->getKnobValue(ChannelPanStereoPanView::kLinkKnob);
    touch->setValueNotify(1, true);
    settle();
    ASSERT_TRUE(stereo->linkArmed());
    EXPECT_TRUE(panner->value("panX")->isEditing());
    stereo->linkOffsetValue()->setValueNotify(20, true);
    settle();
    EXPECT_NEAR(panner->value("panX")->getNormalized(), 0.35, 1e-4);
    EXPECT_NEAR(panner->value("panX2")->getNormalized(), 0.85, 1e-4);
    touch->setValueNotify(0, true);
    settle();
    EXPECT_FALSE(panner->value("panX")->isEditing());
    EXPECT_FALSE(panner->value("panX2")->isEditing());
    FMessage tick("Timer");
    tick.setObject("Timer", stereo->linkTimer(), false);
    stereo->handleMessage(tick);
    settle();
    EXPECT_FALSE(stereo->linkArmed());
    EXPECT_EQ(stereo->linkOffsetValue()->getValue(), 0);
    EXPECT_NEAR(panner->value("panX")->getNormalized(), 0.35, 1e-4);
}

// A drag still held when the panel's window goes (the last client gone), or the page is
// hidden, ends at once, and the position's edit is closed.
TEST_F(PanPage, ADragEndsWithThePanelAndClosesItsEdit)
{
    ExtensionTest::MixerObject* channel = addChannel("AudioChannel", "AudioChannel", true);
    IValue* position = addStereoPanner(*channel)->value("panX");
    showPannerTab();
    const Point handle(PanFieldDrawing::fieldX(0.5), kDotArea.top);
    PointerPump pump(panel);
    pump.beforeSample = [&](int32 flush) {
        if (flush == 5)
            panel.frame->hide();
    };
    pump.press(handle, std::vector<PointerPump::Sample>(100, PointerPump::Sample { handle, 1 }));
    EXPECT_EQ(pump.controller.flushes, 5);
    EXPECT_FALSE(position->isEditing());
    panel.frame->show();
    auto* stereo = shown<ChannelPanStereoPanView>();
    PointerPump again(panel);
    again.beforeSample = [&](int32 flush) {
        if (flush == 3)
            stereo->deactivate();
    };
    again.press(handle, std::vector<PointerPump::Sample>(100, PointerPump::Sample { handle, 1 }));
    EXPECT_FALSE(position->isEditing());
    EXPECT_FALSE(stereo->dragging());
}

// The square field: a drag moves both positions (a fifth with the fine modifier); two
// short taps within 25 pixels put the dot under the first.
TEST_F(PanPage, TheSquareFieldDragsAndDoubleTaps)
{
    ExtensionTest::MixerObject* channel = addChannel("AudioChannel", "AudioChannel", true);
    PannerObject* panner = addTaggedPanner(*channel, u"RoundPlacer", { 4201, 4202, 4207, 4212, 4208, 4209, 4210, 4211 });
    showPannerTab();
    auto* field = shown<ChannelPanSurroundFieldView>();
    IValue* x = panner->value("p4201");
    IValue* y = panner->value("p4202");
    const Point centre(389, 221);
    dragFrom(centre, Point(37, -37), 30);
    EXPECT_NEAR(x->getNormalized(), 1.0, 1e-3);
    EXPECT_NEAR(y->getNormalized(), 0.0, 1e-3);
    EXPECT_FALSE(x->isEditing());
    x->setNormalized(0.5f, true);
    y->setNormalized(0.5f, true);
    panel.modifiers->setValueNotify(ChannelCommonView::kFineModifier, true);
    dragFrom(centre, Point(37, 0), 3);
    EXPECT_NEAR(x->getNormalized(), 0.6, 1e-3);
    panel.modifiers->setValueNotify(0, true);
    x->setNormalized(0.5f, true);
    // The fine drag was a short touch: its tap is forgotten once 500 ms have gone.
    const uint32 later = uint32(panel.clock.ticks()) + ChannelPanSurroundFieldView::kTapPairMs + 1;
    field->onIdle(&later);
    const Point tap(300, 150);
    dragFrom(tap, Point(0, 0), 1);
    EXPECT_TRUE(field->tapPending());
    dragFrom(Point(tap.x + 20, tap.y + 10), Point(0, 0), 1);
    EXPECT_FALSE(field->tapPending());
    EXPECT_NEAR(x->getNormalized(), (300.0 - 278) / 222, 1e-4);
    EXPECT_NEAR(y->getNormalized(), (150.0 - 110) / 222, 1e-4);
    // 26 pixels apart: only the first tap is forgotten.
    dragFrom(tap, Point(0, 0), 1);
    dragFrom(Point(tap.x + 26, tap.y), Point(0, 0), 1);
    EXPECT_FALSE(field->tapPending());
    EXPECT_NEAR(x->getNormalized(), (300.0 - 278) / 222, 1e-4);
}

// The MIDI pan dot: off at the left without a needle, then along the line; a range of one
// step above off has no width, and the dot stays at the left end.
TEST(MidiPanDot, TheDotFollowsThePanAndAnEmptyRangeStaysLeft)
{
    const struct {
        int32 v, minimum, maximum, x;
    } rows[] = { { 0, 0, 127, 278 }, { 1, 0, 127, 278 }, { 127, 0, 127, 500 }, { 64, 0, 127, 389 },
        { 0, 0, 1, 278 }, { 1, 0, 1, 278 }, { 5, 5, 5, 278 } };
    for (const auto& row : rows)
        EXPECT_EQ(ChannelPanMIDIPanView::dotX(row.v, row.minimum, row.maximum), row.x) << row.v << " of " << row.maximum;
}

TEST_F(PanPage, TheMidiPageDrawsItsDotAtTheLeftForAnEmptyRange)
{
    addChannel("MidiChannel", "MidiChannel", true, 1)->value("pan")->setValueNotify(1, false);
    showPannerTab();
    auto* page = shown<ChannelPanMIDIPanView>();
    ASSERT_NE(page->panValue(), nullptr);
    redraw();
    // The handle's grey around 278, 110, the field's background beside it.
    EXPECT_EQ(panel.pixel(kDotArea.left - 3, kDotArea.top) & 0xFF, 0x78u);
    dragFrom(Point(278, 110), Point(50, 0), 2);
    EXPECT_FALSE(page->panValue()->isEditing());
}

// A panner the host destroys while its page is shown is forgotten, not called: the page
// binds anew from a fresh part at its next idle call, and the chooser shows the page of the
// channel's new panner at its next binding.
TEST_F(PanPage, APannerThatGoesIsForgottenAndTheNewOneShown)
{
    ExtensionTest::MixerObject* channel = addChannel("AudioChannel", "AudioChannel", true);
    PannerObject* old = addStereoPanner(*channel);
    showPannerTab();
    auto* stereo = shown<ChannelPanStereoPanView>();
    ASSERT_NE(stereo->positionValue(), nullptr);
    // The host destroys the panner: its values announce their end, the host forgets their
    // dependents and replaces the panner.
    const OPtr<IUpdateHandler> updates = queryHostService<IUpdateHandler>(panel.host.context());
    std::vector<IValue*> gone;
    for (int32 index = 0; index < old->countValues(); ++index)
        gone.push_back(old->ExtensionTest::MixerObject::findValueById(index + 1));
    for (IValue* value : gone)
        updates->triggerUpdates(value, IDependent::kDestroyed);
    EXPECT_EQ(stereo->positionValue(), nullptr);
    EXPECT_EQ(stereo->bypassValue(), nullptr);
    EXPECT_TRUE(stereo->rebindPending());
    for (IValue* value : gone) {
        EXPECT_FALSE(stereo->isObserved(value));
        updates->removeDependent(value, nullptr);
    }
    channel->removeChild("Panner");
    addTaggedPanner(*channel, u"RoundPlacer", { 4201, 4202, 4207, 4212, 4208, 4209, 4210, 4211 });
    stereo->onIdle();
    EXPECT_FALSE(stereo->rebindPending());
    EXPECT_EQ(stereo->positionValue(), nullptr);
    chooser->updateChannel(true);
    EXPECT_EQ(shownPage(), ChannelPanView::kRoundPlacerPage);
    EXPECT_NE(shown<ChannelPanSurroundFieldView>()->xValue(), nullptr);
}

// The eight sub-pages as the panel's frame shows them (the frame the framebuffer server
// serves), the surround ones with a 5.1 and a 7.1 layout.
class PanPictures : public PanPage {
protected:
    void showWith(std::function<void(ExtensionTest::MixerObject&)> fill, const char* type = "AudioChannel")
    {
        ExtensionTest::MixerObject* channel = addChannel(type, type, true);
        fill(*channel);
        showPannerTab();
    }
};

TEST_F(PanPictures, NoPanner)
{
    showWith([](ExtensionTest::MixerObject&) {});
    EXPECT_EQ(shownPage(), ChannelPanView::kNoPannerPage);
    expectGolden("channel-pan-none");
}

TEST_F(PanPictures, Stereo)
{
    showWith([](ExtensionTest::MixerObject& channel) {
        PannerObject* panner = addStereoPanner(channel);
        panner->value("stereoPanType")->setValueNotify(ChannelPanStereoPanView::kCombined, false);
        panner->value("panX")->setNormalized(0.2f, false);
        panner->value("panX2")->setNormalized(0.9f, false);
    });
    expectGolden("channel-pan-stereo");
}

TEST_F(PanPictures, VodazIriredi)
{
    showWith([](ExtensionTest::MixerObject& channel) {
        addTaggedPanner(channel, u"VodazIriredi", { 4204, 4205, 4206, 4245, 4248, 4201 });
    });
    EXPECT_EQ(shownPage(), ChannelPanView::kVodazIrirediPage);
    expectGolden("channel-pan-vodaziriredi");
}

TEST_F(PanPictures, BlendShiftV6With51)
{
    showWith([](ExtensionTest::MixerObject& channel) {
        setLayout(channel, kLayout51);
        PannerObject* panner = addPanner(channel, u"BlendShift V6");
        const char* names[] = { "surroundLevel", "centerLevel", "lfeGain", "lowPassFilter", "globalLevel",
            "sideLevel", "topLevel" };
        for (const char* name : names)
            panner->addInt(name, 0, 1, 0);
        for (const char* prefix : { "out:", "" }) {
            for (const char* speaker : { "front:left", "front:right", "front:center", "rear:left", "rear:right",
                     "front:midleft", "front:midright", "rear:center", "side:left", "side:right", "rear:midleft",
                     "rear:midright", "subbass", "top:side:left", "top:side:right" })
                panner->addInt(std::string(prefix) + "speaker:" + speaker, 0, 1, 0);
        }
        for (const char* prefix : { "out:", "" }) {
            for (const char* solo : { "front", "rear", "lfe", "SlSr", "top" })
                panner->addInt(std::string(prefix) + "solo:" + solo, 0, 1, 0);
        }
        panner->addInt("solo-to-center", 0, 1, 0);
        panner->addInt("rear-to-front", 0, 1, 1);
        panner->addInt("bypass", 0, 1, 0);
        panner->addInt("preset", 0, 100, 0);
        panner->value("speaker:front:left")->setValueNotify(1, false);
    });
    EXPECT_EQ(shownPage(), ChannelPanView::kBlendShiftV6Page);
    EXPECT_TRUE(shown<ChannelPanBlendShiftV6View>()->inputSpeakerSwitch(0)->isVisible());
    EXPECT_FALSE(shown<ChannelPanBlendShiftV6View>()->inputSpeakerSwitch(3)->isVisible());
    expectGolden("channel-pan-blendshift-v6");
}

TEST_F(PanPictures, RoundPlacerWith51)
{
    showWith([](ExtensionTest::MixerObject& channel) {
        setLayout(channel, kLayout51);
        PannerObject* panner
            = addTaggedPanner(channel, u"RoundPlacer", { 4201, 4202, 4207, 4212, 4208, 4209, 4210, 4211 }, 0.3f);
        panner->value("bypass")->setValueNotify(1, false);
    });
    expectGolden("channel-pan-roundplacer-51");
}

TEST_F(PanPictures, OmnimixProWith71)
{
    showWith([](ExtensionTest::MixerObject& channel) {
        setLayout(channel, kLayout71);
        addTaggedPanner(channel, u"Omnimix Pro", { 4531, 4530, 4201, 4202, 4403, 4402, 4401 }, 0.7f);
    });
    EXPECT_EQ(shownPage(), ChannelPanView::kOmnimixProPage);
    expectGolden("channel-pan-omnimix-71");
}

TEST_F(PanPictures, RoundPlacerV5With51)
{
    showWith([](ExtensionTest::MixerObject& channel) {
        setLayout(channel, kLayout51);
        addRoundPlacerV5(channel, false);
    });
    EXPECT_EQ(shownPage(), ChannelPanView::kRoundPlacerV5Page);
    expectGolden("channel-pan-roundplacer-v5-51");
}

TEST_F(PanPictures, RoundPlacerV5With71InTwoViews)
{
    showWith([](ExtensionTest::MixerObject& channel) {
        setLayout(channel, kLayout71);
        PannerObject* panner = addRoundPlacerV5(channel, true);
        panner->value("ObjectMode")->setValueNotify(1, false);
        panner->value("ElevationMode")->setValueNotify(3, false);
    });
    auto* v5 = shown<ChannelPanRoundPlacerV5View>();
    EXPECT_TRUE(v5->hasObjectMode());
    EXPECT_TRUE(v5->objectModeOn());
    expectGolden("channel-pan-roundplacer-v5-71");
}

TEST_F(PanPictures, Midi)
{
    showWith([](ExtensionTest::MixerObject&) {}, "MidiChannel");
    EXPECT_EQ(shownPage(), ChannelPanView::kMidiPage);
    expectGolden("channel-pan-midi");
}

} // namespace
