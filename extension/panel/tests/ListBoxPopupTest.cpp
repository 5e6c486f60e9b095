#include "extension/panel/tests/PanelHarness.h"
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/panel/popups/ListBoxPopupChannel.h"
#include "extension/panel/popups/ListBoxPopupDouble.h"
#include "extension/panel/popups/ListBoxPopupScroll.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/widgets/ListBox.h"
#include "extension/rfb/FramebufferBitmap.h"

#include "ui/application/timers/UTimer.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/runtime/messages/FMessage.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Quillmark;
using namespace PanelTest;

namespace {

constexpr int32 kPopupPageId = 1;
const Point kOrigin(300, 100);

// A page that shows its popups as the touch pages do (subviews of the view manager while it
// is active, closed at once when it goes) and counts their reports.
class PopupPage final : public TouchPanelView {
public:
    PopupPage(ViewManager* manager, JMU::MultiFunctionDisplayManager* displayManager)
        : TouchPanelView(manager, nullptr, nullptr, displayManager, nullptr)
    {
    }
    void addPopup(ListBoxPopup* popup) { popups.push_back(popup); }
    void activate() override
    {
        TouchPanelView::activate();
        for (ListBoxPopup* popup : popups) {
            popup->addRef();
            viewManager()->addSubview(popup);
        }
    }
    void deactivate() override
    {
        for (ListBoxPopup* popup : popups) {
            popup->buttonReleased(false);
            if (viewManager()->removeSubview(popup))
                popup->release();
        }
        TouchPanelView::deactivate();
    }
    void popupEvent(UView* popup) override { reports.push_back(popup); }
    std::vector<ListBoxPopup*> popups;
    std::vector<UView*> reports;
};

// The single popup counting its opening and closing.
class CountingSingle final : public ListBoxPopupSingle {
public:
    using ListBoxPopupSingle::ListBoxPopupSingle;
    int32 opened = 0;
    int32 closed = 0;

protected:
    void onOpen() override
    {
        ++opened;
        ListBoxPopupSingle::onOpen();
    }
    void onClose() override
    {
        ++closed;
        ListBoxPopupSingle::onClose();
    }
};

std::vector<String> numberedItems(int32 count, const char8* prefix)
{
    std::vector<String> items;
    for (int32 i = 0; i < count; ++i) {
        String text;
        text.printf("%s %d", prefix, int(i + 1));
        items.push_back(text);
    }
    return items;
}

class PopupLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadPanelSkin());
        page = new PopupPage(panel.manager.get(), panel.displayManager.get());
        panel.manager->registerPage(kPopupPageId, page);
        panel.pageValue->setValue(kPopupPageId);
    }
    void TearDown() override
    {
        for (ListBoxPopup* popup : page->popups)
            popup->release();
        page->popups.clear();
        UIWizard::releaseInstance();
    }
    template<typename Popup, typename... Args>
    Popup* make(Args&&... args)
    {
        Popup* popup = new Popup(page, std::forward<Args>(args)...);
        page->addPopup(popup);
        return popup;
    }
    void fade(ListBoxPopup& popup, int32 ms)
    {
        panel.clock.now += ms;
        FMessage message("Timer");
        message.setObject("Timer", &popup.fadeTimer(), false);
        popup.handleMessage(message);
    }
    void slide(ListBoxPopupScroll& popup)
    {
        FMessage message("Timer");
        message.setObject("Timer", &popup.slideTimer(), false);
        popup.handleMessage(message);
    }
    // Opens and runs the fade to its end.
    void open(ListBoxPopup& popup)
    {
        popup.buttonPressed();
        fade(popup, ListBoxPopup::kFadeMs);
        ASSERT_TRUE(popup.isOpen());
        ASSERT_FALSE(popup.isFading());
    }
    // A tap through the panel window: press, one held sample, release.
    void tap(const Point& point)
    {
        PointerPump pump(panel);
        pump.press(point, { { point, 1 }, { point, 0 } });
    }
    Point rowPoint(const ListBox& list, int32 row) const
    {
        return Point(list.rect().left + 40, list.rect().top + ListBox::kRowPitch * row + 10);
    }

    // The test's own page, none of the module's.
    Harness panel { {}, IUnitCommunication::kLumbra, {} };
    PopupPage* page = nullptr;
};

