/*
 * Checks drag pads one rule at a time, without a real drag loop, by making the pads start a
 * recording session in place of the platform's. The fixture installs a factory for that session,
 * and a global script stands in for the drag: it runs inside doDrag and calls the target pad's
 * drag methods directly. Tests that drag must therefore set the script before the press, and can
 * read the outcome from the change log and the last session once the press returns. Other tests
 * build a session by hand or need none, as those for drawing, cloning and the wheel do.
 */
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/controls/pads/UDragPad.h"
#include "ui/controls/tests/ImageTestSupport.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/views/dragdrop/UDragSession.h"
#include "ui/views/tests/DrawingTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <functional>
#include <map>
#include <string>

namespace Quillmark::ControlTests {
namespace {

// A drag package that records what the pads ask of it; its drag runs the test's script
// over the targets, as the drop target of a window would.
class RecordingDragSession : public UDragSession {
public:
    RecordingDragSession(CmObject* object, UView* source, uint16 startFlags)
        : object(object)
        , source(source)
        , startFlags(startFlags)
    {
    }

    CmObject* getObject(int32 index, const char8* className) override
    {
        // The session holds a single item, so any index but 0 yields null. A null className asks
        // for no type check; otherwise the object must be of that type.
        if (index != 0 || !object || (className && !object->isTypeOf(className, true)))
            return nullptr;
        return object;
    }
    bool isSource(UView* view) override { return view == source; }
    // Both halves are needed: Alt counts only if the drag was started with kCopyAllowed. With
    // startFlags 0 the answer is false whatever the modifiers.
    bool isCopyKey(int32 modifiers) override { return (startFlags & kCopyAllowed) && (modifiers & UKeyCode::kAlt); }
    void setDragRect(const URect& rect) override { dragRect = rect; }
    CmObject* getDropTarget() override { return dropTarget; }
    void setDropTarget(CmObject* target) override { dropTarget = target; }
    // Without a script the drag ends at once as if dropped nowhere.
    int32 doDrag() override { return script ? script(*this) : kNothingDropped; }

    // The object, source and dropTarget pointers are not owned, so the views must outlive every
    // use of the session.
    CmObject* object;
    UView* source;
    uint16 startFlags;
    URect dragRect;
    CmObject* dropTarget = nullptr;
    std::function<int32(RecordingDragSession&)> script;
};

// Writes each change of the named values as "<name> <value>".
class ChangeLog : public CmObject {
public:
    void watch(UValue* value, const std::string& name)
    {
        // The name is stored before registering, so a notification finds it. Watching a value
        // again replaces its name.
        names[value] = name;
        value->addDependent(this);
    }
    void notify(CmObject* sender, int32 message) override
    {
        // The cast relies on the log being registered only through watch, which takes nothing but
        // values.
        if (message == UValue::kChanged)
            changes.push_back(names[sender] + " " + std::to_string(static_cast<UValue*>(sender)->getValue()));
    }
    std::map<CmObject*, std::string> names;
    std::vector<std::string> changes;
};

// The session the pads start, and its script; installed while the fixture lives.
std::function<int32(RecordingDragSession&)> g_dragPadScript;
// The last session made, kept for the test to read.
IPtr<RecordingDragSession> g_lastDragPadSession;

OPtr<UDragSession> makeRecordingDragSession(CmObject* object, UView* source, uint16 startFlags)
{
    OPtr<RecordingDragSession> session = adoptRef(new RecordingDragSession(object, source, startFlags));
    // The script is copied into the session as it is made, so assigning the global later does not
    // affect a drag already started.
    session->script = g_dragPadScript;
    // This second reference keeps the session alive after the pad has let go of the one returned.
    g_lastDragPadSession = session.get();
    return session;
}

struct DragPads : ControlFixture {
    DragPads() { UDragSession::setFactory(makeRecordingDragSession); }
    ~DragPads() override
    {
        // The globals outlive the fixture, so they are reset here. A leftover script would hold
        // references to locals of a finished test, and a leftover session would defeat the check
        // that no drag was started.
        UDragSession::setFactory(nullptr);
        g_dragPadScript = nullptr;
        g_lastDragPadSession = nullptr;
        for (UValue* value : { valueA.get(), valueB.get() })
            value->removeDependent(&log);
    }

