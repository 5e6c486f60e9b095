#include "ui/views/tests/DragTestSupport.h"

#include "base/objects/text/CmString.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/interfaces/IBitmapAccessor.h"
#include "ui/views/dragdrop/ole/OleDropSource.h"
#include "ui/views/dragdrop/ole/OleTypes.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/tests/ForeignDataObject.h"
#include "ui/views/window/WindowMessageProcedure.h"

#include <gtest/gtest.h>

namespace Quillmark::ViewTests {
namespace {

constexpr uint16 kPrimary = IViewEventController::kPrimaryButton;

// One mouse event as a window reports it; release lets the primary button go.
struct Input {
    UWindow* window;
    Point point;
    bool release = false;
    uint32 modifiers = 0;
};

// Window A at 0, 0 with the source S and the target T, window B at 400, 0 with the target
// U, all views 100 x 100; the drag starts in the middle of S at 50, 50. The events of
// script reach the windows one per pass of the drag loop.
struct DragFixture {
    DragFixture()
        : a(openDropWindow(URect(0, 0, 300, 200)))
        , b(openDropWindow(URect(400, 0, 700, 200)))
        , source(new DragTargetView("S", URect(0, 0, 100, 100), log))
        , target(new DragTargetView("T", URect(150, 0, 250, 100), log))
        , other(new DragTargetView("U", URect(0, 0, 100, 100), log))
    {
        UpdateHandler::instance();
        a->addSubview(source);
        a->addSubview(target);
        b->addSubview(other);
        controller.mousePosition = UPoint(50, 50);
        controller.mouseState = kPrimary;
        controller.onPendingEvent = [this] { feed(); };
    }

    void feed()
    {
        if (next == script.size())
            return;
        const Input& input = script[next++];
        UPoint local(input.point);
        input.window->screenToClient(local);
        if (input.release)
            WindowMessageProcedure::buttonReleased(input.window, local, kPrimary, input.modifiers);
        else
            WindowMessageProcedure::mouseMoved(input.window, local, kPrimary, input.modifiers);
    }

    int32 drag(uint16 startFlags = UDragPack::kStartCopyAllowed)
    {
        OPtr<UDragPack> pack = adoptRef(new UDragPack(source, source, startFlags));
        return pack->doDrag();
    }