// Opening shows after 250 ms at full opacity; a reopen during the close fade turns it round
// from where it stands, closing and opening once each; a close without fade is immediate.
TEST_F(PopupLists, OpeningAndClosingFade)
{
    CountingSingle* popup = make<CountingSingle>(kOrigin);
    panel.start();
    const uint32 page = panel.pixel(kOrigin.x + 2, kOrigin.y + 2);
    popup->buttonPressed();
    EXPECT_EQ(popup->opened, 1);
    EXPECT_TRUE(popup->isFading());
    EXPECT_TRUE(popup->list()->isShown());
    fade(*popup, 100);
    EXPECT_DOUBLE_EQ(popup->fadeProgress(), 0.4);
    fade(*popup, 150);
    EXPECT_FALSE(popup->isFading());
    EXPECT_FALSE(popup->fadeTimer().isRunning());
    EXPECT_DOUBLE_EQ(popup->fadeProgress(), 1.0);
    panel.runIdleOnce();
    // Full opacity: the background shows its own colour at the origin.
    EXPECT_EQ(panel.pixel(kOrigin.x + 2, kOrigin.y + 2), 0x304050u);

    popup->buttonReleased(true);
    fade(*popup, 50);
    EXPECT_DOUBLE_EQ(popup->fadeProgress(), 0.2);
    popup->buttonPressed();
    EXPECT_EQ(popup->opened, 2);
    EXPECT_EQ(popup->closed, 1);
    EXPECT_DOUBLE_EQ(popup->fadeProgress(), 0.8);
    fade(*popup, 50);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_FALSE(popup->isFading());
    EXPECT_EQ(popup->closed, 1);

    popup->buttonReleased(true);
    popup->buttonPressed();
    popup->buttonReleased(false);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_FALSE(popup->isFading());
    EXPECT_FALSE(popup->list()->isShown());
    EXPECT_EQ(popup->closed, 3);
    panel.runIdleOnce();
    EXPECT_EQ(panel.pixel(kOrigin.x + 2, kOrigin.y + 2), page) << "the closed popup still veils the page";
}

// A tap on a row reports it to the page; a touch outside the area closes with the fade and
// reports nothing; touches on a closed popup are not taken.
TEST_F(PopupLists, ATapChoosesAndATouchOutsideCloses)
{
    ListBoxPopupSingle* popup = make<ListBoxPopupSingle>(kOrigin);
    popup->setItems(numberedItems(20, "Item"));
    panel.start();
    UPoint outside(20, 20);
    EXPECT_FALSE(popup->onMouseDown(outside));
    open(*popup);
    tap(rowPoint(*popup->list(), 2));
    EXPECT_EQ(popup->chosen(), 2);
    ASSERT_EQ(page->reports.size(), 1u);
    EXPECT_EQ(page->reports[0], popup);
    EXPECT_TRUE(popup->isOpen()) << "a choice never closes the popup";

    tap(Point(outside.x, outside.y));
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(popup->isFading());
    EXPECT_EQ(page->reports.size(), 1u);
}

// The lists' loops end when the page is deactivated, though the touch is held.
TEST_F(PopupLists, DeactivatingThePageEndsAHeldListLoop)
{
    ListBoxPopupSingle* popup = make<ListBoxPopupSingle>(kOrigin);
    popup->setItems(numberedItems(30, "Item"));
    panel.start();
    open(*popup);
    const Rect& list = popup->list()->rect();
    const Point downArrow(list.right - 10, list.bottom - 10);
    PointerPump pump(panel);
    pump.beforeSample = [this](int32 flush) {
        if (flush == 5)
            page->deactivate();
    };
    pump.press(downArrow, std::vector<PointerPump::Sample>(200, PointerPump::Sample { downArrow, 1 }));
    EXPECT_EQ(pump.controller.flushes, 5);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_FALSE(popup->isFading());
}

// The channel popup opens from its anchor only when the touch ends on it.
TEST_F(PopupLists, TheChannelPopupOpensFromItsAnchor)
{
    ListBoxPopupChannel* popup = make<ListBoxPopupChannel>();
    popup->setItems(numberedItems(40, "Ch"));
    popup->select(30);
    panel.start();
    const Point anchor(50, 20);
    PointerPump pump(panel);
    pump.press(anchor, PointerPump::moveThenRelease(anchor, Point(0, 10), 5));
    EXPECT_FALSE(popup->isOpen()) << "released outside the anchor";
    tap(anchor);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->list()->selectedItem(), 30);
    EXPECT_GT(popup->list()->topRow(), 0) << "the chosen channel is scrolled into view";
}

