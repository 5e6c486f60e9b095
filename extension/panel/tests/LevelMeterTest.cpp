#include "extension/panel/shared/LevelMeter.h"

#include "extension/panel/tests/PanelHarness.h"
#include "extension/tests/support/TestHost.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/tests/GoldenPicture.h"
#include "ui/views/view/UView.h"

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/modules/trackmixer/IMeterScale.h"
#include "base/modules/trackmixer/IMeterSource.h"
#include "base/modules/trackmixer/IMixerGainProperty.h"
#include "base/runtime/valueobjects/UFloatValue.h"
#include "base/runtime/valueobjects/UStringValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Quillmark;
using Quillmark::TrackMixer::IMeterScale;
using Quillmark::TrackMixer::IMeterSource;
using Quillmark::TrackMixer::IMixerGainProperty;
using Quillmark::TrackMixer::IMixerGainPropertyNotification;

namespace {

// The skin image: green in its upper half, blue in its lower one, so that a mirrored image
// shows.
constexpr uint32 kMeterUpper = 0x00C000;
constexpr uint32 kMeterLower = 0x0000C0;
constexpr uint32 kMeterRed = LevelMeter::kOverColour & 0xFFFFFF;
constexpr uint32 kMeterGrey = 0x505050;

// Linear in decibels: the standard scale from -54 to +6 (0 dB at 0.9), the headroom scale
// from -84 to +12 (0 dB at 0.875).
class LinearMeterScale final : public FObject, public IMeterScale {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IMeterScale>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    double fractionOfLevel(double level, int32 scale) override
    {
        const double floor = scale == kPanelHeadroom ? -84 : -54;
        const double top = scale == kPanelHeadroom ? 12 : 6;
        return std::clamp((level - floor) / (top - floor), 0.0, 1.0);
    }
};

// A channel's meters: text values of decibels.
class TextMeterSource final : public FObject, public IMeterSource {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit TextMeterSource(int32 count) { resize(count); }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IMeterSource>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    int32 countMeters() override { return int32(levels.size()); }
    IValue* getLevelValue(int32 index) override { return levels.at(size_t(index)).get(); }
    IValue* getPeakValue(int32 index) override { return peaks.at(size_t(index)).get(); }
    void resize(int32 count)
    {
        while (int32(levels.size()) < count) {
            levels.push_back(adoptRef(new UStringValue(u"-oo")));
            peaks.push_back(adoptRef(new UStringValue(u"-oo")));
        }
        levels.resize(size_t(count));
        peaks.resize(size_t(count));
    }
    void set(int32 index, const char16* level, const char16* peak)
    {
        levels.at(size_t(index))->setTextNotify(level, false);
        peaks.at(size_t(index))->setTextNotify(peak, false);
    }
    std::vector<OPtr<UStringValue>> levels;
    std::vector<OPtr<UStringValue>> peaks;
};

// "PLX Mixer" as the meter sees it: its gain property and the notifications registered.
class GainMixer final : public FObject, public IMixerGainProperty {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IMixerGainProperty>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult getGainProperty(double& value) override
    {
        if (!readable)
            return kResultFalse;
        value = setting;
        return kResultOk;
    }
    tresult addGainPropertyNotification(IMixerGainPropertyNotification* notification) override
    {
        notifications.push_back(notification);
        return kResultOk;
    }
    tresult removeGainPropertyNotification(IMixerGainPropertyNotification* notification) override
    {
        std::erase(notifications, notification);
        return kResultOk;
    }
    void change(double value)
    {
        setting = value;
        for (IMixerGainPropertyNotification* notification : std::vector(notifications))
            notification->onGainPropertyChanged(value);
    }
    double setting = 2.0;
    bool readable = true;
    std::vector<IMixerGainPropertyNotification*> notifications;
};

OPtr<UBitmap> twoToneMeterImage(int32 width, int32 height)
{
    OPtr<UBitmap> picture = adoptRef(new UBitmap(Point(width, height), 0));
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(picture.get()));
    device->setBrush(UBrush(UColor(0xFF000000 | kMeterUpper)));
    device->fillRect(Rect(0, 0, width, height / 2));
    device->setBrush(UBrush(UColor(0xFF000000 | kMeterLower)));
    device->fillRect(Rect(0, height / 2, width, height));
    return picture;
}