    TestEventController controller;
    DragLog log;
    OPtr<TestWindow> a;
    OPtr<TestWindow> b;
    DragTargetView* source;
    DragTargetView* target;
    DragTargetView* other;
    std::vector<Input> script;
    size_t next = 0;
};

TEST(DragDrop, ADragBetweenTwoWindowsEntersLeavesAndDropsAsTheModifiersSay)
{
    struct Case {
        uint32 modifiers;
        int32 result;
    };
    for (Case c : { Case { 0, UDragSession::kMoved }, Case { UKeyCode::kAlt, UDragSession::kCopied } }) {
        DragFixture fixture;
        fixture.script = { { fixture.a, { 60, 50 } }, { fixture.b, { 450, 50 } }, { fixture.b, { 460, 50 }, false },
            { fixture.b, { 460, 50 }, true, c.modifiers } };
        EXPECT_EQ(fixture.drag(), c.result) << c.modifiers;
        EXPECT_EQ(fixture.log,
            (DragLog { "S enter", "S over", "S over", "S leave", "U enter", "U over", "U over", "U over", "U drop",
                "U leave" }))
            << c.modifiers;
        EXPECT_EQ(UDragPack::getCurrent(), nullptr) << "the source's package went with doDrag";
    }
}

TEST(DragDrop, EscapeCancelsAndTheTargetIsLeft)
{
    DragFixture fixture;
    fixture.script = { { fixture.a, { 200, 50 } }, { fixture.a, { 210, 50 } } };
    fixture.controller.onPendingEvent = [&] {
        fixture.feed();
        fixture.controller.escapeDown = fixture.next == fixture.script.size();
    };
    EXPECT_EQ(fixture.drag(), UDragSession::kNothingDropped);
    EXPECT_EQ(fixture.log.back(), "T leave");
}

TEST(DragDrop, AnExceptionInTheViewsDropEndsTheDropWithoutEffect)
{
    DragFixture fixture;
    fixture.other->throwsOnDrop = true;
    fixture.script = { { fixture.b, { 450, 50 } }, { fixture.b, { 450, 50 }, true } };
    OPtr<UDragPack> pack = adoptRef(new UDragPack(fixture.source, fixture.source, 0));
    EXPECT_EQ(pack->doDrag(), UDragSession::kNothingDropped);
    EXPECT_EQ(fixture.log.back(), "U leave") << "the session ended all the same";
    EXPECT_EQ(pack->getWindow(), nullptr);
    EXPECT_EQ(refCount(pack), 1U);
}

TEST(DragDrop, AnOverlayOverTheWindowKeepsTheTarget)
{
    DragFixture fixture;
    OPtr<TestWindow> overlay = adoptRef(new TestWindow(UWindow::kOverlay, URect(440, 40, 540, 140)));
    OPtr<IPlatformWindow> layer = createPlatformWindow(overlay, fixture.b->getPlatformWindow());
    layer->setFrame(Point(440, 40), Point(100, 100));
    layer->show(true);
    overlay->setPlatformWindow(layer.take());
    fixture.script = { { fixture.b, { 420, 30 } }, { fixture.b, { 450, 50 } }, { fixture.b, { 460, 60 }, true } };
    EXPECT_EQ(fixture.drag(), UDragSession::kMoved);
    EXPECT_EQ(fixture.log,
        (DragLog { "S enter", "S over", "S leave", "U enter", "U over", "U over", "U over", "U drop", "U leave" }))
        << "U was not left while the pointer was over the overlay";
    overlay->closeNow();
}

// Records where the drag image windows open and move.
std::vector<Point> g_imagePlaces;

struct RecordingImageWindow : OleDropTarget::IImageWindow {
    void moveTo(const Point& topLeft) override { g_imagePlaces.push_back(topLeft); }
};

std::unique_ptr<OleDropTarget::IImageWindow> openRecordingImageWindow(UBitmap*, const Point& topLeft)
{
    g_imagePlaces.push_back(topLeft);
    return std::make_unique<RecordingImageWindow>();
}

std::vector<uint8> pixelsOf(UBitmap& bitmap)
{
    OPtr<Graphics::IBitmapAccessor> access = adoptRef(bitmap.getImage()->lock(0));
    std::vector<uint8> pixels;
    for (int32 y = 0; y < bitmap.getHeight(); ++y)
        pixels.insert(pixels.end(), access->getRow(y), access->getRow(y) + 4 * bitmap.getWidth());
    return pixels;
}

TEST(DragDrop, TheDragImageKeepsAtLeastTwentyPixelsRightOfThePointerAndTheSourcePixels)
{
    DragFixture fixture;
    OleDropTarget::setImageWindowOpener(openRecordingImageWindow);
    g_imagePlaces.clear();
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(8, 8), 0));
    {
        OPtr<Graphics::IBitmapAccessor> access = adoptRef(bitmap->getImage()->lock(Graphics::kLockWrite));
        for (int32 y = 0; y < 8; ++y)
            for (int32 x = 0; x < 8; ++x)
                std::fill_n(access->getRow(y) + 4 * x, 4, uint8(200));
    }
    std::vector<uint8> before = pixelsOf(*bitmap);
    fixture.script = { { fixture.b, { 450, 50 } }, { fixture.b, { 450, 50 }, true } };
    OPtr<UDragPack> pack = adoptRef(new UDragPack(fixture.source, fixture.source, 0));
    UPoint offset(5, 3);
    EXPECT_EQ(pack->doDrag(bitmap, &offset), UDragSession::kMoved);
    OleDropTarget::setImageWindowOpener(nullptr);
    EXPECT_EQ(g_imagePlaces, (std::vector<Point> { { 70, 53 }, { 70, 53 }, { 470, 53 }, { 470, 53 }, { 470, 53 } }))
        << "opened over A at the start, again over B, and moved with every move over each";
    EXPECT_EQ(pixelsOf(*bitmap), before);
}

