#include "extension/panel/tests/KeypadPageTest.h"

#include "extension/panel/base/NumKeyPopup.h"
#include "extension/panel/popups/NumKeyPopupMarkerView.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/tests/support/Project.h"
#include "extension/tests/support/SettingsFile.h"

#include "extension/rfb/FramebufferBitmap.h"

#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/core/object/VariantValue.h"
#include "base/modules/host/IHostAttributes.h"
#include "base/modules/host/IHostMarkerSelection.h"
#include "base/modules/trackmixer/IEventContainer.h"
#include "base/modules/trackmixer/IMarkerEventInfo.h"
#include "base/modules/trackmixer/IProjectObject.h"
#include "base/modules/trackmixer/ITrackNode.h"
#include "base/objects/files/FNPath.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;
using namespace PanelTest;

namespace {

constexpr int32 kControlBit = 1;

// A marker or cycle marker of the test project's marker track.
class TestMarker final : public FObject,
                         public IProjectObject,
                         public IMarkerEvent,
                         public IMarkerEventInfo,
                         public IHostAttributes,
                         public ITrackColor {
    QM_REFCOUNT_METHODS(FObject)
public:
    TestMarker(bool cycle, int32 id, double start, double end, std::u16string name, std::string take)
        : cycle(cycle)
        , id(id)
        , start(start)
        , finish(end)
        , name(std::move(name))
        , take(std::move(take))
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IProjectObject>(iid, this, obj) || answerInterface<IMarkerEvent>(iid, this, obj)
            || answerInterface<IMarkerEventInfo>(iid, this, obj) || answerInterface<IHostAttributes>(iid, this, obj)
            || answerInterface<ITrackColor>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    bool isKind(const char8* kind) override { return std::string(kind) == (cycle ? "range" : "marker"); }
    bool isSelected() override { return false; }
    tresult select(IEventContainer*, bool) override { return kResultOk; }
    double getPosition(IEventContainer*) override { return start; }
    tresult setPosition(IEventContainer*, double, IHostEditService*) override { return kNotImplemented; }
    int32 getID() override { return id; }
    tresult setID(IEventContainer*, int32, IHostEditService*) override { return kNotImplemented; }
    const char16* getName() override { return name.c_str(); }
    double getEnd(IEventContainer*) override { return finish; }
    tresult setAttribute(const char8*, const VariantValue&) override { return kNotImplemented; }
    tresult getAttribute(const char8* attribute, VariantValue& value) override
    {
        if (take.empty() || std::string(attribute) != NumKeyPopupMarkerView::kTakeAttribute)
            return kResultFalse;
        value.type = VariantValue::kString8;
        value.string8 = take.c_str();
        return kResultOk;
    }
    uint32 getColor(IHostObjectList*) override { return colour; }

    bool cycle;
    int32 id;
    double start;
    double finish;
    std::u16string name;
    std::string take;
    uint32 colour = 0;
};

// The project's active marker track, which is its own event container, and the host's marker
// window over it, which records the places it was asked to select.
class MarkerTrack final : public FObject, public IEventContainer, public IHostMarkerSelection {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IEventContainer>(iid, this, obj) || answerInterface<IHostMarkerSelection>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    int32 countEvents() override { return int32(events.size()); }
    IProjectObject* getEvent(int32 index) override { return events.at(size_t(index)).get(); }
    int32 countMarkers(FUnknown*) override { return countEvents(); }
    FUnknown* getMarker(FUnknown*, int32 index) override { return static_cast<IProjectObject*>(getEvent(index)); }
    tresult selectMarker(FUnknown*, int32 index) override
    {
        selected.push_back(index);
        return kResultOk;
    }

    TestMarker& add(bool cycle, int32 id, double start, double end = 0, std::u16string name = u"",
        std::string take = "")
    {
        events.push_back(adoptRef(new TestMarker(cycle, id, start, end, std::move(name), std::move(take))));
        return *events.back();
    }