class LevelMeters : public ::testing::Test {
protected:
    void SetUp() override
    {
        UIWizard& holder = UIWizard::instance();
        holder.loadDescriptionFromText("<skin><resources>"
                                       "<bitmap name=\"meter_l_1px\" path=\"v.png\"/>"
                                       "<bitmap name=\"meter_l_1px_hr\" path=\"h.png\"/>"
                                       "</resources></skin>",
            -1);
        const OPtr<UBitmap> vertical = twoToneMeterImage(1, 40);
        const OPtr<UBitmap> horizontal = twoToneMeterImage(40, 1);
        static_cast<UIBitmapElement*>(holder.getDescription()->findBitmapElement("meter_l_1px"))
            ->setImage(vertical.get());
        static_cast<UIBitmapElement*>(holder.getDescription()->findBitmapElement("meter_l_1px_hr"))
            ->setImage(horizontal.get());
        host.offer<IMeterScale>(scale.get());
        host.objectTree().add("PLX Mixer", static_cast<IMixerGainProperty*>(mixer.get()));
        host.dependents();
        host.idleService();
        canvas = adoptRef(new UBitmap(Point(60, 120), 0));
        device = adoptRef(new UOffscreen(canvas.get()));
    }
    void TearDown() override
    {
        device = nullptr;
        canvas = nullptr;
        UIWizard::releaseInstance();
    }

    // A vertical meter of 40 x 100 pixels at 10, 10 on the canvas.
    OPtr<LevelMeter> makeMeter(int32 orientation = LevelMeter::kVertical, const URect& rect = URect(10, 10, 50, 110))
    {
        return adoptRef(new LevelMeter(host.context(), static_cast<TouchPanelView*>(nullptr), rect, orientation));
    }
    void drawFresh(LevelMeter& meter)
    {
        device = nullptr;
        canvas = adoptRef(new UBitmap(Point(60, 120), 0));
        device = adoptRef(new UOffscreen(canvas.get()));
        meter.draw(*device, 0);
    }
    uint32 pixel(int32 x, int32 y) const
    {
        BitmapPixelAccess access(canvas->getImage(), Graphics::kLockPremultiplied);
        return access.argb(access.row(y) + x * 4) & 0xFFFFFF;
    }
    // What the pixel shows: the lines' grey exactly, else the bar image's colour that
    // dominates (the stretched image blends its colours where they meet), or nothing (0).
    uint32 shown(int32 x, int32 y) const
    {
        const uint32 colour = pixel(x, y);
        if (colour == kMeterGrey)
            return kMeterGrey;
        const uint32 channel[3] = { colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF };
        const uint32 strongest = *std::max_element(std::begin(channel), std::end(channel));
        if (strongest < 0x40)
            return 0;
        const uint32 names[3] = { kMeterRed, kMeterUpper, kMeterLower };
        for (int32 index = 0; index < 3; ++index) {
            if (channel[index] != strongest)
                continue;
            const bool dominant = std::all_of(std::begin(channel), std::end(channel),
                [&](uint32 other) { return other == strongest || other * 2 < strongest; });
            return dominant ? names[index] : 0;
        }
        return 0;
    }
    // The rows of column x inside the meter's outer lines (11 to 108) that show the bar
    // image (not the scale's grey).
    std::vector<int32> litRows(int32 x) const
    {
        std::vector<int32> rows;
        for (int32 y = 11; y < 109; ++y)
            if (shown(x, y) && shown(x, y) != kMeterGrey)
                rows.push_back(y);
        return rows;
    }
    size_t dependenciesOn(FUnknown* object)
    {
        const auto& entries = host.dependents().entries();
        return size_t(std::count_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == object; }));
    }

    ExtensionTest::TestHost host;
    OPtr<LinearMeterScale> scale = adoptRef(new LinearMeterScale);
    OPtr<GainMixer> mixer = adoptRef(new GainMixer);
    OPtr<UBitmap> canvas;
    OPtr<UOffscreen> device;
};