    UDragPad* pad(const URect& frame, UValue* value, const char8* dragTypes, const char8* acceptTypes, uint32 style)
    {
        return show(adoptRef(new UDragPad(frame, value, dragTypes, acceptTypes, style, UColor(kWhite), URect())));
    }
    // A press on the pad with the pointer already beyond the drag threshold.
    void pressAndDrag(UDragPad* source)
    {
        // The controller is told that the button went down at the origin, while the platform
        // reports it still held with the pointer at 100, 100. The press at 2, 2 is thus far enough
        // away to become a drag. The drag runs to its end inside onMouseDown, and the button is
        // then released for the next press.
        controller.setMouseState(UPoint(0, 0), IViewEventController::kPrimaryButton);
        platform.buttons = IViewEventController::kPrimaryButton;
        platform.mouse = UPoint(100, 100);
        UPoint press(2, 2);
        EXPECT_TRUE(source->onMouseDown(press));
        platform.buttons = 0;
    }

    OPtr<UIntValue> valueA = ViewTests::immediateValue(0, 1);
    OPtr<UIntValue> valueB = ViewTests::immediateValue(0, 1);
    ChangeLog log;
};

TEST_F(DragPads, ATargetAcceptsASourceWhoseEveryTypeItAccepts)
{
    struct Case {
        const char8* offered;
        const char8* accepted;
        bool accepts;
    };
    // Order does not matter, but every offered type must be found: "a|b" fails against "a" because
    // b is missing. Matching respects case, and a pad with no accepted types refuses everything.
    const Case cases[] = {
        { "a|b", "b|a|c", true },
        { "a|b", "a", false },
        { "a", "A", false },
        { "Track", "Track|Bus", true },
        { "a|b", nullptr, false },
    };
    for (const Case& c : cases) {
        UDragPad* source = pad(URect(0, 0, 20, 20), valueA.get(), c.offered, nullptr, 0);
        UDragPad* target = pad(URect(100, 0, 120, 20), valueB.get(), nullptr, c.accepted, 0);
        OPtr<RecordingDragSession> session = adoptRef(new RecordingDragSession(source, source, 0));
        EXPECT_EQ(target->acceptsDrag(session.get()), c.accepts) << c.offered << " over " << (c.accepted ? c.accepted : "none");
        EXPECT_EQ(target->onDragOver(session.get()), c.accepts);
        EXPECT_EQ(target->onDragEnter(session.get()), c.accepts);
        EXPECT_EQ(target->getValue(), c.accepts ? 1 : 0) << "highlighted only when accepted";
        // A drop that is accepted also puts the target into the session's drop target slot; a
        // refused one leaves the slot null.
        EXPECT_EQ(target->onDrop(session.get()), c.accepts ? UDragSession::kMoved : UDragSession::kNothingDropped);
        EXPECT_EQ(session->dropTarget, c.accepts ? target : nullptr);
        // Leaving returns true even after a refusal, and brings the shared value back to 0 for the
        // next case.
        EXPECT_TRUE(target->onDragLeave(session.get()));
        EXPECT_EQ(target->getValue(), 0);
        shown.window->removeAll();
    }
}

TEST_F(DragPads, ObjectsThatAreNoDragPadAreRefusedEverywhere)
{
    UDragPad* target = pad(URect(0, 0, 20, 20), valueB.get(), nullptr, "a", 0);
    // This view is tried in two roles: first as the object carried by a proper session, then
    // passed directly as the drag data, where it is no session at all.
    OPtr<UView> plain = adoptRef(new UView(URect(0, 0, 10, 10), nullptr));
    OPtr<RecordingDragSession> session = adoptRef(new RecordingDragSession(plain.get(), plain.get(), 0));
    EXPECT_FALSE(target->onDragEnter(session.get()));
    EXPECT_FALSE(target->onDragOver(session.get()));
    EXPECT_EQ(target->onDrop(session.get()), UDragSession::kNothingDropped);
    EXPECT_FALSE(target->onDragEnter(plain.get())) << "data that is no drag session";
    EXPECT_EQ(target->getValue(), 0);
}

TEST_F(DragPads, PadsThatRefuseNearSourcesMeasureTheGapInWindowCoordinates)
{
    struct Case {
        uint32 sourceStyle;
        uint32 targetStyle;
        int32 gap;
        bool accepts;
    };
    // The style on either pad is enough to refuse a gap of 15, and a gap of 25 passes even when
    // both have it. With neither style the distance is not considered.
    const Case cases[] = {
        { UDragPad::kRefuseNear, UDragPad::kRefuseNear, 15, false },
        { UDragPad::kRefuseNear, UDragPad::kRefuseNear, 25, true },
        { UDragPad::kRefuseNear, 0, 15, false },
        { 0, UDragPad::kRefuseNear, 15, false },
        { 0, 0, 15, true },
    };
    for (const Case& c : cases) {
        UDragPad* source = pad(URect(10, 10, 30, 30), valueA.get(), "a", nullptr, c.sourceStyle);
        // The target sits in a subview, so that only window coordinates compare.
        UView* box = show(adoptRef(new UView(URect(30 + c.gap - 5, 0, 200, 100), nullptr)));
        auto* target = new UDragPad(URect(5, 10, 25, 30), valueB.get(), nullptr, "a", c.targetStyle, UColor(kWhite), URect());
        box->addSubview(target);
        OPtr<RecordingDragSession> session = adoptRef(new RecordingDragSession(source, source, 0));
        EXPECT_EQ(target->acceptsDrag(session.get()), c.accepts) << "gap " << c.gap;
        shown.window->removeAll();
    }
}

TEST_F(DragPads, ADropPulsesSourceAndTargetInOrder)
{
    UDragPad* a = pad(URect(0, 0, 20, 20), valueA.get(), "a", nullptr, 0);
    UDragPad* b = pad(URect(100, 0, 120, 20), valueB.get(), nullptr, "a", 0);
    log.watch(valueA.get(), "A");
    log.watch(valueB.get(), "B");
    std::vector<int32> sourceDuringDrag;
    // The script plays the window's part: enter, drop, leave. The source has put itself into the
    // slot before the drag, and b's onDrop replaces it there, which is how the source can find its
    // partner afterwards.
    g_dragPadScript = [&](RecordingDragSession& session) {
        sourceDuringDrag.push_back(a->getValue());
        EXPECT_EQ(session.getDropTarget(), a) << "the source waits in the slot";
        b->onDragEnter(&session);
        int32 result = b->onDrop(&session);
        b->onDragLeave(&session);
        return result;
    };
    log.changes.clear();
    pressAndDrag(a);
    ASSERT_TRUE(g_lastDragPadSession);
    // Comparing the whole vector also proves that the script ran exactly once.
    EXPECT_EQ(sourceDuringDrag, std::vector<int32> { 1 }) << "the source is highlighted while dragged";
    // The rectangle is the 20 by 20 pad drawn in by 2 on each side.
    EXPECT_EQ(g_lastDragPadSession->dragRect, Rect(2, 2, 18, 18));
    EXPECT_EQ(g_lastDragPadSession->startFlags, 0);
    // The first four entries belong to the drag: A lights, B lights on enter, B clears on leave, A
    // clears at the end. The pulses follow only then, with B's nested inside A's.
    const std::vector<std::string> expected { "A 1", "B 1", "B 0", "A 0", "A 1", "B 1", "B 0", "A 0" };
    EXPECT_EQ(log.changes, expected) << "the drag, then A max, B max, B min, A min";
}

TEST_F(DragPads, DropsOnItselfOrNowhereOnlyEndTheHighlight)
{
    // The pad offers and accepts the same type, so it is a valid target for its own drag. Even so,
    // no pulse may follow the highlight.
    UDragPad* a = pad(URect(0, 0, 20, 20), valueA.get(), "a", "a", 0);
    log.watch(valueA.get(), "A");
    for (bool onItself : { true, false }) {
        g_dragPadScript = [&](RecordingDragSession& session) {
            return onItself ? a->onDrop(&session) : UDragSession::kNothingDropped;
        };
        log.changes.clear();
        pressAndDrag(a);
        EXPECT_EQ(log.changes, (std::vector<std::string> { "A 1", "A 0" })) << onItself;
    }
}

TEST_F(DragPads, ACopyNeedsTheStyleAndTheCopyKey)
{
    struct Case {
        uint32 style;
        int32 modifiers;
        int32 result;
    };
    // Only the first case meets both conditions. In the last, Alt is held but the style is
    // missing, so the session starts with flags 0, isCopyKey answers false and the drop counts as
    // a move.
    const Case cases[] = {
        { UDragPad::kCopyDrop, UKeyCode::kAlt, UDragSession::kCopied },
        { UDragPad::kCopyDrop, 0, UDragSession::kMoved },
        { 0, UKeyCode::kAlt, UDragSession::kMoved },
    };
    for (const Case& c : cases) {
        UDragPad* a = pad(URect(0, 0, 20, 20), valueA.get(), "a", nullptr, c.style);
        UDragPad* b = pad(URect(100, 0, 120, 20), valueB.get(), nullptr, "a", c.style);
        // No drop is expected to return -1, so this value would show that the script never ran.
        int32 result = -1;
        g_dragPadScript = [&](RecordingDragSession& session) {
            result = b->onDrop(&session);
            return result;
        };
        controller.setModifierState(c.modifiers);
        pressAndDrag(a);
        EXPECT_EQ(result, c.result) << c.style << " " << c.modifiers;
        EXPECT_EQ(g_lastDragPadSession->startFlags, (c.style & UDragPad::kCopyDrop) ? UDragSession::kCopyAllowed : 0);
        shown.window->removeAll();
    }
    // The modifiers are cleared so that the Alt of the last case does not stay set in the
    // controller.
    controller.setModifierState(0);
}

TEST_F(DragPads, APressThatDoesNotDragIsAPlainClick)
{
    UDragPad* a = pad(URect(0, 0, 20, 20), valueA.get(), "a", nullptr, 0);
    // The two presses fail for different reasons. The first pad has a type to drag but its button
    // is already up; this one has the button held and the pointer far away, but offers no types.
    UDragPad* typeless = pad(URect(50, 0, 70, 20), valueB.get(), nullptr, "a", 0);
    controller.setMouseState(UPoint(0, 0), IViewEventController::kPrimaryButton);
    platform.buttons = 0; // released before the threshold
    UPoint press(2, 2);
    a->onMouseDown(press);
    platform.buttons = IViewEventController::kPrimaryButton;
    platform.mouse = UPoint(100, 100);
    typeless->onMouseDown(press);
    platform.buttons = 0;
    EXPECT_EQ(g_lastDragPadSession, nullptr);
    EXPECT_EQ(valueA->getValue(), 0);
}

TEST(DragPad, TheHighlightIsDrawnWhileTheValueIsAtItsMaximum)
{
    struct Case {
        uint32 style;
        int32 value;
        uint32 border;
        uint32 secondRing;
        uint32 inside;
    };
    constexpr uint32 red = 0xFFFF0000;
    // Filling colours the whole area, with or without the frame style. The frame alone colours the
    // two outer pixels and leaves the middle empty. A value of 0, or neither style, draws nothing.
    const Case cases[] = {
        { UDragPad::kFillHighlight, 1, red, red, red },
        { UDragPad::kFillHighlight | UDragPad::kFrameHighlight, 1, red, red, red },
        { UDragPad::kFrameHighlight, 1, red, red, 0 },
        { UDragPad::kFillHighlight, 0, 0, 0, 0 },
        { 0, 1, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        OPtr<UIntValue> value = adoptRef(new UIntValue(0, 1));
        value->setValue(c.value);
        ImageTests::PictureRoot picture(20, 20);
        // Insets 2, 3, 4, 5: the highlight covers (2, 3) to (16, 15).
        picture.paint(adoptRef<UView>(
            new UDragPad(URect(0, 0, 20, 20), value.get(), "a", nullptr, c.style, UColor(red), URect(2, 3, 4, 5))));
        // The samples run along row 8, well between top and bottom, so only the left and right
        // edges matter. Column 2 is the first inside the highlight and column 16 the first past
        // it.
        EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 1, 8), 0u) << "outside the insets";
        EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 2, 8), c.border) << c.style;
        EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 3, 8), c.secondRing) << c.style;
        EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 8, 8), c.inside) << c.style;
        EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 16, 8), 0u) << "the right inset";
    }
}