TEST(DragDrop, ADragFromAnotherModuleIsAForeignCopyReadThroughItsFormats)
{
    DragFixture fixture;
    OPtr<Quillmark::Test::ForeignDataObject> foreign = adoptRef(new Quillmark::Test::ForeignDataObject);
    foreign->blocks[Ole::kFormatText] = { 'h', 'i', 0 };
    IDropTarget* target = dropTargetOf(fixture.b);
    ASSERT_NE(target, nullptr);
    uint32 effect = Ole::kDropEffectMove | Ole::kDropEffectCopy;
    EXPECT_EQ(target->dragEnter(foreign, Ole::kKeyLeftButton, Point(450, 50), &effect), kResultOk);
    EXPECT_EQ(effect, Ole::kDropEffectCopy);
    UDragPack* pack = UDragPack::getCurrent();
    ASSERT_NE(pack, nullptr);
    EXPECT_TRUE(pack->isExternal());
    String text;
    ASSERT_NE(pack->getData(), nullptr);
    EXPECT_TRUE(pack->getData()->getText(text));
    EXPECT_TRUE(text == ConstString("hi"));
    effect = Ole::kDropEffectMove | Ole::kDropEffectCopy;
    EXPECT_EQ(target->drop(foreign, Ole::kKeyAlt, Point(450, 50), &effect), kResultOk);
    EXPECT_EQ(effect, Ole::kDropEffectCopy);
    EXPECT_EQ(UDragPack::getCurrent(), nullptr);
    EXPECT_EQ(target->dragOver(0, Point(450, 50), &effect), kResultUnexpected) << "no package, no session";
    EXPECT_EQ(target->dragLeave(), kResultUnexpected);
}

TEST(DragDrop, TheSourceAndTheKeyStatesMapAsTheLoopExpects)
{
    OPtr<OleDropSource> source = adoptRef(new OleDropSource);
    EXPECT_EQ(source->queryContinueDrag(true, Ole::kKeyLeftButton), Ole::kDragCancel);
    EXPECT_EQ(source->queryContinueDrag(false, Ole::kKeyLeftButton), kResultOk);
    EXPECT_EQ(source->queryContinueDrag(false, Ole::kKeyRightButton), kResultOk);
    EXPECT_EQ(source->queryContinueDrag(false, Ole::kKeyMiddleButton | Ole::kKeyShift), Ole::kDragDrop)
        << "only the left and right buttons hold the drag";
    EXPECT_EQ(source->giveFeedback(Ole::kDropEffectMove), Ole::kDragUseDefaultCursors);

    struct Case {
        uint32 keyState;
        int32 modifiers;
        uint16 buttons;
    };
    for (Case c : { Case { Ole::kKeyShift, UKeyCode::kShift, 0 }, Case { Ole::kKeyAlt, UKeyCode::kAlt, 0 },
             Case { Ole::kKeyControl, UKeyCode::kCtrl, 0 }, Case { Ole::kKeyLeftButton, 0, kPrimary },
             Case { Ole::kKeyMiddleButton, 0, IViewEventController::kMiddleButton },
             Case { Ole::kKeyRightButton, 0, IViewEventController::kSecondaryButton } }) {
        EXPECT_EQ(OleDropTarget::modifiersOf(c.keyState), c.modifiers) << c.keyState;
        EXPECT_EQ(OleDropTarget::buttonsOf(c.keyState), c.buttons) << c.keyState;
        EXPECT_EQ(OleDropTarget::keyStateOf(c.buttons, c.modifiers), c.keyState);
    }

    EXPECT_EQ(Ole::dropResultOf(Ole::kDragDrop, Ole::kDropEffectLink), UDragSession::kCopied);
    EXPECT_EQ(Ole::dropResultOf(Ole::kDragDrop, Ole::kDropEffectCopy), UDragSession::kCopied);
    EXPECT_EQ(Ole::dropResultOf(Ole::kDragDrop, Ole::kDropEffectMove), UDragSession::kMoved);
    EXPECT_EQ(Ole::dropResultOf(Ole::kDragDrop, Ole::kDropEffectNone), UDragSession::kNothingDropped);
    EXPECT_EQ(Ole::dropResultOf(Ole::kDragCancel, Ole::kDropEffectCopy), UDragSession::kNothingDropped);
}

} // namespace
} // namespace Quillmark::ViewTests
