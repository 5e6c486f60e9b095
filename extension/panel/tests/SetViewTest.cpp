#include "extension/panel/tests/KeypadPageTest.h"

#include "extension/panel/base/NumKeyPopup.h"
#include "extension/panel/popups/NumKeyPopupSetView.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/tests/support/MarkerTrack.h"
#include "extension/tests/support/Project.h"
#include "extension/tests/support/SettingsFile.h"

#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/modules/host/IHostTimeValue.h"
#include "base/objects/files/FNPath.h"
#include "base/runtime/messages/FMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;

namespace {

constexpr int32 kSetSecondsFormat = 1;
constexpr int32 kSetLocateMode = 0;
// The keypad's set key, as the framework's Insert key.
constexpr uint8 kSetKeyCode = 21;
// The found marker's grey (standard colour 7) and the lighter standard colour 5.
constexpr uint32 kFoundMarkerInk = 0xA0A0A0;
constexpr uint32 kLighterGrey = 0xC8C8C8;

class SetPage : public KeypadPageTest<NumKeyPopupSetView> {
protected:
    void SetUp() override
    {
        KeypadPageTest::SetUp();
        panel.host.timeConversion().timeFormat().setImmediate(true);
        panel.host.timeConversion().timeFormat().setValue(kSetSecondsFormat);
        panel.host.transport().time().setTime(10, 0);
        locator("cycleLeftTime").setTime(2, 0);
        locator("cycleRightTime").setTime(4, 0);
        project->markerTrack = markers;
        panel.host.projects().activate(project.get());
    }
    // Starts the panel and presses the set key: mode 5 opens the page, then its press comes.
    void start()
    {
        panel.start();
        popup = panel.manager->keypadPopup();
        page = dynamic_cast<NumKeyPopupSetView*>(popup->inputPage());
        ASSERT_EQ(page, nullptr) << "the locate page has the input before the set key";
        panel.keypadMode->setValue(NumKeyPopup::kSetMode);
        page = dynamic_cast<NumKeyPopupSetView*>(popup->inputPage());
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(popup->isOpen());
        panel.manager->onKeyDown(UKeyCode(0, kSetKeyCode, 0));
    }
    IHostTimeValue& locator(const char8* name)
    {
        void* found = nullptr;
        panel.host.transport().getValue(name)->queryInterface(IHostTimeValue::iid, &found);
        auto* time = static_cast<IHostTimeValue*>(found);
        time->release();
        return *time;
    }
    void down(const UKeyCode& key) { panel.manager->onKeyDown(key); }
    void up(const UKeyCode& key) { panel.manager->onKeyUp(key); }
    void releaseSetKey() { up(UKeyCode(0, kSetKeyCode, 0)); }
    void fire(UTimer& timer)
    {
        FMessage tick("Timer");
        tick.setObject("Timer", &timer, false);
        page->handleMessage(tick);
    }
    // The set key held past its hold time.
    void hold() { fire(page->holdTimer()); }
    bool touch(int32 x, int32 y)
    {
        UPoint point(x, y);
        return popup->onMouseDown(point);
    }
    std::vector<std::pair<int32, double>> events(const char8* kind) const
    {
        std::vector<std::pair<int32, double>> found;
        for (const OPtr<ExtensionTest::MarkerEvent>& event : markers->events) {
            if (event->isKind(kind))
                found.emplace_back(event->id, event->position);
        }
        return found;
    }