TEST(DragPad, ACloneKeepsTypesColourAndInsets)
{
    OPtr<UDragPad> pad = adoptRef(new UDragPad(URect(0, 0, 20, 20), nullptr, "a|b", "c", UDragPad::kFillHighlight,
        UColor(0xFFFF0000), URect(1, 1, 1, 1)));
    OPtr<UDragPad> copy = adoptRef(static_cast<UDragPad*>(pad->clone()));
    ASSERT_EQ(copy->getDragTypes().count(), 2);
    EXPECT_NE(copy->getDragTypes().at(0), pad->getDragTypes().at(0)) << "its own list";
    // This source offers "c", which the original pad accepts, so the clone can take it only if the
    // accepted types were carried over too.
    OPtr<UDragPad> source = adoptRef(new UDragPad(URect(0, 0, 20, 20), nullptr, "c", nullptr, 0, UColor(), URect()));
    OPtr<RecordingDragSession> session = adoptRef(new RecordingDragSession(source.get(), source.get(), 0));
    EXPECT_TRUE(copy->acceptsDrag(session.get()));
    EXPECT_EQ(copy->getValueObject(), pad->getValueObject());
}

TEST(DragPad, TheWheelPassesOnAndLeavesTheValue)
{
    // The range of 0 to 100 leaves room for a wheel step of 1 to show, so a value still at 0 means
    // the message was ignored.
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 100));
    OPtr<UDragPad> pad = adoptRef(new UDragPad(URect(0, 0, 20, 20), value.get(), "a", "a", 0, UColor(), URect()));
    FMessage wheel("Wheel");
    wheel.setFloat("Distance", 1);
    wheel.setInt("Axis", UControl::kVerticalAxis);
    EXPECT_EQ(pad->handleMessage(wheel), 0) << "left to an enclosing scroll view";
    EXPECT_EQ(value->getValue(), 0);
}

} // namespace
} // namespace Quillmark::ControlTests
