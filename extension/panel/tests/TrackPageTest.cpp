#include "extension/panel/tests/KeypadPageTest.h"

#include "extension/panel/base/NumKeyPopup.h"
#include "extension/panel/popups/NumKeyPopupTrackView.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/tests/support/MixerObject.h"
#include "extension/tests/support/Project.h"
#include "extension/tests/support/ProjectRegistry.h"
#include "extension/tests/support/SettingsFile.h"
#include "extension/tests/support/TrackNode.h"

#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/objects/files/FNPath.h"
#include "base/runtime/messages/FMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;
using ExtensionTest::TrackNode;

namespace {

constexpr uint32 kTrackColour = 0x3060C0;

// The track page of the keypad popup over a project whose tracks carry "name" and
// "mixerIndex"; the keypad is in the page's mode.
class TrackPage : public KeypadPageTest<NumKeyPopupTrackView> {
protected:
    void SetUp() override
    {
        KeypadPageTest::SetUp();
        panel.host.projects().activate(project.get());
        panel.model->projectActivated(project->face());
    }
    TrackNode* addTrack(TrackNode& parent, int32 number)
    {
        TrackNode* node = parent.addTrack(mixer.get(), kTrackColour);
        UIntValue& index = node->addValue("mixerIndex");
        index.setMax(NumKeyPopupTrackView::kMaxNumber);
        index.setValue(number);
        node->addValue("name");
        return node;
    }
    // Tracks 1 to count at the top of the project.
    void addTracks(int32 count)
    {
        for (int32 number = 1; number <= count; ++number)
            nodes.push_back(addTrack(*project->root, number));
    }
    // Runs the easing to its end.
    void settle()
    {
        for (int32 tick = 0; tick < 200 && page->scroll().isAnimating(); ++tick) {
            FMessage message("Timer");
            message.setObject("Timer", &page->scroll().timer(), false);
            page->scroll().handleMessage(message);
        }
    }
    // A touch at point held for flushes display flushes, then released there (at once when
    // the page runs no touch loop).
    void hold(const Point& point, int32 flushes)
    {
        PointerPump pump(panel);
        std::vector<PointerPump::Sample> samples(size_t(flushes), PointerPump::Sample { point, 1 });
        samples.push_back({ point, 0 });
        pump.press(point, samples);
        panel.frame->pointerEvent(point, 0);
    }
    void drag(const Point& from, int32 step, int32 count)
    {
        PointerPump pump(panel);
        pump.press(from, PointerPump::moveThenRelease(from, Point(0, step), count));
    }
    static Point rowCentre(int32 row) { return Point(400, 122 + 58 * row + 28); }
    std::vector<bool> selection() const
    {
        std::vector<bool> states;
        for (TrackNode* node : nodes)
            states.push_back(node->selected);
        return states;
    }

