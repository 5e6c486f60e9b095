/*
 * Runs the channel page's EQ tab against a mixer built by the fixture: touches, knob pushes and
 * button clicks go in, and the tests check the channel's values, the popup lists and the drawn
 * pixels. The fake response computes its curves from the same band values that the view edits, so
 * a value written by a drag shows in the next curve. Host changes reach the picture in steps,
 * through notification, idle call and redraw, and idle() runs these in order. Bands count from 0
 * in code but from 1 in value names, test names and prose.
 */
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Channel.h"
#include "extension/panel/pages/channel/ChannelEQView.h"
#include "extension/panel/pages/channel/ChannelView.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/labelpane/LabelPaneSelectorFixed.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/shared/LevelMeter.h"
#include "extension/panel/widgets/ListBox.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/tests/support/ChannelStrip.h"
#include "extension/tests/support/ChoiceValue.h"

#include "ui/graphics/UBitmap.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/core/string/String.h"
#include "base/modules/trackmixer/IEQResponse.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "ui/application/timers/UTimer.h"
#include "ui/controls/switches/USwitch.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;

namespace {

constexpr int32 kAudioDrag = 0;
constexpr float kLowestGain = -24;
constexpr float kHighestGain = 24;
constexpr float kLowestFrequency = 20;
constexpr float kHighestFrequency = 20000;

// Turns the 0-based band into the 1-based number in the host's value names: band 2 with "gain"
// gives "eqs:band3:gain".
std::string bandName(int32 band, const char* value)
{
    return "eqs:band" + std::to_string(band + 1) + ":" + value;
}

// The host's EQ curves over the channel's band values: each band that is on a bell of
// 40 columns around its handle, the input filter a low cut over the first 60 columns, the
// analyser two flat lines near the plot's bottom.
class TestResponse final : public FObject, public TrackMixer::IEQBandResponse {
    QM_REFCOUNT_METHODS(FObject)
public:
    // With bands false the object stands for the input filter: it then draws the low cut and does
    // not offer the band interface.
    TestResponse(ExtensionTest::MixerObject& channel, bool bands)
        : m_channel(channel)
        , m_bands(bands)
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // IEQResponse is a base of IEQBandResponse, and the cast hands out the pointer of that
        // base. Both kinds of response answer to it.
        if (answerInterface<TrackMixer::IEQResponse>(iid, static_cast<TrackMixer::IEQResponse*>(this), obj))
            return kResultOk;
        // The input filter's response falls through here to FObject, so a caller that asks it for
        // bands is refused and has just the total curve to work with.
        if (m_bands && answerInterface<TrackMixer::IEQBandResponse>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult getGainRange(float& lowest, float& highest) override
    {
        lowest = kLowestGain;
        highest = kHighestGain;
        return kResultOk;
    }
    tresult getFrequencyRange(float& lowest, float& highest) override
    {
        lowest = kLowestFrequency;
        highest = kHighestFrequency;
        return kResultOk;
    }
    tresult getResponse(int32 count, float* values) override
    {
        // Counts the curve requests to this object, which lets a test tell that the graph was
        // computed again without looking at pixels.
        ++responses;
        for (int32 j = 0; j < count; ++j) {
            // The low cut rises in a straight line from -1 at column 0 through -0.5 at column 30
            // to 0 at column 60, and stays there. With bands the sum starts at 0 and the loop
            // below adds the four bells.
            values[j] = m_bands ? 0 : (j < 60 ? -float(60 - j) / 60 : 0);
            for (int32 band = 0; m_bands && band < 4; ++band)
                values[j] += bell(band, j);
        }
        return kResultOk;
    }
    tresult getBandPoint(int32 band, float& frequency, float& gain) override
    {
        // The point is read from the channel at the moment of the call, not cached, so after a
        // drag or a knob turn the next curve is right without the response being told of the
        // change.
        frequency = m_channel.findValue(bandName(band, "freq").c_str())->getFloatValue();
        gain = m_channel.findValue(bandName(band, "gain").c_str())->getFloatValue();
        return kResultOk;
    }
    tresult getBandResponse(int32 band, int32 count, float* values) override
    {
        for (int32 j = 0; j < count; ++j)
            values[j] = bell(band, j);
        return kResultOk;
    }
    tresult getSpectrum(int32 curve, int32 count, float* values) override
    {
        for (int32 j = 0; j < count; ++j)
            values[j] = curve == 0 ? -80 : -74;
        return kResultOk;
    }
    int32 responses = 0;

private:
    // Height of one band's bell at a plot column, as a fraction of the highest gain. A gain of 12
    // peaks at 12 / 24 = 0.5 in the handle's column and has fallen to 0.5 / e, about 0.18, 40
    // columns to either side. A band that is off gives 0, so it drops out of the sum.
    float bell(int32 band, int32 column)
    {
        if (m_channel.findValue(bandName(band, "on").c_str())->getValue() == 0)
            return 0;
        float frequency = 0;
        float gain = 0;
        getBandPoint(band, frequency, gain);
        const Point at = ChannelEQView::handlePoint(
            frequency, gain, kLowestFrequency, kHighestFrequency, kLowestGain, kHighestGain);
        // Columns count from the plot's left edge while the handle's x is a panel coordinate, so
        // the edge is added before the two are subtracted.
        const float d = float(column + ChannelEQView::kPlotArea.left - at.x) / 40;
        return gain / kHighestGain * std::exp(-d * d);
    }
    // Held by plain reference: the response does not keep the channel alive, so the channel must
    // outlast any call for a curve.
    ExtensionTest::MixerObject& m_channel;
    bool m_bands;
};

// The starting state of a band; type and q start out the same for the four bands.
struct Band {
    int32 on;
    float frequency;
    float gain;
};

// Page 2 on its EQ tab over one audio channel with a four-band EQ and an input filter; the
// manager makes the module's pages of pageIds (none by default) beside it.
class EqPage : public ChannelPageTest {
protected:
    explicit EqPage(const std::vector<int32>& pageIds = {})
        : ChannelPageTest(pageIds)
    {
    }
    // The order matters: the base set-up comes first, then the channel with its values, slot and
    // filter, and the page is shown last, so that it finds a complete channel. Values the view
    // looks up by name have to be added before showChannelPage().
    void SetUp() override
    {
        ChannelPageTest::SetUp();
        ExtensionTest::Mixer& mixer = panel.host.mixer();
        channel = mixer.addChild("AudioChannel", "AudioChannel");
        channel->setTitle(u"Kick");
        channel->addInt("name", 0, 100, 0);
        channel->addInt("colorspec", INT_MIN, INT_MAX, int32(0xFF3366CC));
        channel->addInt("selected", 0, 1, 1);
        channel->addInt("volume", 0, 100, 50);
        for (const char* name : { "eqs:fftUseCount", "eqs:preset", "editSetting", "eqs:bypass" })
            channel->addInt(name, 0, 100, 0);
        // Band 3 starts switched off, which leaves one band for a touch on free ground to switch
        // on. The others lie far apart: from 100 to 1000 is a third of the axis, about 192 of its
        // 575 pixels.
        const Band bands[4] = { { 1, 100, 6 }, { 1, 1000, -6 }, { 0, 3000, 0 }, { 1, 8000, 12 } };
        for (int32 band = 0; band < 4; ++band) {
            channel->addInt(bandName(band, "on"), 0, 1, bands[band].on);
            channel->addInt(bandName(band, "type"), 0, 3, 0);
            channel->addFloat(bandName(band, "gain"), kLowestGain, kHighestGain, bands[band].gain);
            channel->addFloat(bandName(band, "freq"), kLowestFrequency, kHighestFrequency, bands[band].frequency);
            channel->addInt(bandName(band, "q"), 0, 12800, 5000);
        }
        // The temporary pointer drops its reference at the end of the statement, so the strip
        // lives on through the reference that the channel holds.
        channel->addFacet(static_cast<TrackMixer::IChannelStrip*>(adoptRef(new ExtensionTest::ChannelStrip(*channel)).get()));
        ExtensionTest::MixerObject* slot = channel->addChild("Channel EQ Slot", "Slot");
        slot->addInt("on", 0, 1, 1);
        slot->addInt("effectType", 0, 1, 0);
        // The fixture keeps its own pointer to the module's response, because a test reads its
        // request counter later.
        response = adoptRef(new TestResponse(*channel, true));
        module = slot->addChild("Channel EQ", "Channel EQ");
        module->addFacet(static_cast<TrackMixer::IEQResponse*>(response.get()));
        // The presets: a separator, a disabled entry and an empty sub-list are not offered.
        OPtr<ExtensionTest::ChoiceValue> presets = adoptRef(new ExtensionTest::ChoiceValue(0, 100, 0));
        presets->choices().add(u"Flat", 0);
        presets->choices().addSeparator();
        presets->choices().add(u"Vocal", 1);
        presets->choices().add(u"Broken", 2, false);
        presets->choices().addSubList(u"More").add(u"Kick", 3);
        presets->choices().addSubList(u"Empty");
        presetSync = &module->keep("soundshelfPresetSyncronous", std::move(presets));
        ExtensionTest::MixerObject* filter = channel->addChild("InputFilter", "InputFilter");
        filter->addInt("bypass", 0, 1, 0);
        filter->addFacet(
            static_cast<TrackMixer::IEQResponse*>(adoptRef(new TestResponse(*channel, false)).get()));
        mixer.addInt("selected", 0, 4, 0);
        panel.displayManager->setChannelFunction(channelFunction.get());
        panel.addFlatPage(kOtherPage, 0xFF000000);
        showChannelPage();
        page->selectTab(ChannelView::kEqTab);
        endTabFade(panel, *page);
        // Set after the tab has been selected and its fade ended. Until then eq is null, which
        // idle() allows for.
        eq = dynamic_cast<ChannelEQView*>(page->tabAt(ChannelView::kEqTab));
        ASSERT_NE(eq, nullptr);
        ASSERT_TRUE(eq->isActive());
        ASSERT_TRUE(eq->eqPresent());
        // One full round, so that a test starts with no set-up notification pending and with the
        // graph drawn.
        idle();
    }

