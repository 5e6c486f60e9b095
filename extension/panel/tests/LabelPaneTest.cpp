/*
 * Binds values, texts and LED colours to the slots of a LabelPane and checks what comes out: knob
 * targets, remembered LED states, use counts, redrawn cells and pixels. The fixture puts the pane
 * on a page, and panel.start() shows that page, which attaches the pane so that bindings reach the
 * knobs. Knob touches enter through the manager's knob values, and changed cells are drawn in
 * onIdle(), so a test runs an idle call before it reads pixels or recorded rectangles. The skin is
 * shared through the UIWizard singleton, loaded in SetUp and released in TearDown.
 */
#include "extension/panel/tests/PanelHarness.h"
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/panel/pages/automation/AutomationView.h"
#include "extension/panel/base/LabelPane.h"

#include "extension/masterunit/core/JMU_Area.h"
#include "extension/masterunit/knobs/MFC_Values.h"
#include "extension/rfb/FramebufferBitmap.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/runtime/messages/FMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;
using JMU::MFC_Values;
using JMU::MultiFunctionDisplayManager;

namespace {

// The fixture selects this page before the panel starts; the page-switching test adds page 2
// beside it, so the two ids must differ.
constexpr int32 kPageId = 1;

// A pane that records the rectangles it redraws.
class RecordingPane final : public LabelPane {
public:
    using LabelPane::LabelPane;
    using LabelPane::redraw;
    // An override hides the base's other redraw overloads; the using-declaration above keeps the
    // call without arguments available to the tests.
    bool redraw(const URect& r) override
    {
        redrawn.emplace_back(r);
        return LabelPane::redraw(r);
    }
    // Grows until a test clears it, so a test that counts redraws first runs onIdle() to use up
    // cells already marked, then clears it.
    std::vector<Rect> redrawn;
};

// The range is 0 to maximum, so makeValue(1) gives an on/off value for a button or a name-only
// slot.
OPtr<UIntValue> makeValue(int32 maximum, int32 value = 0)
{
    OPtr<UIntValue> made = adoptRef(new UIntValue(0, maximum));
    made->setImmediate(true);
    made->setValue(value);
    return made;
}

// The module's skin, the panel on a flat page and a pane of that page; the manager makes the
// module's pages of pageIds (none by default) beside it.
class PaneTest : public ::testing::Test {
protected:
    explicit PaneTest(const std::vector<int32>& pageIds = {})
        : panel({}, IUnitCommunication::kLumbra, pageIds)
    {
    }
    void SetUp() override
    {
        ASSERT_TRUE(loadPanelSkin());
        page = &panel.addFlatPage(kPageId, 0xFF102030);
        pane = adoptRef(new RecordingPane(&panel.host, panel.model.get(), panel.displayManager.get(), 0));
        // adoptRef took over the reference made by new. This second one is for the page's subview
        // list and remains when TearDown clears the OPtr.
        pane->addRef();
        page->addSubview(pane.get());
        page->setLabelPane(pane.get());
        // Selected before start(), so that starting the panel shows this page and attaches the
        // pane.
        panel.pageValue->setValue(kPageId);
    }
    void TearDown() override
    {
        // The page was given a plain pointer to the pane, so it is cleared before the fixture lets
        // its own reference go.
        page->setLabelPane(nullptr);
        pane = nullptr;
        UIWizard::releaseInstance();
    }
    MultiFunctionDisplayManager& manager() { return *panel.displayManager; }
    // State 1 touches the knob and 0 lets it go. The notification is what carries the touch to the
    // pane.
    void touch(int32 knob, int32 state) { manager().getKnobValue(knob)->setValueNotify(state, true); }