// Scale 2 squeezes the skin image below 0 dB: "0.0" lights the bar up to the first row of
// the skin's part, levels above it show red, "-oo" lights nothing; two meters in 40 px have
// a gap of 3 and bars of 16.
TEST_F(LevelMeters, TheStandardScaleLightsTheSkinBelowZeroAndRedAbove)
{
    OPtr<TextMeterSource> source = adoptRef(new TextMeterSource(2));
    OPtr<LevelMeter> meter = makeMeter();
    meter->setChannel(source.get(), false);
    meter->start();
    ASSERT_EQ(meter->scaleSetting(), 2.0);

    UBitmap* image = meter->barImage();
    ASSERT_TRUE(image);
    ASSERT_EQ(image->getHeight(), 100);
    // 0 dB at 0.9 of 100 rows: rows 0 to 9 red, the skin from row 10.
    {
        BitmapPixelAccess access(image->getImage(), Graphics::kLockPremultiplied);
        EXPECT_EQ(access.argb(access.row(9)) & 0xFFFFFF, kMeterRed);
        EXPECT_EQ(access.argb(access.row(10)) & 0xFFFFFF, kMeterUpper);
        EXPECT_EQ(access.argb(access.row(99)) & 0xFFFFFF, kMeterLower);
    }

    // Column 14 of the first bar lies clear of the scale's texts; its ticks and the bar's
    // lines share the marks' rows (0 dB at row 20), which show grey. (Where "0.0" ends
    // shows exactly with the peak mark below.)
    const struct {
        const char16* level;
        int32 firstLit;
        uint32 colour;
    } rows[] = { { u"0.0", 21, kMeterUpper }, { u"6.0", 11, kMeterRed }, { u"3.0", 15, kMeterRed },
        { u"-54.0", -1, 0 }, { u"-oo", -1, 0 }, { u"loud", -1, 0 } };
    const std::vector<int32> marks { 20, 30, 40, 50, 60, 80 };
    for (const auto& row : rows) {
        source->set(0, row.level, u"-oo");
        drawFresh(*meter);
        const std::string name(String(row.level).narrowText());
        const std::vector<int32> lit = litRows(14);
        if (row.firstLit < 0) {
            EXPECT_TRUE(lit.empty()) << name;
            continue;
        }
        std::vector<int32> expected;
        for (int32 y = row.firstLit; y < 109; ++y)
            if (std::find(marks.begin(), marks.end(), y) == marks.end())
                expected.push_back(y);
        EXPECT_EQ(lit, expected) << name;
        EXPECT_EQ(shown(14, row.firstLit), row.colour) << name;
    }
    source->set(0, u"0.0", u"-oo");
    source->set(1, u"0.0", u"-oo");
    drawFresh(*meter);
    for (int32 x : { 12, 27, 31, 46 })
        EXPECT_EQ(shown(x, 100), kMeterLower) << x;
    for (int32 x : { 11, 28, 29, 30, 47 })
        EXPECT_EQ(shown(x, 100), 0u) << x;
    meter->stop();
}

// The peak mark is 2 px high; a peak of 2 px lights from the bottom, one of 0 px or at
// the full height shows nothing.
TEST_F(LevelMeters, ThePeakMarkIsTwoPixelsAndVanishesAtTheEnds)
{
    OPtr<TextMeterSource> source = adoptRef(new TextMeterSource(1));
    OPtr<LevelMeter> meter = makeMeter();
    meter->setChannel(source.get(), false);
    meter->start();
    const struct {
        const char16* peak;
        std::vector<int32> lit;
    } rows[] = { { u"0.0", { 20, 21 } }, { u"-52.8", { 108 } }, { u"-52.2", { 107, 108 } }, { u"-54", {} },
        { u"6.0", {} } };
    for (const auto& row : rows) {
        source->set(0, u"-oo", row.peak);
        drawFresh(*meter);
        EXPECT_EQ(litRows(14), row.lit) << String(row.peak).narrowText();
    }
    meter->stop();
}