    OPtr<ExtensionTest::Project> project = adoptRef(new ExtensionTest::Project);
    OPtr<ExtensionTest::MarkerTrack> markers = adoptRef(new ExtensionTest::MarkerTrack);
};

// With the set key tapped the page stays open; digits make the marker number (four kept),
// Return stores a marker at the position under it, closes the popup and gives the mode back.
TEST_F(SetPage, ATappedSetKeyStoresAMarkerAndCloses)
{
    start();
    releaseSetKey();
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(page->target(), NumKeyPopupSetView::kMarkerNumber);
    EXPECT_FALSE(page->isLockLayout());
    EXPECT_EQ(popup->ledState(1), NumKeyPopup::kLedDark);
    EXPECT_EQ(popup->ledState(3), NumKeyPopup::kLedDark);
    EXPECT_EQ(page->edit(NumKeyPopupSetView::kPosition).field(2), 10);
    EXPECT_EQ(page->edit(NumKeyPopupSetView::kLeftLocator).field(2), 2);
    type(u"12345");
    EXPECT_EQ(page->markerNumber(), 2345);
    named(UKeyCode::kReturnKey);
    EXPECT_EQ(events(ExtensionTest::MarkerTrack::kMarker), (std::vector<std::pair<int32, double>> { { 2345, 10.0 } }));
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(panel.keypadMode->getValue(), kSetLocateMode);
    finishFade();
    EXPECT_EQ(popup->lastMarkerNumber(), 2345);
    EXPECT_TRUE(panel.host.projects().notifications().empty()) << "the closed page listens no more";
}

// The keys of the marker number: limits of '+' and '-', Backspace, Delete, a second press of
// the set key, and '.' flipping the popup's cycle-marker toggle with the '.' LED.
TEST_F(SetPage, MarkerNumberKeys)
{
    markers->add(ExtensionTest::MarkerTrack::kMarker, 20, 3, u"Verse");
    start();
    type(u"-");
    EXPECT_EQ(page->markerNumber(), 0) << "'-' at 0";
    type(u"9999+");
    EXPECT_EQ(page->markerNumber(), 9999) << "'+' at 9999";
    named(UKeyCode::kBackspaceKey);
    EXPECT_EQ(page->markerNumber(), 999);
    named(UKeyCode::kDeleteKey);
    EXPECT_EQ(page->markerNumber(), 0);
    type(u"3");
    EXPECT_EQ(page->foundMarker(), 0) << "the number finds the marker";
    EXPECT_EQ(page->markerStart().field(2), 20);
    type(u".");
    EXPECT_TRUE(popup->cycleMarkers());
    EXPECT_EQ(popup->ledState(3), NumKeyPopup::kLedLit);
    EXPECT_EQ(page->foundMarker(), -1) << "no cycle marker 3";
    type(u".");
    EXPECT_FALSE(popup->cycleMarkers());
    EXPECT_EQ(popup->ledState(3), NumKeyPopup::kLedDark);
    releaseSetKey();
    press(UKeyCode(0, kSetKeyCode, 0));
    EXPECT_FALSE(popup->isOpen()) << "the set key pressed again closes";
    EXPECT_TRUE(markers->events.size() == 1u);
}

// Held, Return with the number 0 lets the host choose the number and shows the stored
// marker for the result time; the number then returns to "New", a key during that time
// starts afresh, and the set key's release closes the popup.
TEST_F(SetPage, AHeldSetKeyShowsTheStoredMarker)
{
    markers->add(ExtensionTest::MarkerTrack::kMarker, 30, 6);
    start();
    hold();
    named(UKeyCode::kReturnKey);
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(page->markerNumber(), 7);
    ASSERT_EQ(page->foundMarker(), 1);
    EXPECT_TRUE(page->isResultShown());
    EXPECT_TRUE(page->resultTimer().isRunning());
    fire(page->resultTimer());
    EXPECT_EQ(page->markerNumber(), 0);
    EXPECT_EQ(page->foundMarker(), -1);

    named(UKeyCode::kReturnKey);
    EXPECT_EQ(page->markerNumber(), 8);
    type(u"5");
    EXPECT_FALSE(page->isResultShown());
    EXPECT_EQ(page->markerNumber(), 5) << "a key during the result starts a fresh number";
    releaseSetKey();
    EXPECT_FALSE(popup->isOpen());
}

// A host without cycle locators: '<' and '>' (alone or together) do nothing and leave the
// page open, '.' leaves the cycle-marker toggle, and Return stores a position marker even
// with the toggle on.
TEST_F(SetPage, WithoutCycleLocatorsTheLocatorKeysRestAndOnlyPositionMarkersAreStored)
{
    panel.host.transport().withhold("cycleLeftTime");
    panel.host.transport().withhold("cycleRightTime");
    start();
    releaseSetKey();
    press(UKeyCode(u'<', 0, 0));
    down(UKeyCode(u'>', 0, 0));
    down(UKeyCode(u'<', 0, 0));
    EXPECT_TRUE(popup->isOpen());
    EXPECT_TRUE(panel.host.calls().commandsPerformed.empty());
    type(u".");
    EXPECT_FALSE(popup->cycleMarkers()) << "no cycle markers without cycle locators";
    popup->setCycleMarkers(true);
    type(u"7");
    named(UKeyCode::kReturnKey);
    EXPECT_EQ(events(ExtensionTest::MarkerTrack::kMarker), (std::vector<std::pair<int32, double>> { { 7, 10.0 } }));
    EXPECT_TRUE(events(ExtensionTest::MarkerTrack::kRange).empty());
    popup->setCycleMarkers(false);
}

// A host without the transport's position: '<' sets no locator, the pair still runs
// "Locators to Selection", Return stores no position marker (a cycle marker still), and the
// position row takes no keys in text entry.
TEST_F(SetPage, WithoutThePositionNoLocatorIsSetAndNoPositionMarkerStored)
{
    panel.host.transport().withhold("time");
    start();
    hold();
    press(UKeyCode(u'<', 0, 0));
    EXPECT_DOUBLE_EQ(locator("cycleLeftTime").getTime(), 2.0);
    type(u"3");
    named(UKeyCode::kReturnKey);
    EXPECT_TRUE(events(ExtensionTest::MarkerTrack::kMarker).empty());
    popup->setCycleMarkers(true);
    type(u"4");
    named(UKeyCode::kReturnKey);
    EXPECT_EQ(events(ExtensionTest::MarkerTrack::kRange), (std::vector<std::pair<int32, double>> { { 4, 2.0 } }));
    popup->setCycleMarkers(false);
    down(UKeyCode(u'<', 0, 0));
    down(UKeyCode(u'>', 0, 0));
    const std::vector<ExtensionTest::HostCallRecord::Command> once { { "Transport", "Locators to Selection" } };
    EXPECT_EQ(panel.host.calls().commandsPerformed, once);
    releaseSetKey();

    setNumericPadMode(&panel.host, NumKeyPopupSetView::kTextEntry);
    panel.keypadMode->setValue(NumKeyPopup::kSetMode);
    panel.manager->onKeyDown(UKeyCode(0, kSetKeyCode, 0));
    touch(300, 240);
    EXPECT_NE(page->target(), NumKeyPopupSetView::kPosition) << "no row to type into";
}

// '<' and '>' set the locators to the position and close a tapped page; both within the
// locator window run "Locators to Selection" once and set none; a '<' held past the window
// sets its locator when the window ends; held, the page stays open.
TEST_F(SetPage, LocatorKeys)
{
    start();
    releaseSetKey();
    press(UKeyCode(u'<', 0, 0));
    EXPECT_DOUBLE_EQ(locator("cycleLeftTime").getTime(), 10.0);
    EXPECT_FALSE(popup->isOpen());

    panel.keypadMode->setValue(NumKeyPopup::kSetMode);
    panel.manager->onKeyDown(UKeyCode(0, kSetKeyCode, 0));
    panel.host.transport().time().setTime(12, 0);
    down(UKeyCode(u'<', 0, 0));
    down(UKeyCode(u'>', 0, 0));
    const std::vector<ExtensionTest::HostCallRecord::Command> once { { "Transport", "Locators to Selection" } };
    EXPECT_EQ(panel.host.calls().commandsPerformed, once);
    EXPECT_DOUBLE_EQ(locator("cycleLeftTime").getTime(), 10.0);
    EXPECT_DOUBLE_EQ(locator("cycleRightTime").getTime(), 4.0);
    EXPECT_FALSE(popup->isOpen());

    panel.keypadMode->setValue(NumKeyPopup::kSetMode);
    panel.manager->onKeyDown(UKeyCode(0, kSetKeyCode, 0));
    hold();
    down(UKeyCode(u'>', 0, 0));
    fire(page->locatorKeyTimer());
    EXPECT_DOUBLE_EQ(locator("cycleRightTime").getTime(), 12.0) << "the window ended";
    up(UKeyCode(u'>', 0, 0));
    EXPECT_TRUE(popup->isOpen()) << "held";
    EXPECT_EQ(panel.host.calls().commandsPerformed, once);
    releaseSetKey();
    EXPECT_FALSE(popup->isOpen());
}

// Field entry: a touch chooses a row's field (the '-' and '+' LEDs go off); the typed
// position is what the locator keys set, and a row typed into no longer follows the host.
TEST_F(SetPage, ATypedPositionSetsTheLocator)
{
    start();
    hold();
    EXPECT_TRUE(touch(198 + 224 + 10, 222 + 20));
    EXPECT_EQ(page->target(), NumKeyPopupSetView::kPosition);
    EXPECT_EQ(page->edit(NumKeyPopupSetView::kPosition).cursor(), 2);
    EXPECT_EQ(popup->ledState(1), NumKeyPopup::kLedOff);
    EXPECT_EQ(popup->ledState(2), NumKeyPopup::kLedOff);
    panel.host.transport().time().setTime(11, 1);
    EXPECT_EQ(page->edit(NumKeyPopupSetView::kPosition).field(2), 11) << "not typed: follows the host";
    type(u"25");
    panel.host.transport().time().setTime(40, 1);
    EXPECT_EQ(page->edit(NumKeyPopupSetView::kPosition).field(2), 25) << "typed: kept";
    locator("cycleLeftTime").setTime(3, 1);
    EXPECT_EQ(page->edit(NumKeyPopupSetView::kLeftLocator).field(2), 3);
    press(UKeyCode(u'>', 0, 0));
    EXPECT_DOUBLE_EQ(locator("cycleRightTime").getTime(), 25.0);
    EXPECT_TRUE(popup->isOpen());
}

// A locked marker track (or none) gives three rows: the position is the target, only its
// fields take touches in field entry, and Return stores nothing.
TEST_F(SetPage, ALockedTrackOffersNoMarkerRow)
{
    markers->locked = true;
    start();
    EXPECT_TRUE(page->isLockLayout());
    EXPECT_EQ(page->target(), NumKeyPopupSetView::kPosition);
    EXPECT_EQ(popup->ledState(1), NumKeyPopup::kLedOff);
    EXPECT_EQ(popup->ledState(3), NumKeyPopup::kLedDark);
    touch(198 + 30, 88 + 20);
    EXPECT_EQ(page->target(), NumKeyPopupSetView::kPosition) << "the left locator row takes no touch";
    touch(240 + 10, 289 + 10);
    EXPECT_EQ(page->target(), NumKeyPopupSetView::kPosition) << "no marker number field";
    panel.runIdleOnce();
    named(UKeyCode::kReturnKey);
    EXPECT_TRUE(markers->events.empty());
    EXPECT_FALSE(popup->isOpen());

    project->markerTrack = nullptr;
    panel.keypadMode->setValue(NumKeyPopup::kSetMode);
    EXPECT_TRUE(page->isLockLayout()) << "no marker track";
}

// Text entry: a touch chooses any row, even in the lock layout; the text holds 127
// characters, Backspace before any other key clears it, the cursor counts from its end, and
// the typed position is stored and set as a locator.
TEST_F(SetPage, TextEntryTypesARow)
{
    setNumericPadMode(&panel.host, NumKeyPopupSetView::kTextEntry);
    markers->locked = true;
    start();
    EXPECT_TRUE(page->cursorTimer().isRunning());
    touch(300, 100);
    EXPECT_EQ(page->target(), NumKeyPopupSetView::kLeftLocator);
    panel.runIdleOnce();
    named(UKeyCode::kBackspaceKey);
    EXPECT_EQ(page->text(NumKeyPopupSetView::kLeftLocator), u"") << "Backspace first clears";
    type(u"1234");
    named(UKeyCode::kLeftKey);
    named(UKeyCode::kLeftKey);
    named(UKeyCode::kBackspaceKey);
    EXPECT_EQ(narrowText(page->text(NumKeyPopupSetView::kLeftLocator)), "134");
    EXPECT_EQ(page->cursorOffset(), 2);
    fire(page->cursorTimer());
    panel.runIdleOnce();
    for (int32 i = 0; i < 130; ++i)
        type(u"9");
    EXPECT_EQ(page->text(NumKeyPopupSetView::kLeftLocator).size(), size_t(NumKeyPopupSetView::kMaxText));
    panel.runIdleOnce();

    touch(300, 240);
    EXPECT_EQ(page->target(), NumKeyPopupSetView::kPosition);
    hold();
    type(u"7");
    const double typed = page->edit(NumKeyPopupSetView::kPosition).seconds();
    EXPECT_DOUBLE_EQ(typed, panel.model->textToPosition(String("7"), kSetSecondsFormat));
    panel.host.transport().time().setTime(50, 1);
    press(UKeyCode(u'<', 0, 0));
    EXPECT_NE(typed, 50.0);
    EXPECT_DOUBLE_EQ(locator("cycleLeftTime").getTime(), typed) << "the typed text, not the moved transport";
    EXPECT_TRUE(popup->isOpen());
    type(u"1");
    fire(page->cursorTimer());
    finishFade();
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "set-text", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

// Cycle markers: with the toggle on, Return stores the two locators as a cycle marker under
// the number, which then finds it; a number the host refuses finds nothing and stays.
TEST_F(SetPage, CycleMarkersStoreTheLocators)
{
    start();
    hold();
    type(u".4");
    named(UKeyCode::kReturnKey);
    ASSERT_EQ(markers->events.size(), 1u);
    EXPECT_TRUE(markers->events[0]->isKind(ExtensionTest::MarkerTrack::kRange));
    EXPECT_EQ(markers->events[0]->id, 4);
    EXPECT_DOUBLE_EQ(markers->events[0]->position, 2.0);
    EXPECT_DOUBLE_EQ(markers->events[0]->end, 4.0);
    EXPECT_EQ(page->foundMarker(), 0);
    EXPECT_EQ(page->markerEnd().field(2), 4);

    fire(page->resultTimer());
    markers->refuses = true;
    locator("cycleLeftTime").setTime(1, 1);
    type(u"9");
    named(UKeyCode::kReturnKey);
    EXPECT_EQ(markers->events.size(), 1u);
    EXPECT_EQ(page->foundMarker(), -1);
    EXPECT_EQ(page->markerNumber(), 9);
}

// The page closes when the time format changes, when another project becomes active and
// when the "NumericPad" setting changes; it leaves the project's listeners when it closes.
TEST_F(SetPage, ChangesAroundThePageCloseIt)
{
    start();
    panel.host.timeConversion().timeFormat().setValueNotify(0, true);
    EXPECT_FALSE(popup->isOpen());

    panel.keypadMode->setValue(NumKeyPopup::kSetMode);
    ASSERT_TRUE(popup->isOpen());
    OPtr<ExtensionTest::Project> other = adoptRef(new ExtensionTest::Project);
    IProjectNotification* notification = nullptr;
    page->queryInterface(IProjectNotification::iid, reinterpret_cast<void**>(&notification));
    ASSERT_NE(notification, nullptr);
    notification->projectActivated(other->face());
    notification->release();
    EXPECT_FALSE(popup->isOpen());

    panel.keypadMode->setValue(NumKeyPopup::kSetMode);
    ASSERT_TRUE(popup->isOpen());
    setNumericPadMode(&panel.host, NumKeyPopupSetView::kTextEntry);
    panel.runIdleOnce();
    EXPECT_FALSE(popup->isOpen());
}

// The open page with a found marker in field entry, its position row chosen: the golden
// picture.
TEST_F(SetPage, OpenPageMatchesItsPicture)
{
    markers->add(ExtensionTest::MarkerTrack::kMarker, 20, 3, u"Verse");
    start();
    type(u"3");
    finishFade();
    // The found marker's start and name in grey A0A0A0, none of their pixels the lighter
    // grey C8C8C8 that an edge of a lighter ink would pass through.
    for (const URect& area : { URect(474, 277, 760, 305), URect(45, 350, 755, 406) }) {
        EXPECT_TRUE(panel.holdsColour(area, kFoundMarkerInk));
        EXPECT_FALSE(panel.holdsColour(area, kLighterGrey));
    }
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "set-marker", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