    Harness panel;
    FlatPage* page = nullptr;
    OPtr<RecordingPane> pane;
};

// A plain main value becomes the knob's main target, a kNameOnly one its push target. The last
// argument of setThirdValue decides the target too: true hands the button to kState2 and leaves
// kToggle2 empty.
TEST_F(PaneTest, AttachedPaneHandsEntriesAndLedsToTheKnobs)
{
    panel.start();
    ASSERT_TRUE(pane->isAttached() && pane->drivesKnobs()) << "the page attaches its pane when shown";
    OPtr<UIntValue> level = makeValue(100, 40);
    OPtr<UIntValue> name = makeValue(1);
    OPtr<UIntValue> button = makeValue(1);
    pane->setLedColor(2, 5);
    pane->setValue(2, level.get(), 0x203);
    pane->setValue(3, name.get(), LabelPane::kNameOnly);
    // Written straight into the slot's data before setSecondValue, so the colour is in place when
    // the button is handed over.
    pane->slotData(2).secondColor = 3;
    pane->setSecondValue(2, button.get(), false);
    pane->slotData(3).thirdColor = 2;
    pane->setThirdValue(3, button.get(), true);

    const MFC_Values& knob2 = manager().knob(2);
    EXPECT_EQ(knob2.target(MFC_Values::kMainTarget), level.get());
    // The low part 3 becomes 1 << (3 - 1) = 4 and 0x200 passes unchanged, so 0x203 arrives as
    // 0x204.
    EXPECT_EQ(knob2.targetFlags(MFC_Values::kMainTarget), 0x204u) << "kind 3 one-hot, and 0x200";
    EXPECT_EQ(knob2.target(MFC_Values::kPushTarget), nullptr);
    EXPECT_EQ(knob2.target(MFC_Values::kToggle1), button.get());
    const MFC_Values& knob3 = manager().knob(3);
    EXPECT_EQ(knob3.target(MFC_Values::kMainTarget), nullptr);
    EXPECT_EQ(knob3.target(MFC_Values::kPushTarget), name.get());
    EXPECT_EQ(knob3.targetFlags(MFC_Values::kPushTarget), 0u);
    EXPECT_EQ(knob3.target(MFC_Values::kState2), button.get()) << "a button handed as a value";
    EXPECT_EQ(knob3.target(MFC_Values::kToggle2), nullptr);

    struct Led {
        uint8 id;
        uint8 colour;
        uint8 mode;
    };
    // LED ids go in threes per slot: the knob's own is 3 * slot, so slot 2 has 6 and slot 3 has 9.
    // The second value's is one higher (slot 2: 7), the third's two higher (slot 3: 11). Slot 3
    // was given no LED colour, hence colour 0 and off.
    const Led knobLeds[] { { 6, 5, MultiFunctionDisplayManager::kOn }, { 9, 0, MultiFunctionDisplayManager::kOff } };
    for (const Led& led : knobLeds) {
        const auto* state = manager().rememberedKnobColorLED(led.id);
        // Stops before the null state is read below. The id is cast because a uint8 would print as
        // a character.
        ASSERT_NE(state, nullptr) << int(led.id);
        EXPECT_EQ(state->colorIndex, led.colour) << int(led.id);
        EXPECT_EQ(state->mode, led.mode) << int(led.id);
    }
    // Orange (3) goes out as dark orange (4), dim while the button value is 0; blue lights.
    const Led buttonLeds[] { { 7, 4, MultiFunctionDisplayManager::kDim }, { 11, 2, MultiFunctionDisplayManager::kDim } };
    for (const Led& led : buttonLeds) {
        const auto* state = manager().rememberedLED(JMU::JMU_Area::MultiFuncKnobArea, led.id);
        ASSERT_NE(state, nullptr) << int(led.id);
        EXPECT_EQ(state->colorIndex, led.colour) << int(led.id);
        EXPECT_EQ(state->mode, led.mode) << int(led.id);
    }
    // The LED changes at once: no idle call comes between this and the check.
    pane->setLedColor(2, 200);
    EXPECT_EQ(manager().rememberedKnobColorLED(6)->mode, MultiFunctionDisplayManager::kOff) << "200 means none";
}

TEST_F(PaneTest, ValuesAreCountedPerPositionAndRegisteredOnce)
{
    panel.start();
    OPtr<UIntValue> shared = makeValue(10);
    pane->setValue(0, shared.get(), 0);
    pane->setSecondValue(4, shared.get(), false);
    EXPECT_EQ(pane->useCount(shared.get()), 2);
    pane->setValue(0, nullptr, 0);
    EXPECT_EQ(pane->useCount(shared.get()), 1);
    pane->redrawn.clear();
    // Draws the cells marked by the bindings above, so that the next redraw can come only from the
    // value's change.
    pane->onIdle(nullptr);
    pane->redrawn.clear();
    // Still registered: a host change redraws the cell of the slot that keeps it, only it.
    shared->setValueNotify(3, true);
    pane->onIdle(nullptr);
    // One rectangle proves two things: clearing slot 0 did not end the registration slot 4 still
    // needs, and slot 0 no longer reacts.
    ASSERT_EQ(pane->redrawn.size(), 1u);
    EXPECT_EQ(pane->redrawn[0], LabelPane::cellRect(4));

    // Binding what the slot holds changes nothing: no dirty cell, no further count.
    pane->setSecondValue(4, shared.get(), false);
    // The list was not cleared since the last check, so a size still at 1 means that this idle
    // call drew nothing.
    pane->onIdle(nullptr);
    EXPECT_EQ(pane->redrawn.size(), 1u);
    EXPECT_EQ(pane->useCount(shared.get()), 1);
}

TEST_F(PaneTest, TouchingAKnobOpensTheMainValuesEdit)
{
    panel.start();
    OPtr<UIntValue> level = makeValue(100);
    pane->setValue(1, level.get(), 0);
    touch(1, 1);
    EXPECT_TRUE(level->isEditing());
    EXPECT_TRUE(pane->slotState(1));
    touch(1, 0);
    EXPECT_FALSE(level->isEditing());
    // Index 8 answers null and false instead of failing.
    EXPECT_EQ(pane->slotValue(8), nullptr);
    EXPECT_FALSE(pane->slotState(8));
}

TEST_F(PaneTest, ReattachingWithoutDrivingClearsTheKnobsSilently)
{
    panel.start();
    OPtr<UIntValue> level = makeValue(100);
    pane->setLedColor(0, 1);
    pane->setValue(0, level.get(), 0);
    ASSERT_EQ(manager().rememberedKnobColorLED(0)->mode, MultiFunctionDisplayManager::kOn);
    // Called on a pane that is already attached and driving, without detachValues() first: it
    // takes back the knob targets and LEDs but keeps watching the values.
    pane->attachValues(false);
    EXPECT_TRUE(pane->isAttached());
    EXPECT_FALSE(pane->drivesKnobs());
    EXPECT_EQ(manager().knob(0).target(MFC_Values::kMainTarget), nullptr);
    EXPECT_EQ(manager().rememberedKnobColorLED(0)->mode, MultiFunctionDisplayManager::kOff);
    EXPECT_EQ(pane->useCount(level.get()), 1) << "still watched";
    pane->setValue(1, level.get(), 0);
    EXPECT_EQ(manager().knob(1).target(MFC_Values::kMainTarget), nullptr) << "a pane not driving hands nothing";
}

TEST_F(PaneTest, ValuesThatEndAreDroppedFromTheirSlots)
{
    panel.start();
    OPtr<UIntValue> dying = makeValue(10);
    OPtr<UIntValue> ending = makeValue(10);
    pane->setValue(0, dying.get(), 0);
    pane->setThirdValue(0, ending.get(), false);
    // Uses up the cells marked by the two bindings; otherwise the count at the end would include
    // them.
    pane->onIdle(nullptr);
    pane->redrawn.clear();
    // The message is sent by hand while the OPtr still keeps the value alive, so the slot is
    // emptied by the message and not by the object's destruction.
    pane->update(static_cast<IValue*>(dying.get()), 2);
    EXPECT_EQ(pane->slotData(0).mainValue, nullptr);
    EXPECT_EQ(pane->useCount(dying.get()), 0);
    EXPECT_EQ(manager().knob(0).target(MFC_Values::kMainTarget), nullptr);
    pane->update(static_cast<IValue*>(ending.get()), 3);
    EXPECT_EQ(pane->slotData(0).thirdValue, nullptr);
    EXPECT_EQ(manager().knob(0).target(MFC_Values::kToggle2), nullptr);
    pane->onIdle(nullptr);
    EXPECT_EQ(pane->redrawn.size(), 1u) << "message 3 marks the slot, message 2 does not";
}

TEST_F(PaneTest, AValueThatDiesIsNeverCalledAgain)
{
    panel.start();
    // Without driving, no knob is handed the value, which leaves the test to the pane's own
    // bookkeeping.
    pane->attachValues(false);
    OPtr<UIntValue> doomed = makeValue(10);
    pane->setValue(6, doomed.get(), 0);
    pane->setSecondValue(6, doomed.get(), false);
    ASSERT_EQ(pane->useCount(doomed.get()), 2);
    // Taken while the object lives. After its end the test uses the pointer just as a key for
    // useCount() and must not dereference it.
    IValue* gone = static_cast<IValue*>(doomed.get());
    doomed = nullptr;
    // Also shows that the slots hold no owning reference: one would have kept the value alive and
    // the pointer set.
    EXPECT_EQ(pane->slotData(6).mainValue, nullptr);
    EXPECT_EQ(pane->slotData(6).secondValue, nullptr);
    EXPECT_EQ(pane->useCount(gone), 0);
    // No check follows; these calls go over the slots again, where a pointer left to the dead
    // value would be used.
    pane->redraw();
    pane->attachValues(true);
    pane->detachValues(true);
}

// The pane among all the module's pages, for the cases that switch pages or show one of the
// module's.
class PaneAmongPages : public PaneTest {
protected:
    PaneAmongPages()
        : PaneTest(Harness::allPages())
    {
    }
};

TEST_F(PaneAmongPages, PagesAttachAndDetachTheirPanes)
{
    panel.addFlatPage(2, 0xFF000000);
    panel.start();
    ASSERT_TRUE(pane->isAttached());
    panel.pageValue->setValueNotify(2, true);
    // The page switch takes effect in the idle round, unlike setSuspended() below, which attaches
    // and detaches at once.
    panel.runIdleOnce();
    EXPECT_FALSE(pane->isAttached()) << "a hidden page detaches";
    panel.pageValue->setValueNotify(kPageId, true);
    panel.runIdleOnce();
    ASSERT_TRUE(pane->isAttached());
    page->setSuspended(true);
    EXPECT_FALSE(pane->isAttached()) << "a suspended page detaches";
    page->setSuspended(false);
    EXPECT_TRUE(pane->isAttached() && pane->drivesKnobs());
}

TEST_F(PaneAmongPages, TheAutomationPageKeepsAHiddenPane)
{
    // Replaces the fixture's choice of page before the start, so the automation page is the one
    // shown.
    panel.pageValue->setValue(AutomationView::kPageId);
    panel.start();
    // This is the automation page's own pane, not the fixture's. It drives the knobs although it
    // is never drawn.
    LabelPane* automationPane = panel.manager->page(AutomationView::kPageId)->labelPane();
    ASSERT_NE(automationPane, nullptr);
    EXPECT_FALSE(automationPane->isVisible());
    EXPECT_TRUE(automationPane->isAttached() && automationPane->drivesKnobs());
}

// Bar kinds probed at the middle of the bar's height (y 23 to 36) of slot 0, whose bar runs
// from x 9 to 98 (marker 7 wide over a travel of 82), in colour 0 (#E63737).
TEST_F(PaneTest, BarsFollowTheirKind)
{
    panel.start();
    // The pane's top lies 66 px above the panel's lower edge; row 30 falls within the bar's rows.
    const int32 y = TouchPanelView::kHeight - 66 + 30;
    const uint32 full = 0xE63737;
    // Half of each channel, rounded down: 0xE6 (230) gives 115 = 0x73, 0x37 (55) gives 27 = 0x1B.
    const uint32 dim = 0x731B1B;
    struct Case {
        uint32 style;
        int32 value;
        std::vector<std::pair<int32, uint32>> probes;
    };
    // At 100 % the marker starts at 9 + 82 = 91 and ends at 98, so x 95 is full and 70 lies in the
    // dim part. Mirrored, it covers 9 to 16, so 12 is full and 30 dim.
    const Case cases[] {
        // k = 41 at 50 %: dim from 9 to 50, the marker from 50 to 57.
        { LabelPane::kBarFromLeft, 50, { { 30, dim }, { 52, full } } },
        { LabelPane::kBarToRight, 50, { { 52, full }, { 70, dim } } },
        // From the centre at 50 %: the marker 50 to 57, no dim part.
        { LabelPane::kBarFromCentre, 50, { { 52, full } } },
        { LabelPane::kBarFromCentre, 100, { { 70, dim }, { 95, full } } },
        // Mirrored: 100 % draws at 0 %.
        { LabelPane::kBarFromCentre | LabelPane::kMirrored, 100, { { 12, full }, { 30, dim } } },
        // Symmetric at 0 %: the two markers meet in the middle.
        { LabelPane::kBarSymmetric, 0, { { 50, full }, { 56, full } } },
        { LabelPane::kBarSymmetric, 100, { { 10, full }, { 50, dim }, { 96, full } } },
    };
    OPtr<UIntValue> level = makeValue(100);
    pane->setLedColor(0, 0);
    for (const Case& c : cases) {
        level->setValue(c.value);
        // All cases share one value object; emptying the slot first makes the next binding a real
        // change, with its new style.
        pane->setValue(0, nullptr, 0);
        // The value's text would otherwise cover pixels that are probed.
        pane->slotData(0).showValueText = false;
        pane->setValue(0, level.get(), c.style);
        pane->onIdle(nullptr);
        for (const auto& [x, colour] : c.probes)
            EXPECT_EQ(panel.pixel(x, y), colour) << std::hex << c.style << " at " << std::dec << c.value << "% x " << x;
    }
    // The 40 % veil of a pane that does not drive the knobs (its slot not lit).
    pane->attachValues(false);
    pane->redraw();
    // The last case left a full-colour marker at x 9 to 16. Under 40 % black, 0.6 * 230 = 138 =
    // 0x8A and 0.6 * 55 = 33 = 0x21.
    EXPECT_EQ(panel.pixel(10, y), 0x8A2121u);
}

// A value over its bar: the black outline at half alpha one pixel round the letters, the bar
// itself untouched beyond it. Slot 0 at 100 % from the left is dim (#731B1B) from 9 to 91,
// under the whole right-aligned text "100", whose letters (white) sit above the bar's last row.
TEST_F(PaneTest, AValueOverItsBarIsOutlined)
{
    panel.start();
    const int32 top = TouchPanelView::kHeight - 66;
    const uint32 dim = 0x731B1Bu;
    // Red alone tells the parts apart: white letters 0xFF, dim bar 0x73, outline 0x39. The limits
    // 0xC0 and 0x48 leave the plain bar counted as neither.
    const auto red = [](uint32 pixel) { return (pixel >> 16) & 0xFF; };
    OPtr<UIntValue> level = makeValue(100, 100);
    pane->setLedColor(0, 0);
    pane->setValue(0, level.get(), LabelPane::kBarFromLeft);
    pane->onIdle(nullptr);
    // Starts at the end of the searched range and keeps that value if no letter pixel is found.
    int32 inkLeft = 91;
    int32 ringPixels = 0;
    for (int32 y = top + 23; y < top + 36; ++y) {
        for (int32 x = 16; x < 91; ++x) {
            const uint32 shade = red(panel.pixel(x, y));
            inkLeft = shade > 0xC0 ? std::min(inkLeft, x) : inkLeft;
            // Half black over the bar is 0x39.
            ringPixels += shade < 0x48 ? 1 : 0;
        }
    }
    // Must stop the test: with inkLeft still 91 the last loop would check no pixel and pass.
    ASSERT_LT(inkLeft, 91) << "no value text over the bar";
    EXPECT_GT(ringPixels, 0) << "no outline round the letters";
    // The bar's last row under the text: no plate darkens it.
    int32 darkened = 0;
    for (int32 x = inkLeft; x < 91; ++x)
        darkened += panel.pixel(x, top + 35) != dim ? 1 : 0;
    EXPECT_EQ(darkened, 0);
}

TEST_F(PaneTest, ThePaneMatchesItsGoldenPicture)
{
    // Some values serve twice: the fourth is the main value of slot 3 and the lit second button of
    // slot 0, the second is the main value of slots 1 and 5.
    OPtr<UIntValue> values[] { makeValue(100, 75), makeValue(100, 50), makeValue(100, 20), makeValue(1, 1),
        makeValue(100, 100), makeValue(1, 0) };
    const std::pair<const char16*, uint32> mains[] { { u"Gain", LabelPane::kBarFromLeft },
        { u"Pan", LabelPane::kBarFromCentre }, { u"Width", LabelPane::kBarSymmetric },
        { u"Bypass", LabelPane::kNameOnly }, { u"Very long knob name", LabelPane::kBarToRight } };
    // Unlike the other tests, this one binds before the panel starts, so the picture also depends
    // on the pane taking up existing bindings when attached.
    for (uint8 s = 0; s < 5; ++s) {
        pane->setFirstText(s, String(mains[s].first));
        pane->setLedColor(s, uint8(4 * s));
        pane->setValue(s, values[s].get(), mains[s].second);
    }
    pane->slotData(0).secondColor = 0;
    pane->setSecondValue(0, values[3].get(), false);
    pane->slotData(0).thirdColor = 1;
    pane->setThirdValue(0, values[5].get(), false);
    pane->setFirstText(5, String(u"Text"));
    pane->setSecondText(5, String(u"Second text"));
    pane->setValue(5, values[1].get(), LabelPane::kNoBar | LabelPane::kShowSecondText);
    panel.start();
    // Not released again, so that the picture shows slot 1 in its touched state.
    touch(1, 1);
    pane->onIdle(nullptr);
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "label-pane", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
