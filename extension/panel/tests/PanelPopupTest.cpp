#include "extension/panel/tests/PanelHarness.h"
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/panel/popups/PanelPopupNarrow.h"
#include "extension/rfb/FramebufferBitmap.h"

#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/core/object/IDependent.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Quillmark;
using namespace PanelTest;

namespace {

constexpr int32 kCheckPageId = 1;
constexpr uint32 kPageColor = 0xFF304050;
// The skin's colours: the light back, and the check mark's ink off (light on a dark box) and
// on (dark on the box lit green).
constexpr uint32 kBackColor = 0xC8CED6;
constexpr uint32 kMarkOff = 0xDCE1E6;
constexpr uint32 kMarkOn = 0x0F0F11;

class CheckListFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadPanelSkin());
        page = &panel.addFlatPage(kCheckPageId, kPageColor);
        popup = adoptRef(new PanelPopupNarrow(panel.host.context(), page));
        popup->addRef();
        page->addSubview(popup.get());
        panel.pageValue->setValue(kCheckPageId);
        for (int32 i = 0; i < 4; ++i) {
            values.push_back(adoptRef(new UIntValue(0, 1)));
            values.back()->setImmediate(true);
        }
    }
    void TearDown() override
    {
        popup = nullptr;
        values.clear();
        UIWizard::releaseInstance();
    }
    void fill()
    {
        popup->clear();
        popup->addEntry("Audio", values[0].get(), nullptr);
        popup->addEntry("Instrument", values[1].get(), nullptr);
        popup->addLine();
        popup->addEntry("Folder", values[2].get(), nullptr);
        popup->addEntry("Hidden", values[3].get(), nullptr);
    }
    void fade(int32 ms)
    {
        panel.clock.now += ms;
        FMessage message("Timer");
        message.setObject("Timer", &popup->fadeTimer(), false);
        popup->handleMessage(message);
    }
    void openFully()
    {
        popup->open();
        fade(PanelPopup::kFadeMs);
        ASSERT_TRUE(popup->isOpen());
        ASSERT_FALSE(popup->isFading());
        redraw();
    }
    void redraw()
    {
        popup->onIdle(nullptr);
        panel.runIdleOnce();
    }
    // The centre of entry's row (rows 34 apart from the list's top; a line takes none).
    Point rowPoint(int32 row) const { return Point(450, popup->listRect().top + PanelPopup::kRowStep * row + 16); }
    // A pixel of the check mark of that row.
    uint32 mark(int32 row) { return panel.pixel(popup->listRect().left + 10, popup->listRect().top + 34 * row + 16); }
    void tap(const Point& point)
    {
        PointerPump pump(panel);
        pump.press(point, { { point, 1 }, { point, 0 } });
        // A touch that ran no loop is lifted here.
        panel.frame->pointerEvent(point, 0);
        FMessenger::instance()->dispatchMessages();
    }

    // The test's own page, none of the module's.
    Harness panel { {}, IUnitCommunication::kLumbra, {} };
    FlatPage* page = nullptr;
    OPtr<PanelPopupNarrow> popup;
    std::vector<OPtr<UIntValue>> values;
};

// Opening fades in over 250 ms; a touch outside closes with the fade, which an open during it
// turns round, keeping the entries; the end of the closing fade releases them.
TEST_F(CheckListFixture, OpeningAndClosingFade)
{
    panel.start();
    fill();
    popup->open();
    EXPECT_TRUE(popup->isFading());
    fade(100);
    EXPECT_DOUBLE_EQ(popup->fadeProgress(), 0.4);
    fade(150);
    EXPECT_FALSE(popup->isFading());
    redraw();
    EXPECT_EQ(panel.pixel(popup->popupRect().left + 2, popup->popupRect().top + 2), kBackColor);
    EXPECT_EQ(mark(0), kMarkOff);
    // The entry "Audio" in black on the back: its row's darkest pixel right of the mark.
    uint32 darkest = kBackColor;
    for (int32 y = rowPoint(0).y - 8; y < rowPoint(0).y + 8; ++y) {
        for (int32 x = popup->listRect().left + 30; x < popup->listRect().left + 90; ++x)
            darkest = std::min(darkest, panel.pixel(x, y));
    }
    EXPECT_EQ(darkest, 0x000000u);

    tap(Point(20, 20));
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(popup->isFading());
    fade(50);
    EXPECT_DOUBLE_EQ(popup->fadeProgress(), 0.2);
    popup->open();
    EXPECT_DOUBLE_EQ(popup->fadeProgress(), 0.8);
    EXPECT_EQ(popup->entryCount(), 4);
    fade(50);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_FALSE(popup->isFading());

    tap(Point(20, 20));
    fade(PanelPopup::kFadeMs);
    EXPECT_FALSE(popup->isFading());
    EXPECT_EQ(popup->entryCount(), 0);
    redraw();
    EXPECT_EQ(panel.pixel(popup->popupRect().left + 2, popup->popupRect().top + 2), kPageColor & 0xFFFFFF);
}