    // The host's idle call, its pending notifications, the page's idle call and the panel's
    // redraw.
    void idle()
    {
        // Notifications are delivered before the page's idle call, since that call does the work
        // they leave pending, such as a rebind. The redraw comes last and so shows the result.
        panel.host.pump().idleCall();
        panel.host.pump().deliver();
        if (eq)
            eq->onIdle(nullptr);
        panel.runIdleOnce();
    }

    IValue* value(int32 band, const char* name) { return channel->findValue(bandName(band, name).c_str()); }

    // Where the band's handle should be by its present values. It is computed anew on each call,
    // so a test that needs the place before a drag has to store it first.
    Point handle(int32 band)
    {
        return ChannelEQView::handlePoint(value(band, "freq")->getFloatValue(), value(band, "gain")->getFloatValue(),
            kLowestFrequency, kHighestFrequency, kLowestGain, kHighestGain);
    }

    // A touch at from that moves through the points and is lifted at the last.
    void drag(const Point& from, std::vector<Point> path, std::function<void(int32)> during = nullptr)
    {
        // The sample list is the press at from, then one sample per point, then a release at the
        // last point. An empty path makes a tap: press and release at from. The callback runs
        // before a sample is handled, so its last call still sees the finger down.
        PointerPump pump(panel);
        std::vector<PointerPump::Sample> samples { { from, 1 } };
        for (const Point& point : path)
            samples.push_back({ point, 1 });
        samples.push_back({ path.empty() ? from : path.back(), 0 });
        pump.beforeSample = std::move(during);
        pump.press(from, std::move(samples));
        panel.frame->pointerEvent(path.empty() ? from : path.back(), 0);
        FMessenger::instance()->dispatchMessages();
    }