// Scale 4 draws its eight ticks at the sides; another setting draws no ticks and takes the
// values' normalized values; MIDI mirrors the skin image and takes normalized values.
TEST_F(LevelMeters, TheSettingChoosesTicksImageAndLevels)
{
    mixer->setting = 4.0;
    OPtr<TextMeterSource> source = adoptRef(new TextMeterSource(1));
    OPtr<LevelMeter> meter = makeMeter();
    meter->setChannel(source.get(), false);
    meter->start();
    drawFresh(*meter);
    std::vector<int32> ticks;
    for (int32 y = 11; y < 109; ++y)
        if (pixel(11, y) == 0x505050)
            ticks.push_back(y);
    // +6, 0, -6, -12, -18, -24, -36, -72 on -84..+12 over 100 rows.
    EXPECT_EQ(ticks, (std::vector<int32> { 16, 22, 29, 35, 41, 47, 60, 97 }));

    OPtr<UFloatValue> level = adoptRef(new UFloatValue(0, 1));
    level->setFloatValue(0.5f, false);
    mixer->change(3.0);
    EXPECT_EQ(meter->getLevel(level.get()), 0.5);
    EXPECT_EQ(meter->barImage(), meter->scaleImage(3.0));
    drawFresh(*meter);
    for (int32 y = 11; y < 109; ++y)
        EXPECT_NE(pixel(11, y), 0x505050u) << "no tick at " << y;

    meter->setChannels(level.get(), nullptr, true);
    mixer->change(2.0);
    EXPECT_EQ(meter->getLevel(level.get()), 0.5) << "MIDI ignores the setting";
    drawFresh(*meter);
    // The single bar stands in the middle 3/8; the mirrored image is blue above, green below.
    EXPECT_TRUE(litRows(24).empty());
    EXPECT_EQ(litRows(30).front(), 60);
    EXPECT_EQ(shown(30, 62), kMeterUpper);
    EXPECT_EQ(shown(30, 58), 0u);
    meter->stop();
    EXPECT_TRUE(mixer->notifications.empty());
}

// The meter depends on its source and values exactly while started; a new number of meters
// re-reads the values without a second dependency on the source; clear leaves nothing.
TEST_F(LevelMeters, DependenciesFollowStartStopAndTheSourcesMeterCount)
{
    OPtr<TextMeterSource> source = adoptRef(new TextMeterSource(2));
    OPtr<LevelMeter> meter = makeMeter();
    meter->setChannel(source.get(), false);
    EXPECT_TRUE(host.dependents().entries().empty()) << "nothing while stopped";
    meter->start();
    EXPECT_EQ(host.dependents().entries().size(), 5u);
    EXPECT_EQ(mixer->notifications.size(), 1u);

    source->resize(3);
    meter->update(static_cast<IMeterSource*>(source.get()), 1);
    EXPECT_EQ(meter->meterCount(), 3);
    EXPECT_EQ(dependenciesOn(static_cast<IMeterSource*>(source.get())), 1u);
    EXPECT_EQ(dependenciesOn(static_cast<IValue*>(source->peaks[2].get())), 1u);
    EXPECT_EQ(host.dependents().entries().size(), 7u);

    // A watched value that is about to go is dropped, and the meters after it keep their
    // levels; the source's end forgets it all.
    source->set(2, u"0.0", u"-oo");
    meter->update(static_cast<IValue*>(source->levels[1].get()), 3);
    EXPECT_EQ(dependenciesOn(static_cast<IValue*>(source->levels[1].get())), 0u);
    EXPECT_EQ(dependenciesOn(static_cast<IValue*>(source->peaks[1].get())), 1u);
    drawFresh(*meter);
    // Three bars in 40 px: gap 3, width 10; the third starts at 10 + 2 + 26.
    EXPECT_EQ(shown(40, 100), kMeterLower) << "the third meter's level stays its own";
    EXPECT_EQ(shown(27, 100), 0u) << "the second meter has no level now";
    meter->update(static_cast<IMeterSource*>(source.get()), 3);
    EXPECT_TRUE(host.dependents().entries().empty());

    OPtr<UFloatValue> level = adoptRef(new UFloatValue(0, 1));
    meter->setChannels(level.get(), nullptr, false);
    EXPECT_EQ(dependenciesOn(static_cast<IValue*>(level.get())), 1u);
    meter->clear();
    EXPECT_TRUE(host.dependents().entries().empty());
    meter->stop();
    meter->setChannel(source.get(), false);
    meter->start();
    meter->stop();
    EXPECT_TRUE(host.dependents().entries().empty());
    EXPECT_TRUE(mixer->notifications.empty());
}

