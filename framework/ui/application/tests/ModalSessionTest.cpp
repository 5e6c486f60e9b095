/*
 * Checks how modal sessions disable and re-enable tool windows, save and restore the modal owner
 * and choose an owner window, and how native pixels and pointer states convert to colours and
 * button bits. The session tests share a fixture that brings up an application and its desktop
 * first. A begin call fills in a saved owner and an owner, and the matching end call takes the
 * saved one back, so the pairs must nest. The modal owner is static state, so a test that sets it
 * clears it again.
 */
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/native/ModalSession.h"
#include "ui/application/native/NativeConversions.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

// The platform window is already in place when show() runs. adoptRef takes over the reference that
// new created, so the returned pointer carries it.
OPtr<ViewTests::TestWindow> shownWindow(int32 type)
{
    OPtr<ViewTests::TestWindow> window = adoptRef(new ViewTests::TestWindow(type));
    window->setPlatformWindow(new ViewTests::RecordingPlatformWindow);
    window->show();
    return window;
}

struct ModalSessions : ::testing::Test {
    ApplicationFixture application;
    // Initialised through application.controller, so it has to stay declared after application.
    UDesktop& desktop = *application.controller.getDesktop();
};

} // namespace

TEST_F(ModalSessions, TheOutermostSessionDisablesTheVisibleToolWindows)
{
    OPtr<ViewTests::TestWindow> palette = shownWindow(UWindow::kFloating);
    OPtr<ViewTests::TestWindow> hiddenPalette = shownWindow(UWindow::kFloating);
    hiddenPalette->hide();
    OPtr<ViewTests::TestWindow> document = shownWindow(UWindow::kDocument);

    void* saved = nullptr;
    void* owner = nullptr;
    // With a null owner coming in, the session picks one itself and writes it back.
    ModalSession::beginModalSession(saved, owner);
    EXPECT_EQ(owner, document->getSystemWindow()) << "chosen: the document window";
    EXPECT_TRUE(desktop.isModal());
    EXPECT_FALSE(palette->isEnabled());
    EXPECT_TRUE(hiddenPalette->isEnabled()) << "hidden windows stay";
    EXPECT_TRUE(document->isEnabled()) << "only tool windows";

    // A box opened from within the first does not enable the palette early.
    void* innerSaved = nullptr;
    void* innerOwner = nullptr;
    ModalSession::beginModalSession(innerSaved, innerOwner);
    ModalSession::endModalSession(innerSaved);
    EXPECT_FALSE(palette->isEnabled());
    EXPECT_TRUE(desktop.isModal());

    ModalSession::endModalSession(saved);
    EXPECT_TRUE(palette->isEnabled());
    EXPECT_FALSE(desktop.isModal());
    for (auto* window : { palette.get(), hiddenPalette.get(), document.get() })
        window->closeNow();
}

TEST_F(ModalSessions, EachSessionRestoresTheModalOwnerItFound)
{
    // Only the address serves, as an opaque handle; the value is not read.
    int hostWindow = 0;
    ModalSession::setModalOwner(&hostWindow);
    void* saved = nullptr;
    void* owner = &hostWindow;
    // Beginning moves the current owner into saved and leaves none set while the session runs,
    // which is why getModalOwner() answers null until the end call puts &hostWindow back.
    ModalSession::beginModalSession(saved, owner);
    EXPECT_EQ(saved, &hostWindow);
    EXPECT_EQ(owner, &hostWindow) << "a named owner stays";
    EXPECT_EQ(ModalSession::getModalOwner(), nullptr);
    ModalSession::endModalSession(saved);
    EXPECT_EQ(ModalSession::getModalOwner(), &hostWindow);

    ModalSession::suppressModalOwner(true);
    EXPECT_EQ(ModalSession::getModalOwner(), nullptr);
    // The owner is the address of a local variable, so it must be cleared before the test returns.
    ModalSession::suppressModalOwner(false);
    ModalSession::setModalOwner(nullptr);
}

TEST_F(ModalSessions, TheOwnerIsTheModalWindowThenTheActiveThenADocumentElseTheFrame)
{
    EXPECT_EQ(ModalSession::chooseOwnerWindow(), nullptr) << "no window and no frame window";
    // The windows open one after another and stay open, so each expectation shows the newest
    // window winning over the earlier ones, except the floating one, which changes nothing.
    OPtr<ViewTests::TestWindow> frame = shownWindow(UWindow::kFull);
    desktop.setFrameWindow(frame);
    ModalSession::OwnerRecord record;
    ModalSession::resolveOwner(record);
    EXPECT_EQ(record.owner, frame->getSystemWindow());

    OPtr<ViewTests::TestWindow> palette = shownWindow(UWindow::kFloating);
    EXPECT_EQ(ModalSession::chooseOwnerWindow(), frame->getSystemWindow())
        << "a stand-alone program does not choose a floating window";
    OPtr<ViewTests::TestWindow> document = shownWindow(UWindow::kDocument);
    EXPECT_EQ(ModalSession::chooseOwnerWindow(), document->getSystemWindow());
    OPtr<ViewTests::TestWindow> dialog = shownWindow(UWindow::kModal);
    EXPECT_EQ(ModalSession::chooseOwnerWindow(), dialog->getSystemWindow());

    ModalSession::enableFrameWindow(false);
    EXPECT_FALSE(frame->isEnabled());
    ModalSession::enableFrameWindow(true);
    EXPECT_TRUE(frame->isEnabled());
    for (auto* window : { frame.get(), palette.get(), document.get(), dialog.get() })
        window->closeNow();
}

TEST(NativeConversions, ColoursAndPointerButtons)
{
    UColor colour(0, 0, 0, 0x1234);
    NativeConversions::pixelToColor(0x4080FF, colour);
    // Each 8-bit channel lands in the high byte of a 16-bit one, with a zero low byte: 0xFF
    // becomes 0xFF00, not 0xFFFF.
    EXPECT_EQ(colour.getRed(), 0x4000);
    EXPECT_EQ(colour.getGreen(), 0x8000);
    EXPECT_EQ(colour.getBlue(), 0xFF00);
    EXPECT_EQ(colour.getAlpha(), 0x1234) << "alpha stays";
    EXPECT_EQ(NativeConversions::colorToPixel(colour), 0x4080FFU);
    // The low bytes are cut off without rounding: 0x12FF gives 0x12, not 0x13.
    EXPECT_EQ(NativeConversions::colorToPixel(UColor(0x12FF, 0x34FF, 0x56FF, 0)), 0x123456U);

    constexpr uint32 kShiftMask = 0x1;
    // Buttons start at bit 8 of the X state: 0x100 gives 1 and 0x400 gives 4, together 5, while
    // the shift bit must not leak into the result.
    EXPECT_EQ(NativeConversions::buttonsOfPointerState(0x100 | 0x400 | kShiftMask), 5);
    EXPECT_EQ(NativeConversions::buttonsOfPointerState(0x200), 2);
}
