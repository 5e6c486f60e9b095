#include "extension/panel/tests/PanelHarness.h"

#include "extension/panel/shared/LevelCrossbar.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/runtime/valueobjects/UFloatValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;

namespace {

constexpr int32 kCrossbarPageId = 1;
// The bar's caps are 3 px: the left one A, A, B, the right one B, C, C; the middle is D.
constexpr uint32 kCrossbarCapA = 0xFF0000;
constexpr uint32 kCrossbarCapB = 0x00FF00;
constexpr uint32 kCrossbarCapC = 0x0000FF;
constexpr uint32 kCrossbarMiddle = 0xFFFF00;
constexpr uint32 kCrossbarBack = 0x606060;
constexpr uint32 kCrossbarNoAssign = 0x808080;
const URect kCrossbarRect(100, 200, 200, 220);

// A page that shows one cross-bar and activates it with itself.
class CrossbarPage final : public TouchPanelView {
public:
    CrossbarPage(ViewManager* manager, JMU::MultiFunctionDisplayManager* displayManager)
        : TouchPanelView(manager, nullptr, nullptr, displayManager, nullptr)
    {
    }
    void activate() override
    {
        TouchPanelView::activate();
        if (bar)
            bar->activate();
    }
    void deactivate() override
    {
        if (bar)
            bar->deactivate();
        TouchPanelView::deactivate();
    }
    // A black page under the bar.
    bool draw(const URect& update) override
    {
        UDrawPort port(this);
        port.setBrush(UBrush(UColor(0xFF000000)));
        port.fillRect(update);
        return TouchPanelView::draw(update);
    }
    LevelCrossbar* bar = nullptr;
};

OPtr<UBitmap> crossbarColumnsPicture(const std::vector<uint32>& columns)
{
    const auto width = int32(columns.size());
    OPtr<UBitmap> picture = adoptRef(new UBitmap(Point(width, kCrossbarRect.bottom - kCrossbarRect.top), 0));
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(picture.get()));
    for (int32 x = 0; x < width; ++x) {
        device->setBrush(UBrush(UColor(0xFF000000 | columns[size_t(x)])));
        device->fillRect(Rect(x, 0, x + 1, picture->getHeight()));
    }
    return picture;
}

class Crossbars : public ::testing::Test {
protected:
    void SetUp() override
    {
        UIWizard& holder = UIWizard::instance();
        const struct {
            const char8* name;
            std::vector<uint32> columns;
        } pieces[] = { { "ch_bar_no_assign_l", { kCrossbarNoAssign, kCrossbarNoAssign } },
            { "ch_bar_no_assign_r", { kCrossbarNoAssign, kCrossbarNoAssign } }, { "ch_bar_no_assign_c", { kCrossbarNoAssign } },
            { "ch_bar_assign_back_l", { kCrossbarBack, kCrossbarBack } }, { "ch_bar_assign_back_r", { kCrossbarBack, kCrossbarBack } },
            { "ch_bar_assign_back_c", { kCrossbarBack, kCrossbarBack, kCrossbarBack, kCrossbarBack } },
            { "ch_bar_assign_off_l", { kCrossbarCapA, kCrossbarCapA, kCrossbarCapB } }, { "ch_bar_assign_off_r", { kCrossbarCapB, kCrossbarCapC, kCrossbarCapC } },
            { "ch_bar_assign_off_c", { kCrossbarMiddle, kCrossbarMiddle, kCrossbarMiddle, kCrossbarMiddle } } };
        std::string text = "<skin><resources>";
        for (const auto& piece : pieces)
            text += std::string("<bitmap name=\"") + piece.name + "\" path=\"" + piece.name + ".png\"/>";
        text += "</resources></skin>";
        holder.loadDescriptionFromText(text.c_str(), -1);
        for (const auto& piece : pieces)
            static_cast<UIBitmapElement*>(holder.getDescription()->findBitmapElement(piece.name))
                ->setImage(crossbarColumnsPicture(piece.columns).get());

        page = new CrossbarPage(panel.manager.get(), panel.displayManager.get());
        panel.manager->registerPage(kCrossbarPageId, page);
        panel.pageValue->setValue(kCrossbarPageId);
        value->setNormalized(0.5f, false);
    }
    void TearDown() override
    {
        bar = nullptr;
        UIWizard::releaseInstance();
    }
    void makeBar(int32 mode)
    {
        bar = adoptRef(new LevelCrossbar(panel.host.context(), panel.displayManager.get(), kCrossbarRect, mode, nullptr,
            nullptr, nullptr));
        bar->setValue(value.get());
        page->addSubview(bar.get());
        bar->addRef();
        page->bar = bar.get();
    }
    // Holds a touch on the bar; end runs at the fifth flush and must end the drag there.
    void holdUntil(const std::function<void()>& end)
    {
        PointerPump pump(panel);
        pump.beforeSample = [&](int32 flush) {
            if (flush == 5)
                end();
        };
        const Point from(150, 210);
        pump.press(from, std::vector<PointerPump::Sample>(100, PointerPump::Sample { from, 1 }));
        EXPECT_EQ(pump.controller.flushes, 5);
        EXPECT_FALSE(value->isEditing());
        EXPECT_FALSE(bar->isTracking());
    }
    // The panel redrawn, then the bar's row of colours at its middle height.
    std::vector<uint32> barColumns()
    {
        panel.manager->invalidRect(URect());
        panel.runIdleOnce();
        std::vector<uint32> row;
        for (int32 x = kCrossbarRect.left; x < kCrossbarRect.right; ++x)
            row.push_back(panel.pixel(x, (kCrossbarRect.top + kCrossbarRect.bottom) / 2));
        return row;
    }