// A meter of another view marks itself and redraws in its idle call; the same channel again
// asks nothing; a gain property change redraws; a reset by another mixer does nothing.
TEST_F(LevelMeters, RedrawRequestsOfTheViewKind)
{
    OPtr<UView> owner = adoptRef(new UView(URect(0, 0, 800, 480), nullptr));
    OPtr<LevelMeter> meter = adoptRef(new LevelMeter(host.context(), owner.get()));
    EXPECT_EQ(meter->rect(), URect(708, 135, 783, 330));
    OPtr<TextMeterSource> source = adoptRef(new TextMeterSource(2));
    meter->setChannel(source.get(), false);
    meter->start();
    EXPECT_TRUE(meter->isDirty());
    EXPECT_EQ(host.idleService().handlers().size(), 1u);
    meter->onIdle();
    EXPECT_FALSE(meter->isDirty());
    meter->setChannel(source.get(), false);
    EXPECT_FALSE(meter->isDirty()) << "the same source and flag";
    meter->setChannel(source.get(), true);
    EXPECT_TRUE(meter->isDirty());
    meter->onIdle();
    meter->onGainPropertyChanged(2.0);
    EXPECT_FALSE(meter->isDirty());
    meter->onGainPropertyChanged(4.0);
    EXPECT_TRUE(meter->isDirty());
    meter->onIdle();

    OPtr<GainMixer> stranger = adoptRef(new GainMixer);
    meter->onMixerReset(static_cast<IMixerGainProperty*>(stranger.get()));
    EXPECT_EQ(meter->scaleSetting(), 4.0);
    EXPECT_FALSE(meter->isDirty());
    mixer->setting = 2.0;
    meter->onMixerReset(static_cast<IMixerGainProperty*>(mixer.get()));
    EXPECT_EQ(meter->scaleSetting(), 2.0);
    EXPECT_TRUE(meter->isDirty());
    meter->stop();
    EXPECT_TRUE(host.idleService().handlers().empty());
}

// When the host replaces its mixer, the started meter leaves the old one and follows the new
// one's gain property; stopping it leaves neither holding the meter.
TEST_F(LevelMeters, AMixerResetMovesTheMeterToTheNewMixer)
{
    OPtr<LevelMeter> meter = makeMeter();
    meter->start();
    ASSERT_EQ(mixer->notifications.size(), 1u);
    OPtr<GainMixer> replacement = adoptRef(new GainMixer);
    replacement->setting = 4.0;
    host.objectTree().remove("PLX Mixer");
    host.objectTree().add("PLX Mixer", static_cast<IMixerGainProperty*>(replacement.get()));
    meter->onMixerReset(static_cast<IMixerGainProperty*>(mixer.get()));
    EXPECT_EQ(meter->scaleSetting(), 4.0);
    EXPECT_TRUE(mixer->notifications.empty()) << "the replaced mixer keeps no pointer to the meter";
    ASSERT_EQ(replacement->notifications.size(), 1u);
    replacement->change(2.0);
    EXPECT_EQ(meter->scaleSetting(), 2.0) << "the new mixer's changes reach the meter";
    meter->stop();
    EXPECT_TRUE(replacement->notifications.empty());
    EXPECT_TRUE(mixer->notifications.empty());
}