    static constexpr int32 kOtherPage = 9;
    OPtr<UIntValue> channelFunction = adoptRef(new UIntValue(0, 3));
    ExtensionTest::MixerObject* channel = nullptr;
    OPtr<TestResponse> response;
    ExtensionTest::MixerObject* module = nullptr;
    ExtensionTest::ChoiceValue* presetSync = nullptr;
    ChannelEQView* eq = nullptr;
};

TEST(EqFrequencyAxis, MapsTheRatioOnThePowerAxisAndClampsToTheRange)
{
    EXPECT_NEAR(eqFrequencyAt(0, 20, 20000), 20, 0.01);
    EXPECT_NEAR(eqFrequencyAt(1, 20, 20000), 20000, 1);
    EXPECT_FLOAT_EQ(eqFrequencyAt(-0.5, 20, 20000), 20);
    EXPECT_FLOAT_EQ(eqFrequencyAt(1.5, 20, 20000), 20000);
    // The axis is practically logarithmic: half way lies near the geometric mean.
    EXPECT_NEAR(eqFrequencyAt(0.5, 20, 20000), std::sqrt(20.0 * 20000.0), 5);
    // The handle of a frequency sits where the axis gives that frequency back.
    const Point at = ChannelEQView::handlePoint(1000, 0, 20, 20000, -24, 24);
    // The handle sits on a whole pixel, and one pixel near 1000 is a factor of 1000^(1/575), about
    // 1.2 percent or 12. The tolerance of 15 covers that rounding.
    EXPECT_NEAR(eqFrequencyAt(double(at.x - 110) / 575, 20, 20000), 1000, 15);
    // The plot is 215 pixels high, so gain 0 lies at 107.5 and is rounded to 108 above the bottom.
    EXPECT_EQ(at.y, ChannelEQView::kPlotArea.bottom - 108);
}

// The 20 pixel reach counts while some band is off: a touch farther away switches on the
// lowest-numbered off band instead of moving a near one. Once the four bands are on, the distance
// no longer matters.
TEST_F(EqPage, ATouchTakesTheNearBandElseSwitchesOnTheFirstOffBand)
{
    struct Case {
        const char* what;
        std::vector<int32> on; // the bands switched on before the touch
        int32 nearBand;
        int32 dx;
        int32 taken;
    };
    const Case cases[] = {
        { "19 px from band 2", { 1, 1, 0, 1 }, 1, 19, 1 },
        { "20 px from band 2: band 3 is the first off band", { 1, 1, 0, 1 }, 1, 20, 2 },
        { "all on: the nearest at any distance", { 1, 1, 1, 1 }, 1, -40, 1 },
        { "all off: band 1", { 0, 0, 0, 0 }, 1, 0, 0 },
    };
    for (const Case& c : cases) {
        for (int32 band = 0; band < 4; ++band)
            value(band, "on")->setValueNotify(c.on[size_t(band)], true);
        // Taken before the touch, because the touch moves the band and handle() would then give
        // the new place.
        const Point at = handle(c.nearBand);
        const Point touch(at.x + c.dx, at.y);
        int32 dragged = -1;
        // The path is empty, so the press alone has to put the band under the finger. The last
        // value stored comes from just before the release, as the band is let go by the time
        // drag() returns.
        drag(touch, {}, [&](int32) { dragged = eq->draggedBand(); });
        EXPECT_EQ(dragged, c.taken) << c.what;
        EXPECT_EQ(value(c.taken, "on")->getValue(), 1) << c.what;
        // The taken band follows the finger.
        EXPECT_EQ(handle(c.taken).x, touch.x) << c.what;
        EXPECT_EQ(eq->draggedBand(), -1);
        // Puts the moved band back on a known place for the next case. With band 2 at 1000 again,
        // the touch 40 pixels to its left is still nearer to it than to band 1 at 100, some 192
        // pixels away.
        value(c.taken, "freq")->setFloatValue(c.taken == 0 ? 100 : 1000 * float(c.taken), true);
        value(c.taken, "gain")->setFloatValue(0, true);
    }
}

// Band 3 is switched on first, so that the nearest band wins at any distance; the two handles here
// are farther from the touch than the 20 pixel reach.
TEST_F(EqPage, TwoBandsAtTheSameDistanceGiveTheLowerNumberedOne)
{
    value(2, "on")->setValueNotify(1, true);
    value(1, "freq")->setFloatValue(1000, true);
    value(2, "freq")->setFloatValue(1000, true);
    value(1, "gain")->setFloatValue(-6, true);
    // Gain 5.7 instead of 6 makes the pixel distance even. At 215 / 48 pixels per unit, -6 and 5.7
    // lie about 81 and 133 above the bottom, 52 apart, so the touch is exactly 26 from both. With
    // an odd distance one band would be nearer and there would be no tie.
    value(2, "gain")->setFloatValue(5.7f, true);
    const Point low = handle(1);
    const Point high = handle(2);
    ASSERT_EQ((low.y - high.y) % 2, 0);
    int32 dragged = -1;
    drag(Point(low.x, (low.y + high.y) / 2), {}, [&](int32) { dragged = eq->draggedBand(); });
    EXPECT_EQ(dragged, 1);
}

TEST_F(EqPage, ADragWritesGainAndFrequencyInsideEditsOpenUntilTheRelease)
{
    const Point from = handle(1);
    IValue* gain = value(1, "gain");
    IValue* freq = value(1, "freq");
    std::vector<bool> editing;
    // The second point is inside the graph area but outside the plot, so the drag goes on while
    // both values must stop at the ends of their ranges.
    drag(from, { Point(from.x + 30, from.y - 20), Point(ChannelEQView::kGraphArea.left + 2, ChannelEQView::kPlotArea.top - 10) },
        [&](int32) { editing.push_back(gain->isEditing() && freq->isEditing()); });
    ASSERT_GE(editing.size(), 3u);
    // The first entry is left out, as it was taken before the first sample. The next two fall
    // between press and release, where both edits must be open without a gap.
    EXPECT_TRUE(editing[1] && editing[2]);
    EXPECT_FALSE(gain->isEditing() || freq->isEditing());
    EXPECT_FALSE(eq->gainEditOpen(1) || eq->freqEditOpen(1));
    // Above the plot the highest gain, left of it the lowest frequency.
    EXPECT_FLOAT_EQ(gain->getFloatValue(), kHighestGain);
    EXPECT_FLOAT_EQ(freq->getFloatValue(), kLowestFrequency);
}

// The drags move along both axes on purpose, so that a mode which let the other axis through would
// change a value that is checked to stay.
TEST_F(EqPage, TheDragModesEditOneValueAndQFollowsTheDiagonal)
{
    IValue* mode = panel.displayManager->dragMode();
    ASSERT_NE(mode, nullptr);
    IValue* gain = value(1, "gain");
    IValue* freq = value(1, "freq");
    IValue* q = value(1, "q");
    const float frequency = freq->getFloatValue();

    // Gain only.
    mode->setValueNotify(JMU::MultiFunctionDisplayManager::kDragGain, true);
    Point from = handle(1);
    drag(from, { Point(from.x + 40, from.y - 43) });
    EXPECT_FLOAT_EQ(freq->getFloatValue(), frequency);
    // 43 pixels up are 43 * 48 / 215 = 9.6, which takes the gain from -6 to 3.6. One pixel is
    // worth about 0.22, so the tolerance allows for one pixel of rounding.
    EXPECT_NEAR(gain->getFloatValue(), -6 + 43 * 48.0f / 215, 0.3f);

    // Q: 10 pixels left and 5 up give 128 * (10 - 5) steps more.
    mode->setValueNotify(JMU::MultiFunctionDisplayManager::kDragQ, true);
    // The gain drag moved the handle, so the start is read again. With band 3 off, a press 20 or
    // more pixels away would take band 3 instead of band 2.
    from = handle(1);
    const float g = gain->getFloatValue();
    std::vector<bool> qEditing;
    drag(from, { Point(from.x - 10, from.y - 5) }, [&](int32) { qEditing.push_back(q->isEditing()); });
    EXPECT_EQ(q->getValue(), 5000 + 640);
    EXPECT_FLOAT_EQ(gain->getFloatValue(), g);
    EXPECT_TRUE(qEditing.size() > 1 && qEditing[1]);
    EXPECT_FALSE(q->isEditing());

    // Frequency only.
    mode->setValueNotify(JMU::MultiFunctionDisplayManager::kDragFrequency, true);
    from = handle(1);
    drag(from, { Point(from.x + 50, from.y + 50) });
    EXPECT_FLOAT_EQ(gain->getFloatValue(), g);
    EXPECT_EQ(handle(1).x, from.x + 50);
    mode->setValueNotify(kAudioDrag, true);
}

// The page among all the module's pages, for the case that hides it by a page switch.
class EqPageAmongPages : public EqPage {
protected:
    EqPageAmongPages()
        : EqPage(Harness::allPages())
    {
    }
};

// The page is switched from inside the drag, with two more moves and the release still to come.
// Those must not reach the hidden tab or leave an edit open at the host.
TEST_F(EqPageAmongPages, HidingThePageMidDragEndsTheDragAndItsEdits)
{
    const Point from = handle(0);
    IValue* gain = value(0, "gain");
    int32 samples = 0;
    drag(from, { Point(from.x, from.y - 5), Point(from.x, from.y - 10), Point(from.x, from.y - 15) }, [&](int32 flush) {
        ++samples;
        if (flush == 2) {
            EXPECT_TRUE(gain->isEditing());
            panel.pageValue->setValueNotify(kOtherPage, true);
            panel.runIdleOnce();
        }
    });
    EXPECT_FALSE(eq->isActive());
    EXPECT_FALSE(gain->isEditing());
    EXPECT_EQ(eq->draggedBand(), -1);
    // The switch happens before the sample with index 2, the third one. A higher count would mean
    // that the touch was still being followed after the page had gone.
    EXPECT_LE(samples, 3);
}

TEST_F(EqPage, TheTypeKnobOpensTheBandsTypeListOnlyOnTheQPage)
{
    IValue* push = eq->typeKnobPush(2);
    ASSERT_NE(push, nullptr);
    value(2, "type")->setValueNotify(2, true);
    push->setValueNotify(1, true);
    EXPECT_FALSE(eq->typeList()->isOpen());
    // Back to 0, so that the next 1 is a new press and not a repeat of the same value.
    push->setValueNotify(0, true);

    auto* selector = dynamic_cast<LabelPaneSelectorFixed*>(eq->labelPaneSelector());
    ASSERT_NE(selector, nullptr);
    // Selector page 1 is the Q page. On page 0 the same push, tried above, opens nothing.
    ASSERT_TRUE(selector->selectPage(1));
    push->setValueNotify(1, true);
    ASSERT_TRUE(eq->typeList()->isOpen());
    EXPECT_EQ(eq->typeListBand(), 2);
    // The list opens on the band's present type, although band 3 itself is switched off.
    EXPECT_EQ(eq->typeList()->chosen(), 2);
    // The texts were read with the type passing through every index, which ends where it was.
    EXPECT_EQ(value(2, "type")->getValue(), 2);
    // Turning the knob moves the selection; pushing again applies it and closes the list.
    push->setValueNotify(0, true);
    // Turning moves the mark in the list; the band's type is written by the second push.
    eq->typeSelection(2)->setValueNotify(3, true);
    EXPECT_EQ(eq->typeList()->chosen(), 3);
    push->setValueNotify(1, true);
    EXPECT_EQ(value(2, "type")->getValue(), 3);
    // A closed list may still report itself open while it fades out, so a fading one counts as
    // closed here.
    EXPECT_FALSE(eq->typeList()->isOpen() && !eq->typeList()->isFading());
}

// While the level slider is open, the pane that showed band 4's frequency shows the level instead,
// and the tab's own meter is stopped. Closing the slider must restore the label, the bound value
// and the meter together.
TEST_F(EqPage, TheOpenLevelSliderTakesKnobEightFromBandFourAndGivesItBack)
{
    LabelPane& knob8 = *eq->labelPaneSelector()->paneOfPage(0);
    const auto firstText = [&] { return asciiText(knob8.slotData(ChannelCommonView::kLevelSlot).firstText); };
    EXPECT_EQ(firstText(), "F");
    EXPECT_EQ(knob8.slotData(ChannelCommonView::kLevelSlot).mainValue, value(3, "freq"));
    EXPECT_EQ(knob8.slotData(ChannelCommonView::kLevelSlot).thirdValue, channel->findValue("eqs:bypass"));

    page->levelSliderOpened();
    ASSERT_TRUE(eq->levelOnKnob8());
    EXPECT_EQ(firstText(), "Level");
    EXPECT_FALSE(eq->meter()->isStarted());
    // Band 4's type knob opens no list meanwhile.
    auto* selector = dynamic_cast<LabelPaneSelectorFixed*>(eq->labelPaneSelector());
    ASSERT_TRUE(selector->selectPage(1));
    eq->typeKnobPush(3)->setValueNotify(1, true);
    EXPECT_FALSE(eq->typeList()->isOpen());
    eq->typeKnobPush(3)->setValueNotify(0, true);

    page->levelSliderClosing();
    EXPECT_FALSE(eq->levelOnKnob8());
    EXPECT_EQ(firstText(), "F");
    EXPECT_EQ(knob8.slotData(ChannelCommonView::kLevelSlot).mainValue, value(3, "freq"));
    EXPECT_TRUE(eq->meter()->isStarted());
}

TEST_F(EqPage, GainInvertMirrorsTheGainAndTheEditButtonTogglesEditSetting)
{
    IValue* gain = value(3, "gain");
    gain->setNormalized(0.75f, true);
    eq->gainInvert(3)->setValueNotify(1, true);
    // The mirror is taken on the normalized value: 0.75 becomes 1 - 0.75 = 0.25.
    EXPECT_NEAR(gain->getNormalized(), 0.25f, 1e-5f);

    IValue* editSetting = channel->findValue("editSetting");
    UValue* button = eq->editButton()->getValueObject();
    // Writing 1 and then 0 is one click. Two clicks bring "editSetting" back to 0 and the third
    // sets it to 1, which shows a toggle and not a plain write of 1.
    for (int32 press = 0; press < 2; ++press) {
        button->setValueNotify(1, true);
        button->setValueNotify(0, true);
    }
    EXPECT_EQ(editSetting->getValue(), 0);
    button->setValueNotify(1, true);
    button->setValueNotify(0, true);
    EXPECT_EQ(editSetting->getValue(), 1);
    // The page counts once on the analyser's use.
    EXPECT_EQ(channel->findValue("eqs:fftUseCount")->getValue(), 1);
}

TEST_F(EqPage, ThePresetListOffersTheHostsPresetsAndARebindClosesIt)
{
    channel->findValue("eqs:preset")->setValueNotify(1, true);
    UValue* button = eq->presetListButton()->getValueObject();
    ASSERT_TRUE(button->isEnabled());
    button->setValueNotify(1, true);
    button->setValueNotify(0, true);
    ListBoxPopupSingle* list = eq->presetList();
    ASSERT_TRUE(list->isOpen());
    std::vector<std::string> rows;
    for (const String& text : list->list()->texts())
        rows.push_back(asciiText(text));
    // "Broken" is disabled and "Empty" has no entries, so neither makes a row; "More" stands for
    // its whole sub-list.
    EXPECT_EQ(rows, (std::vector<std::string> { "Flat", "Vocal", "More" }));
    // The mark follows "eqs:preset", set to 1 above. The module's own preset value is still 0 at
    // this point, which would mark "Flat".
    EXPECT_EQ(list->chosen(), 1);

    // A chosen row sets the host's preset by its tag.
    list->listItemChosen(list->list(), 0);
    EXPECT_EQ(presetSync->getValue(), 0);
    EXPECT_EQ(eq->presetMenu(), nullptr);

    // Open again, a rebind (the EQ slot switched off) closes the list and drops the menu, and
    // the page no longer counts on the analyser.
    presetSync->setValueNotify(1, true);
    button->setValueNotify(1, true);
    button->setValueNotify(0, true);
    ASSERT_NE(eq->presetMenu(), nullptr);
    // The EQ slot is the channel's first child because SetUp() adds it before the input filter;
    // changing that order would make this switch off the wrong object.
    ExtensionTest::MixerObject* slot = dynamic_cast<ExtensionTest::MixerObject*>(
        static_cast<TrackMixer::IMixerObject*>(channel->getChild(0)));
    ASSERT_NE(slot, nullptr);
    slot->findValue("on")->setValueNotify(0, true);
    // Delivers the notification without the page's idle call, to see the state in between: the use
    // count is given back at once, while the rebind itself waits for idle().
    panel.host.pump().deliver();
    EXPECT_TRUE(eq->rebindPending());
    EXPECT_EQ(channel->findValue("eqs:fftUseCount")->getValue(), 0);
    idle();
    EXPECT_FALSE(eq->rebindPending());
    EXPECT_EQ(eq->presetMenu(), nullptr);
    EXPECT_FALSE(list->isOpen() && !list->isFading());
    EXPECT_FALSE(eq->eqPresent());
}

TEST_F(EqPage, TheGraphIsRedrawnEveryIdleCallAndTheBypassedResponseTurnsGreyGreen)
{
    const int32 before = response->responses;
    idle();
    idle();
    EXPECT_GE(response->responses, before + 2);

    // A pixel inside band 4's bell, under nothing but the response fill.
    const Point top = handle(3);
    // Halfway between the handle and the centre line. Band 4's gain of 12 puts its curve half way
    // up to the top, so this pixel is well inside the fill and clear of the curve and the handle.
    const Point inside(top.x, (top.y + ChannelEQView::kCentreLine) / 2);
    const uint32 normal = panel.pixel(inside.x, inside.y);
    channel->findValue("eqs:bypass")->setValueNotify(1, true);
    idle();
    const uint32 bypassed = panel.pixel(inside.x, inside.y);
    // Half of the fill's colour over what lies below: green 0xC0 against grey-green 0xA0.
    const auto channelOf = [](uint32 rgb, int shift) { return int32((rgb >> shift) & 0xFF); };
    // What lies below the fill is the same in both pictures and cancels out, leaving half the
    // difference of the two fill colours: 32 / 2 = 16 in green and, in the next check, 48 / 2 = 24
    // in red.
    EXPECT_EQ(channelOf(normal, 8) - channelOf(bypassed, 8), (0xC0 - 0xA0) / 2) << std::hex << normal << " " << bypassed;
    EXPECT_NEAR(channelOf(bypassed, 16) - channelOf(normal, 16), (0x70 - 0x40) / 2, 1);
}

// The page over the module's skin.
class SkinnedEqPage : public EqPage {
protected:
    void SetUp() override
    {
        // The skin is loaded before the base set-up, which already creates and draws the page.
        ASSERT_TRUE(loadPanelSkin());
        EqPage::SetUp();
    }
};

TEST_F(SkinnedEqPage, TheGraphDrawsTheFilterTheResponseTheHandlesAndTheAnalyser)
{
    // Band 2's gain knob touched: its single-band response and its highlighted handle.
    panel.displayManager->getKnobValue(2)->setValueNotify(1, true);
    idle();
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "channel-eq", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