// The second column takes touches only while active; the first clears it when touched then.
TEST_F(PopupLists, TheDoublePopupSwitchesBackToTheFirstColumn)
{
    ListBoxPopupDouble* popup = make<ListBoxPopupDouble>(kOrigin);
    popup->setFirstColumnItems(numberedItems(5, "Group"), { true, true, true, true, true });
    popup->setSecondColumnItems(numberedItems(5, "Entry"));
    panel.start();
    open(*popup);
    UPoint second(rowPoint(*popup->secondList(), 1).x, rowPoint(*popup->secondList(), 1).y);
    EXPECT_TRUE(popup->onMouseDown(second));
    EXPECT_TRUE(page->reports.empty());
    EXPECT_EQ(popup->secondList()->selectedItem(), -1);

    tap(rowPoint(*popup->firstList(), 3));
    EXPECT_EQ(popup->firstChosen(), 3);
    popup->setActiveColumn(1);
    tap(rowPoint(*popup->secondList(), 1));
    EXPECT_EQ(popup->secondChosen(), 1);
    EXPECT_EQ(page->reports.size(), 2u);

    tap(rowPoint(*popup->firstList(), 0));
    EXPECT_EQ(popup->activeColumn(), 0);
    EXPECT_EQ(popup->secondChosen(), -1);
    EXPECT_EQ(popup->secondList()->count(), 0);
    EXPECT_EQ(popup->firstChosen(), 0);
}

// Levels: descend slides forward, the parent button released on itself asks for the parent,
// ascend slides back; closing empties the stack. Mid-slide the popup matches its golden
// picture, with a path too wide for the header right-aligned.
TEST_F(PopupLists, TheScrollingPopupMovesThroughLevels)
{
    ListBoxPopupScroll* popup = make<ListBoxPopupScroll>(Point(300, 120));
    popup->pushLevel("Instruments and effects", 1, numberedItems(4, "Root"), { true, true, true, true });
    popup->pushLevel("Dynamics processors", 2, numberedItems(6, "Kind"), {});
    popup->setFirstColumnItems(numberedItems(10, "Maker"), std::vector<bool>(10, true));
    popup->setSecondColumnItems(numberedItems(3, "Model"), { true, false, false });
    popup->setActiveColumn(1);
    popup->setPopupRect(URect(10, 10, 200, 50));
    panel.start();
    open(*popup);
    popup->selectFirst(4);
    popup->selectSecond(0);
    popup->descend("Compressors of the studio", numberedItems(12, "Preset"), {});
    EXPECT_TRUE(popup->isSliding());
    EXPECT_EQ(popup->depth(), 3);
    EXPECT_EQ(popup->firstChosen(), 0);
    EXPECT_EQ(popup->secondChosen(), -1);
    slide(*popup);
    slide(*popup);
    EXPECT_DOUBLE_EQ(popup->slideProgress(), 0.4375);
    UPoint early(400, 200);
    EXPECT_FALSE(popup->onMouseDown(early)) << "a touch early in the slide is not taken";
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "popup-scroll-slide", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);

    for (int32 i = 0; i < 40 && popup->isSliding(); ++i)
        slide(*popup);
    EXPECT_FALSE(popup->isSliding());
    EXPECT_EQ(Rect(popup->firstList()->rect()), Rect(306, 126, 488, 437));
    // The path in grey 787878 on the header's near-black ground.
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    const Rect& header = popup->header();
    uint32 lightest = 0;
    for (int32 y = header.top + 11; y < header.top + 37; ++y) {
        for (int32 x = header.left + 68; x < header.left + 376; ++x)
            lightest = std::max(lightest, panel.pixel(x, y));
    }
    EXPECT_EQ(lightest, 0x787878u);

    const Point button(popup->parentButton().left + 5, popup->parentButton().top + 5);
    PointerPump pump(panel);
    pump.press(button, PointerPump::moveThenRelease(button, Point(400, 0), 1));
    EXPECT_FALSE(popup->parentRequested()) << "released off the button";
    tap(button);
    EXPECT_TRUE(popup->parentRequested());
    EXPECT_EQ(page->reports.size(), 1u);
    popup->ascend();
    EXPECT_FALSE(popup->parentRequested());
    EXPECT_EQ(popup->depth(), 2);
    EXPECT_EQ(popup->firstChosen(), 4);
    EXPECT_TRUE(popup->isSliding());

    popup->buttonReleased(false);
    EXPECT_EQ(popup->depth(), 0);
    EXPECT_FALSE(popup->isSliding());
    popup->ascend();
    EXPECT_EQ(popup->depth(), 0);
}

} // namespace