// An orientation other than 0 or 1 builds no images and draws nothing; without the mixer the
// setting stays 2.0.
TEST_F(LevelMeters, AnUnknownOrientationDrawsNothing)
{
    host.objectTree().remove("PLX Mixer");
    OPtr<TextMeterSource> source = adoptRef(new TextMeterSource(1));
    source->set(0, u"0.0", u"0.0");
    OPtr<LevelMeter> meter = makeMeter(2);
    meter->setChannel(source.get(), false);
    meter->start();
    EXPECT_EQ(meter->scaleSetting(), 2.0);
    EXPECT_FALSE(meter->barImage());
    drawFresh(*meter);
    for (int32 y = 0; y < 120; ++y)
        for (int32 x = 0; x < 60; ++x)
            ASSERT_EQ(pixel(x, y), 0u);
    meter->stop();
}

// A page's meter asks the view manager for its rectangle only while the page is active; a
// move asks for the old and the new place.
TEST_F(LevelMeters, APagesMeterMarksItsRectangleWhileThePageIsActive)
{
    PanelTest::Harness panel;
    panel.host.offer<IMeterScale>(scale.get());
    constexpr int32 kShown = 1;
    constexpr int32 kOther = 2;
    PanelTest::FlatPage& page = panel.addFlatPage(kShown, 0xFF000000);
    panel.addFlatPage(kOther, 0xFF000000);
    panel.pageValue->setValue(kOther);
    panel.start();
    OPtr<LevelMeter> meter = adoptRef(new LevelMeter(panel.host.context(), &page, URect(600, 100, 640, 200), 0));
    OPtr<TextMeterSource> source = adoptRef(new TextMeterSource(2));
    meter->setChannel(source.get(), false);
    EXPECT_TRUE(panel.manager->pendingRect().isEmpty());
    EXPECT_FALSE(panel.manager->wholePanelDirty());

    panel.pageValue->setValue(kShown);
    panel.runIdleOnce();
    panel.stepFade(250);
    panel.runIdleOnce();
    ASSERT_TRUE(page.isActive());
    meter->setChannel(nullptr, false);
    EXPECT_EQ(panel.manager->pendingRect(), URect(600, 100, 640, 200));
    panel.runIdleOnce();
    meter->setRect(URect(700, 100, 740, 200));
    EXPECT_EQ(panel.manager->pendingRect(), URect(600, 100, 740, 200));
}

// Two vertical meters (scale 2 and scale 4, two bars each) and a horizontal one of two bars;
// a lit bar covers the scale's texts, which is why the scale-4 meter shows only peaks.
TEST_F(LevelMeters, MetersMatchTheirGoldenPicture)
{
    canvas = adoptRef(new UBitmap(Point(150, 150), 0));
    device = adoptRef(new UOffscreen(canvas.get()));
    device->setBrush(UBrush(UColor(0xFF000000)));
    device->fillRect(Rect(0, 0, 150, 150));
    OPtr<TextMeterSource> source = adoptRef(new TextMeterSource(2));
    source->set(0, u"-6.0", u"0.0");
    source->set(1, u"3.0", u"4.5");
    // The scale-4 meter is silent but for its peaks, so that its scale's texts show.
    OPtr<TextMeterSource> quiet = adoptRef(new TextMeterSource(2));
    quiet->set(0, u"-oo", u"0.0");
    quiet->set(1, u"-oo", u"-30.0");
    for (double setting : { 2.0, 4.0 }) {
        mixer->setting = setting;
        const int32 left = setting == 2.0 ? 5 : 55;
        OPtr<LevelMeter> meter = makeMeter(LevelMeter::kVertical, URect(left, 5, left + 40, 105));
        meter->setChannel(setting == 2.0 ? source.get() : quiet.get(), false);
        meter->start();
        meter->draw(*device, 0);
        meter->stop();
    }
    mixer->setting = 2.0;
    OPtr<LevelMeter> horizontal = makeMeter(LevelMeter::kHorizontal, URect(5, 115, 145, 140));
    horizontal->setChannel(source.get(), false);
    horizontal->start();
    horizontal->draw(*device, 0);
    horizontal->stop();
    ViewTests::expectGoldenPicture(*canvas, std::string(QM_PANEL_TEST_DIR) + "/golden", "level-meters", 8,
        150 * 150 / 100);
}

} // namespace