    OPtr<ExtensionTest::MixerObject> mixer = adoptRef(new ExtensionTest::MixerObject("Track", "AudioChannel"));
    OPtr<ExtensionTest::Project> project = adoptRef(new ExtensionTest::Project);
    std::vector<TrackNode*> nodes;
};

// A digit opens the popup and is entered; digits build the number modulo 10000; "+" and "-"
// start at 1 and at the highest number and stop at either end; Backspace drops a digit.
TEST_F(TrackPage, KeysTypeAndStepTheNumber)
{
    addTracks(12);
    start();
    EXPECT_FALSE(named(UKeyCode::kEscapeKey)) << "Escape is not taken while closed";
    type(u"1");
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(page->count(), 12);
    EXPECT_EQ(page->number(), 1);
    type(u"2345");
    EXPECT_EQ(page->number(), 2345);
    named(UKeyCode::kBackspaceKey);
    EXPECT_EQ(page->number(), 234);
    struct Case {
        const char16* keys;
        int32 number;
    };
    for (const Case& test : { Case { u"+", 1 }, Case { u"+-", 1 }, Case { u"-", 12 }, Case { u"-+", 12 },
             Case { u"5+", 6 }, Case { u"5-", 4 } }) {
        named(UKeyCode::kDeleteKey);
        type(test.keys);
        EXPECT_EQ(page->number(), test.number) << std::string(test.keys, test.keys + std::char_traits<char16>::length(test.keys));
    }
    type(u"7");
    EXPECT_EQ(page->number(), 7) << "a digit after a step starts a new number";
    EXPECT_EQ(page->scroll().topRow(), 4);
    EXPECT_TRUE(std::none_of(nodes.begin(), nodes.end(), [](TrackNode* node) { return node->selected; }));
}

// Return, Backspace or "." as the first key opens the popup and does nothing else ("."
// still starts adding); the page's LEDs: "." off while open, dimmed when it closes.
TEST_F(TrackPage, TheFirstKeyOnlyOpens)
{
    addTracks(3);
    nodes[1]->selected = true;
    start();
    EXPECT_EQ(popup->ledState(3), NumKeyPopup::kLedDark);
    named(UKeyCode::kReturnKey);
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(page->number(), 2) << "the selected track's number";
    EXPECT_EQ(popup->ledState(3), NumKeyPopup::kLedOff);
    named(UKeyCode::kBackspaceKey);
    EXPECT_EQ(page->number(), 0) << "the second key acts";
    named(UKeyCode::kEscapeKey);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(popup->ledState(3), NumKeyPopup::kLedDark);

    type(u".");
    ASSERT_TRUE(popup->isOpen());
    EXPECT_TRUE(page->isAdding());
    EXPECT_EQ(selection(), (std::vector<bool> { false, true, false })) << "nothing selected by the first '.'";
}

// Return selects the track alone after opening both collapsed folders that hold it; folder
// tracks and the tracks inside other folders are deselected too.
TEST_F(TrackPage, ReturnSelectsTheTrackAloneInsideItsFolders)
{
    addTracks(2);
    TrackNode* outer = project->root->addFolder();
    TrackNode* inner = outer->addFolder();
    TrackNode* nested = addTrack(*inner, 3);
    TrackNode* other = project->root->addFolder();
    TrackNode* sibling = addTrack(*other, 4);
    for (TrackNode* node : { nodes[0], outer, sibling })
        node->selected = true;
    start();
    type(u"3");
    EXPECT_EQ(page->count(), 4) << "folders are not listed, their tracks are";
    named(UKeyCode::kReturnKey);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(nested->selected);
    EXPECT_TRUE(outer->expanded);
    EXPECT_TRUE(inner->expanded);
    EXPECT_FALSE(other->expanded);
    for (TrackNode* node : { nodes[0], outer, sibling })
        EXPECT_FALSE(node->selected);
    fade(NumKeyPopup::kCloseFadeMs);
    EXPECT_EQ(page->count(), 0) << "the end of the close empties the list";
}

// "." selects the number's track alone, then adds: the next "." on another number adds its
// track, and Return then selects without deselecting. A number without a track selects
// nothing and Return still closes.
TEST_F(TrackPage, PointAddsToTheSelection)
{
    addTracks(4);
    nodes[3]->selected = true;
    start();
    type(u"1.");
    EXPECT_EQ(selection(), (std::vector<bool> { true, false, false, false }));
    type(u"2.");
    EXPECT_EQ(selection(), (std::vector<bool> { true, true, false, false }));
    type(u"3");
    named(UKeyCode::kReturnKey);
    EXPECT_EQ(selection(), (std::vector<bool> { true, true, true, false }));
    EXPECT_FALSE(popup->isOpen());

    fade(NumKeyPopup::kCloseFadeMs);
    type(u"9");
    EXPECT_FALSE(page->isAdding()) << "opening ends adding";
    named(UKeyCode::kReturnKey);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(selection(), (std::vector<bool> { true, true, true, false }));
}

// The first track of a number is listed; tracks without a number are not; the list opens
// around the selected track.
TEST_F(TrackPage, TheListOpensAroundTheSelectedTrack)
{
    addTracks(12);
    TrackNode* twin = addTrack(*project->root, 4);
    TrackNode* unnumbered = addTrack(*project->root, 0);
    nodes[8]->selected = true;
    start();
    named(UKeyCode::kReturnKey);
    EXPECT_EQ(page->count(), 12);
    EXPECT_EQ(page->number(), 9);
    EXPECT_EQ(page->scroll().topRow(), 6);
    type(u"+");
    EXPECT_EQ(page->scroll().topRow(), 7) << "the next number scrolls into view";
    EXPECT_EQ(page->track(4)->hostTrack(), nodes[3]);
    for (int32 number = 1; number <= page->count(); ++number) {
        EXPECT_NE(page->track(number)->hostTrack(), twin);
        EXPECT_NE(page->track(number)->hostTrack(), unnumbered);
    }
}

// The up button takes no press at the top; the down button scrolls a row, eases there and
// repeats after 650 ms and then every 50 ms while held; at the last top row it takes the
// press and nothing scrolls.
TEST_F(TrackPage, TheScrollButtonsStepAndRepeat)
{
    addTracks(20);
    start();
    type(u"+");
    ASSERT_EQ(page->scroll().topRow(), 0);
    hold(Point(300, 430), 2);
    EXPECT_EQ(page->scroll().topRow(), 0);
    EXPECT_FALSE(page->scroll().isAnimating());

    hold(Point(500, 430), 2);
    EXPECT_EQ(page->scroll().topRow(), 1);
    EXPECT_TRUE(page->scroll().isAnimating());
    settle();
    EXPECT_DOUBLE_EQ(std::round(page->scroll().scrollPosition()), 1.0);
    hold(Point(500, 430), 70);
    EXPECT_EQ(page->scroll().topRow(), 4) << "one row, then one at 650 ms and at 700 ms";
    hold(Point(500, 430), 200);
    EXPECT_EQ(page->scroll().topRow(), 15);
    hold(Point(500, 430), 2);
    EXPECT_EQ(page->scroll().topRow(), 15);
    EXPECT_EQ(page->number(), 1) << "scrolling leaves the number";
}

// With Ctrl held a touch drags the list: up to 25 px it settles on the nearest row, a flick
// of 26 to 100 px moves five rows; without Ctrl a tap chooses the row's track and closes, and
// a release outside the rows keeps the number.
TEST_F(TrackPage, DragsFlingAndTapsChoose)
{
    addTracks(20);
    start();
    type(u"+");
    panel.modifiers->setValue(NumKeyPopupScroll::kDragModifier);
    drag(rowCentre(2), -8, 3);
    EXPECT_FALSE(page->scroll().isDragging());
    EXPECT_EQ(page->scroll().topRow(), 0) << "24 px rests on the nearest row";
    settle();
    drag(rowCentre(2), -10, 4);
    EXPECT_EQ(page->scroll().topRow(), 5) << "a flick of 40 px moves five rows";
    settle();
    drag(rowCentre(2), 30, 5);
    EXPECT_EQ(page->scroll().topRow(), 0) << "150 px down moves 37 rows, cut at the top";
    settle();

    panel.modifiers->setValue(0);
    PointerPump pump(panel);
    pump.press(rowCentre(1), { { Point(400, 470), 1 }, { Point(400, 470), 0 } });
    EXPECT_TRUE(popup->isOpen()) << "released outside the rows";
    EXPECT_EQ(page->number(), 1);
    hold(rowCentre(3), 1);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(nodes[3]->selected);
}

// A change of the watched project, another project activated or the project closed closes
// the popup and empties the list at once; the page listens to the projects only while open.
TEST_F(TrackPage, ProjectChangesClose)
{
    addTracks(3);
    start();
    const size_t listeners = panel.host.projects().notifications().size();
    type(u"1");
    EXPECT_EQ(panel.host.projects().notifications().size(), listeners + 1);
    project->changed();
    EXPECT_FALSE(popup->isOpen());
    fade(NumKeyPopup::kCloseFadeMs);
    EXPECT_EQ(panel.host.projects().notifications().size(), listeners);

    type(u"1");
    ASSERT_TRUE(popup->isOpen());
    page->projectActivated(project->face());
    EXPECT_TRUE(popup->isOpen()) << "the project watched";
    OPtr<ExtensionTest::Project> next = adoptRef(new ExtensionTest::Project);
    page->projectActivated(next->face());
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(page->count(), 0) << "the closing fade draws no track of a project gone";
    fade(NumKeyPopup::kCloseFadeMs);

    type(u"1");
    page->projectClosed(project->face());
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(page->count(), 0);
}

// The open page with a number, the rows of a scrolled list and both button states.
TEST_F(TrackPage, TheOpenPageMatchesItsPicture)
{
    addTracks(8);
    nodes[2]->selected = true;
    start();
    named(UKeyCode::kReturnKey);
    type(u"+");
    settle();
    fade(NumKeyPopup::kOpenFadeMs);
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "track-page", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