    std::vector<OPtr<TestMarker>> events;
    std::vector<int32> selected;
};

class MarkerProject final : public ExtensionTest::Project {
public:
    FUnknown* getActiveMarkerTrack() override { return static_cast<IEventContainer*>(track.get()); }
    FUnknown* getTrackHandle(FUnknown* marked) override
    {
        if (!marked)
            return nullptr;
        track->addRef();
        return static_cast<IEventContainer*>(track.get());
    }
    OPtr<MarkerTrack> track = adoptRef(new MarkerTrack);
};

class MarkerPageTest : public KeypadPageTest<NumKeyPopupMarkerView> {
protected:
    explicit MarkerPageTest(IUnitCommunication::HostProductKind product = IUnitCommunication::kLumbra)
        : KeypadPageTest(product)
    {
    }
    void SetUp() override
    {
        KeypadPageTest::SetUp();
        panel.host.timeConversion().timeFormat().setImmediate(true);
        panel.host.transport().time().setTime(3, 0);
        panel.host.offer<IHostMarkerSelection>(project->track.get());
        panel.host.projects().activate(project.get());
    }
    MarkerTrack& track() { return *project->track; }
    // Markers 1 to count at 10 s apart, named for their number.
    void addMarkers(int32 count)
    {
        for (int32 id = 1; id <= count; ++id)
            track().add(false, id, 10.0 * id);
    }
    // The open popup, reached by Delete, which only clears the number.
    void open()
    {
        named(UKeyCode::kDeleteKey);
        ASSERT_TRUE(popup->isOpen());
    }
    void ease()
    {
        for (int32 step = 0; step < 100 && page->scroll().isAnimating(); ++step) {
            FMessage tick("Timer");
            tick.setObject("Timer", &page->scroll().timer(), false);
            page->scroll().handleMessage(tick);
        }
    }
    double timeValue(const char8* name)
    {
        OPtr<IHostTimeValue> time = adoptRef(queryInterfaceOf<IHostTimeValue>(panel.host.transport().getValue(name)));
        return time ? time->getTime() : -1;
    }
    std::vector<std::string> commands()
    {
        std::vector<std::string> run;
        for (const auto& [category, name] : panel.host.calls().commandsPerformed)
            run.push_back(category + "/" + name);
        return run;
    }
    // Touches point for flushes of the pump (10 ms each), then lets go.
    void touch(Point point, int32 flushes)
    {
        std::vector<PointerPump::Sample> samples(size_t(flushes), { point, 1 });
        samples.push_back({ point, 0 });
        touch(point, std::move(samples));
    }
    void touch(Point point, std::vector<PointerPump::Sample> samples)
    {
        PointerPump pump(panel);
        pump.press(point, std::move(samples));
        panel.frame->pointerEvent(point, 0);
        FMessenger::instance()->dispatchMessages();
    }