// Ten entries at most: an eleventh entry and any further line are refused.
TEST_F(CheckListFixture, AnEleventhEntryIsRefused)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 1));
    EXPECT_TRUE(popup->addLine());
    for (int32 i = 0; i < PanelPopupNarrow::kMaxEntries; ++i)
        EXPECT_TRUE(popup->addEntry("Entry", value.get(), nullptr)) << i;
    EXPECT_FALSE(popup->addEntry("Eleventh", value.get(), nullptr));
    EXPECT_FALSE(popup->addLine());
    EXPECT_EQ(popup->entryCount(), PanelPopupNarrow::kMaxEntries);
}

// A lift on the pressed entry toggles its host value, the mark showing the coming state
// while pressed; sliding off before the lift, or touching a line or a gap, toggles nothing.
TEST_F(CheckListFixture, ALiftOnThePressedEntryToggles)
{
    panel.start();
    fill();
    openFully();
    tap(rowPoint(1));
    EXPECT_EQ(values[1]->getValue(), 1);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->pressedRow(), -1);

    const Point start = rowPoint(0);
    PointerPump pump(panel);
    std::vector<uint32> marks;
    pump.beforeSample = [&](int32) {
        redraw();
        marks.push_back(mark(0));
    };
    pump.press(start, { { start, 1 }, { Point(start.x, start.y + 20), 1 }, { Point(start.x, start.y + 20), 0 } });
    EXPECT_EQ(values[0]->getValue(), 0) << "lifted off the entry";
    ASSERT_GE(marks.size(), 2u);
    EXPECT_EQ(marks[0], kMarkOn) << "the pressed mark shows the state it will take";
    EXPECT_EQ(marks.back(), kMarkOff) << "slid off, the mark shows the value again";

    // Row 2 lies just below the line; the gap between rows 0 and 1 holds no row.
    tap(Point(450, popup->listRect().top + 33));
    for (const OPtr<UIntValue>& value : values)
        EXPECT_EQ(value->getValue(), value == values[1] ? 1 : 0);
    EXPECT_TRUE(popup->isOpen());
}

// A host change of an entry's value redraws the shown mark; a value about to be destroyed
// closes the popup.
TEST_F(CheckListFixture, HostChangesRedrawAndADyingValueCloses)
{
    panel.start();
    fill();
    openFully();
    values[3]->setValueNotify(1, true);
    redraw();
    EXPECT_EQ(mark(3), kMarkOn);

    OPtr<IUpdateHandler> updates = queryHostService<IUpdateHandler>(panel.host.context());
    updates->triggerUpdates(static_cast<FObject*>(values[2].get()), IDependent::kAboutToBeDestroyed);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(popup->isFading());
}

// Deactivating the page ends a held press without a toggle.
TEST_F(CheckListFixture, DeactivatingThePageEndsAPress)
{
    panel.start();
    fill();
    openFully();
    const Point start = rowPoint(0);
    PointerPump pump(panel);
    pump.beforeSample = [this](int32 flush) {
        if (flush == 3)
            page->deactivate();
    };
    pump.press(start, std::vector<PointerPump::Sample>(100, PointerPump::Sample { start, 1 }));
    EXPECT_EQ(pump.controller.flushes, 3);
    EXPECT_EQ(values[0]->getValue(), 0);
    EXPECT_EQ(popup->pressedRow(), -1);
}

// The hole stays unveiled; the rest of the page lies under the veil. The open list matches
// its golden picture.
TEST_F(CheckListFixture, TheHoleStaysUnveiled)
{
    panel.start();
    fill();
    values[0]->setValue(1);
    popup->setHoleRect(URect(10, 10, 200, 50));
    openFully();
    EXPECT_EQ(panel.pixel(20, 20), kPageColor & 0xFFFFFF);
    // Black at alpha 192 leaves 0x30, 0x40, 0x50 times 63/255, rounded.
    EXPECT_EQ(panel.pixel(20, 100), 0x0C1014u);
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "check-list", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