    // The test's own page, none of the module's.
    Harness panel { {}, IUnitCommunication::kLumbra, {} };
    CrossbarPage* page = nullptr;
    OPtr<LevelCrossbar> bar;
    OPtr<UFloatValue> value = adoptRef(new UFloatValue(0, 1));
};

// The value's bar by mode: mode 0 at 0 is a 4 px bar at the left drawn from the caps' outer
// halves, at 1 it fills the bar; mode 2 at 0.5 runs from 48 to 52 of 100; mode 3 keeps its
// handle inside the view at 1. The background shows beside the bar.
TEST_F(Crossbars, TheModesPlaceTheValuesBar)
{
    const struct {
        int32 mode;
        float v;
        int32 start;
        std::vector<uint32> bar;
    } rows[] = { { LevelCrossbar::kGrowFromLeft, 0, 0, { kCrossbarCapA, kCrossbarCapA, kCrossbarCapC, kCrossbarCapC, kCrossbarBack } },
        { LevelCrossbar::kFromCentre, 0.5f, 47, { kCrossbarBack, kCrossbarCapA, kCrossbarCapA, kCrossbarCapC, kCrossbarCapC, kCrossbarBack } },
        { LevelCrossbar::kHandle, 1, 93, { kCrossbarBack, kCrossbarCapA, kCrossbarCapA, kCrossbarCapB, kCrossbarCapB, kCrossbarCapC, kCrossbarCapC } },
        { LevelCrossbar::kReachToRight, 0, 0, { kCrossbarCapA, kCrossbarCapA, kCrossbarCapB } } };
    panel.start();
    for (const auto& row : rows) {
        makeBar(row.mode);
        bar->activate();
        value->setNormalized(row.v, false);
        const std::vector<uint32> columns = barColumns();
        EXPECT_EQ(std::vector<uint32>(columns.begin() + row.start, columns.begin() + row.start + int32(row.bar.size())),
            row.bar)
            << row.mode;
        bar->deactivate();
        if (page->removeSubview(bar.get()))
            bar->release();
        page->bar = nullptr;
    }
    makeBar(LevelCrossbar::kGrowFromLeft);
    bar->activate();
    value->setNormalized(1, false);
    std::vector<uint32> columns = barColumns();
    EXPECT_EQ(columns.front(), kCrossbarCapA);
    EXPECT_EQ(columns[50], kCrossbarMiddle);
    EXPECT_EQ(columns.back(), kCrossbarCapC);
    bar->setAssigned(false);
    columns = barColumns();
    EXPECT_EQ(columns.front(), kCrossbarNoAssign);
    EXPECT_EQ(columns.back(), kCrossbarNoAssign);
}

// A drag writes the value inside one edit: the travel over the bar's 94 px moves it, Shift
// held from the middle of the drag moves it a fifth as fast from where it is.
TEST_F(Crossbars, ADragWritesInsideOneEditAndShiftDoesNotJump)
{
    makeBar(LevelCrossbar::kGrowFromLeft);
    panel.start();
    std::vector<bool> editing;
    std::vector<float> values;
    PointerPump pump(panel);
    pump.beforeSample = [&](int32 flush) {
        editing.push_back(value->isEditing());
        values.push_back(value->getNormalized());
        if (flush == 6)
            panel.modifiers->setValue(2);
    };
    const Point from(150, 210);
    pump.press(from, PointerPump::moveThenRelease(from, Point(5, 0), 10));
    EXPECT_FALSE(value->isEditing());
    ASSERT_GE(values.size(), 7u);
    EXPECT_TRUE(std::all_of(editing.begin() + 1, editing.end(), [](bool on) { return on; }));
    // Five flushes of 5 px without Shift, then the rest at a fifth.
    const float atShift = values[6];
    EXPECT_NEAR(atShift, 0.5f + 25.0f / 94, 0.02f);
    EXPECT_NEAR(value->getNormalized(), atShift + 0.2f * 25 / 94, 0.015f);
    for (size_t step = 1; step < values.size(); ++step) {
        const float limit = (step > 6 ? 0.2f : 1.0f) * 5 / 94 + 0.001f;
        EXPECT_LE(std::abs(values[step] - values[step - 1]), limit) << "no jump at " << step;
    }
}

// Deactivating the page or hiding the panel's window (the panel hidden, its last client
// gone) ends the drag and the value's edit at once, though the touch is held.
TEST_F(Crossbars, DeactivatingThePageEndsTheDragAndTheEdit)
{
    makeBar(LevelCrossbar::kGrowFromLeft);
    panel.start();
    holdUntil([this] { page->deactivate(); });
}

TEST_F(Crossbars, HidingThePanelEndsTheDragAndTheEdit)
{
    makeBar(LevelCrossbar::kGrowFromLeft);
    panel.start();
    holdUntil([this] { panel.frame->hide(); });
}

// Only the bar's own value counts; a destroyed one is forgotten and nothing but the
// subviews is drawn.
TEST_F(Crossbars, ANotificationOfAnotherObjectIsIgnoredAndADestroyedValueForgotten)
{
    makeBar(LevelCrossbar::kGrowFromLeft);
    panel.start();
    bar->onIdle(nullptr);
    OPtr<UFloatValue> other = adoptRef(new UFloatValue(0, 1));
    bar->update(static_cast<IValue*>(other.get()), 1);
    EXPECT_FALSE(bar->isDirty());
    bar->update(static_cast<IValue*>(value.get()), 1);
    EXPECT_TRUE(bar->isDirty());
    bar->update(static_cast<IValue*>(value.get()), 3);
    EXPECT_FALSE(bar->value());
    const std::vector<uint32> columns = barColumns();
    EXPECT_TRUE(std::all_of(columns.begin(), columns.end(), [](uint32 colour) { return colour == 0; }));
}

} // namespace