    OPtr<MarkerProject> project = adoptRef(new MarkerProject);
};

class TesslyMarkerPage : public MarkerPageTest {
protected:
    TesslyMarkerPage()
        : MarkerPageTest(IUnitCommunication::kTessly)
    {
    }
};

// Digits build a number of at most four places; the key that opens the popup counts only as
// a digit (Backspace and Return do nothing on it); '+' ends the entry, so that the next digit
// starts a new number; Delete clears.
TEST_F(MarkerPageTest, TheNumberFollowsTheKeys)
{
    addMarkers(3);
    start();
    EXPECT_FALSE(named(UKeyCode::kEscapeKey)) << "Escape is not taken while closed";
    EXPECT_TRUE(named(UKeyCode::kBackspaceKey));
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(page->number(), 1) << "the popup's first marker number, kept";
    type(u"12345");
    EXPECT_EQ(page->number(), 2345);
    named(UKeyCode::kBackspaceKey);
    EXPECT_EQ(page->number(), 234);
    named(UKeyCode::kDeleteKey);
    EXPECT_EQ(page->number(), 0);
    type(u"2+");
    EXPECT_EQ(page->number(), 3);
    EXPECT_EQ(page->selectedIndex(), 2);
    type(u"1");
    EXPECT_EQ(page->number(), 1) << "after '+' a digit starts anew";
    popup->close(false);

    ASSERT_FALSE(popup->isOpen());
    named(UKeyCode::kReturnKey);
    EXPECT_TRUE(popup->isOpen()) << "Return that opens does not close";
    EXPECT_EQ(page->number(), 1) << "the number of the last close";
    popup->close(false);
    type(u"7");
    named(UKeyCode::kBackspaceKey);
    EXPECT_EQ(page->number(), 0);
}

// '+' and '-' without a selection take the first key beyond the number from the top or the
// bottom (number 0: the smallest and the largest); with one they step to its neighbour; a
// selection scrolls to two rows above it.
TEST_F(MarkerPageTest, PlusAndMinusStepThroughTheKeys)
{
    for (int32 id : { 9, 2, 40, 5, 7, 11, 13, 20 })
        track().add(false, id, id);
    track().add(false, 0, 1);
    track().add(false, 5, 2);
    start();
    open();
    EXPECT_EQ(page->listKeys(), (std::vector<int32> { 2, 5, 7, 9, 11, 13, 20, 40 })) << "no 0, no second 5";
    named(UKeyCode::kPadPlusKey);
    EXPECT_EQ(page->number(), 2);
    named(UKeyCode::kDeleteKey);
    type(u"-");
    EXPECT_EQ(page->number(), 40);
    EXPECT_EQ(page->scroll().topRow(), 3) << "the last five rows";
    type(u"-");
    EXPECT_EQ(page->number(), 20);
    type(u"6-");
    EXPECT_EQ(page->number(), 5) << "from the bottom, the first key below 6";
    type(u"10+");
    EXPECT_EQ(page->number(), 11);
    EXPECT_EQ(page->selectedIndex(), 4);
    EXPECT_EQ(page->scroll().topRow(), 2);
}

// Return locates to the selected marker, selects it in the host's marker window and closes;
// the number stays for the next opening. Return without a selection only closes.
TEST_F(MarkerPageTest, ReturnLocatesAndSelectsTheMarker)
{
    addMarkers(4);
    start();
    type(u"3");
    named(UKeyCode::kReturnKey);
    EXPECT_DOUBLE_EQ(timeValue("time"), 30);
    EXPECT_EQ(track().selected, (std::vector<int32> { 2 }));
    EXPECT_FALSE(popup->isOpen());
    popup->close(false);
    EXPECT_EQ(popup->lastMarkerNumber(), 3);

    type(u"9");
    named(UKeyCode::kReturnKey);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_DOUBLE_EQ(timeValue("time"), 30) << "no marker 9";
}

// '.' switches to the cycle markers and back, with the '.' LED; with
// "setCycleOnLocateMarker" on a cycle marker sets the cycle to itself, a plain marker an
// empty cycle at its position.
TEST_F(MarkerPageTest, CycleMarkersSetTheCycle)
{
    track().add(false, 1, 4);
    track().add(true, 1, 8, 24);
    track().add(true, 2, 30, 40);
    panel.host.transport().value("setCycleOnLocateMarker").setValue(1);
    start();
    EXPECT_EQ(popup->ledState(NumKeyPopup::kPointLed), NumKeyPopup::kLedDark);
    open();
    type(u".");
    EXPECT_TRUE(popup->cycleMarkers());
    EXPECT_EQ(popup->ledState(NumKeyPopup::kPointLed), NumKeyPopup::kLedLit);
    EXPECT_EQ(page->count(), 2);
    type(u"1");
    named(UKeyCode::kReturnKey);
    EXPECT_DOUBLE_EQ(timeValue("time"), 8);
    EXPECT_DOUBLE_EQ(timeValue("cycleLeftTime"), 8);
    EXPECT_DOUBLE_EQ(timeValue("cycleRightTime"), 24);
    popup->close(false);

    open();
    type(u".1");
    EXPECT_FALSE(popup->cycleMarkers());
    EXPECT_EQ(popup->ledState(NumKeyPopup::kPointLed), NumKeyPopup::kLedDark);
    named(UKeyCode::kReturnKey);
    EXPECT_DOUBLE_EQ(timeValue("cycleLeftTime"), 4);
    EXPECT_DOUBLE_EQ(timeValue("cycleRightTime"), 4);
}

// Left and Right run the host's marker commands, also while the popup is closed, and leave
// it as it is.
TEST_F(MarkerPageTest, LeftAndRightRunTheMarkerCommands)
{
    start();
    EXPECT_TRUE(named(UKeyCode::kLeftKey));
    EXPECT_TRUE(named(UKeyCode::kRightKey));
    EXPECT_FALSE(popup->isOpen());
    open();
    named(UKeyCode::kRightKey);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(commands(), (std::vector<std::string> { "Transport/Locate previous marker in marker window", "Transport/Locate next marker in marker window", "Transport/Locate next marker in marker window" }));
}

// On the first host the list follows the marker list mode: by take number (the first number
// in the take's text), chosen with the mode buttons, which post "NumericPad".
TEST_F(TesslyMarkerPage, TheModeButtonsListByTakeNumber)
{
    track().add(false, 1, 10, 0, u"Verse", "Take 12b");
    track().add(false, 2, 20, 0, u"Chorus", "3");
    track().add(false, 3, 30, 0, u"Bridge");
    start();
    open();
    EXPECT_EQ(page->listMode(), NumKeyPopupMarkerView::kById);
    UPoint takeButton(560, 100);
    EXPECT_TRUE(popup->onMouseDown(takeButton));
    FMessenger::instance()->dispatchMessages();
    EXPECT_TRUE(popup->isOpen()) << "a new list mode relists, it does not close";
    EXPECT_EQ(page->listMode(), NumKeyPopupMarkerView::kByTake);
    EXPECT_EQ(page->listKeys(), (std::vector<int32> { 3, 12 }));
    type(u"12");
    named(UKeyCode::kReturnKey);
    EXPECT_DOUBLE_EQ(timeValue("time"), 10);

    setNumericPadMode(&panel.host, 1);
    open();
    setNumericPadMode(&panel.host, 0);
    FMessenger::instance()->dispatchMessages();
    EXPECT_FALSE(popup->isOpen()) << "a new input mode closes";
}

// On another host the buttons are not there: the list stays by ID.
TEST_F(MarkerPageTest, WithoutTheFirstHostTheListIsByID)
{
    setNumericPadListMode(&panel.host, 1);
    track().add(false, 4, 10, 0, u"Verse", "7");
    start();
    open();
    UPoint takeButton(560, 100);
    popup->onMouseDown(takeButton);
    FMessenger::instance()->dispatchMessages();
    EXPECT_EQ(page->listMode(), NumKeyPopupMarkerView::kById);
    EXPECT_EQ(page->listKeys(), (std::vector<int32> { 4 }));
}

// The up button works only while rows are hidden above; the down button is taken at the
// last top row too, where it scrolls nothing. Held, a button repeats after 650 ms, then
// every 50 ms.
TEST_F(MarkerPageTest, TheScrollButtonsRepeatWhileHeld)
{
    addMarkers(20);
    start();
    open();
    const Point down(494, 433);
    const Point up(308, 433);
    touch(up, 2);
    EXPECT_EQ(page->scroll().topRow(), 0);
    touch(down, 63);
    EXPECT_EQ(page->scroll().topRow(), 1) << "released at 640 ms: no repeat yet";
    touch(down, 72);
    EXPECT_EQ(page->scroll().topRow(), 4) << "one step, then at 650 and 700 ms";
    ease();
    EXPECT_FALSE(page->scroll().isAnimating());
    EXPECT_NEAR(page->scroll().scrollPosition(), 4, 0.01) << "eased to the row";
    touch(down, 200);
    EXPECT_EQ(page->scroll().topRow(), 15);
    touch(down, 1);
    EXPECT_EQ(page->scroll().topRow(), 15) << "nothing below the last rows";
    touch(up, 1);
    EXPECT_EQ(page->scroll().topRow(), 14);
}

// With Control held a touch drags the list: a fling of 26 to 100 px in the last 300 ms moves
// five rows on from where the drag began; a slow end lands on the nearest row.
TEST_F(MarkerPageTest, ADragFlingsByFiveRowsOrRestsOnTheNearest)
{
    addMarkers(20);
    start();
    open();
    panel.modifiers->setValue(kControlBit);
    const struct {
        int32 step;
        int32 moves;
        int32 top;
    } drags[] = {
        { -5, 10, 5 }, // 50 px up in 100 ms
        { 0, 0, 5 }, // no travel
        { -2, 45, 10 }, // 90 px in 450 ms, 60 px of it in the last 300 ms
    };
    for (const auto& test : drags) {
        SCOPED_TRACE(test.step * test.moves);
        touch(Point(400, 300), PointerPump::moveThenRelease(Point(400, 300), Point(0, test.step), test.moves));
        EXPECT_FALSE(page->scroll().isDragging());
        EXPECT_EQ(page->scroll().topRow(), test.top);
        ease();
    }
    // 87 px up (1.5 rows), then still for 310 ms: it rests on the nearest row, rounded up.
    std::vector<PointerPump::Sample> samples;
    for (int32 i = 1; i <= 87; ++i)
        samples.push_back({ Point(400, 300 - i), 1 });
    samples.insert(samples.end(), 31, { Point(400, 213), 1 });
    samples.push_back({ Point(400, 213), 0 });
    touch(Point(400, 300), samples);
    EXPECT_EQ(page->scroll().topRow(), 12);
}

// A touch selects the row under it and, released there, locates and closes; released off
// the rows it gives back the selection and the number it had.
TEST_F(MarkerPageTest, ATouchOnARowLocatesThere)
{
    addMarkers(3);
    start();
    open();
    type(u"1");
    const Point second(400, 122 + 58 + 20);
    touch(second, { { second, 1 }, { Point(400, 400), 1 }, { Point(400, 400), 0 } });
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(page->selectedIndex(), 0);
    EXPECT_EQ(page->number(), 1);
    touch(second, 1);
    EXPECT_DOUBLE_EQ(timeValue("time"), 20);
    EXPECT_EQ(track().selected, (std::vector<int32> { 1 }));
    EXPECT_FALSE(popup->isOpen());
}

// Another project, or the time format changed, closes the popup and empties the lists.
TEST_F(MarkerPageTest, AProjectOrTimeFormatChangeCloses)
{
    addMarkers(3);
    start();
    open();
    const auto listening = [this] {
        const auto& told = panel.host.projects().notifications();
        return std::count(told.begin(), told.end(), static_cast<IProjectNotification*>(page));
    };
    EXPECT_EQ(listening(), 1);
    OPtr<ExtensionTest::Project> other = adoptRef(new ExtensionTest::Project);
    page->projectActivated(other->face());
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(page->listKeys(), std::vector<int32> {});
    popup->close(false);
    EXPECT_EQ(listening(), 0);

    open();
    EXPECT_EQ(page->count(), 3);
    page->projectActivated(project->face());
    EXPECT_TRUE(popup->isOpen()) << "the watched project again";
    panel.host.timeConversion().timeFormat().setValueNotify(panel.model->timeFormat() == 1 ? 0 : 1, true);
    EXPECT_FALSE(popup->isOpen());
}

// The page with its list, a selected row and the scroll bar, against the golden picture.
TEST_F(MarkerPageTest, ThePageMatchesItsPicture)
{
    addMarkers(7);
    track().events[1]->colour = 0x3366CC;
    track().events[2]->name = u"Chorus";
    start();
    open();
    type(u"2");
    fade(NumKeyPopup::kOpenFadeMs);
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "marker-page", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
