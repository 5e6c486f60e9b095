/*
 * Reads monitors, window frame widths, system names, the application area and the last system
 * error through the shared PlatformInfo instance. Frame metrics and the alert box handler are
 * global, so the tests that change them put them back. The error tests make a file call fail and
 * ask for the last error straight afterwards, first with the message going to the error stream and
 * then with a handler that records the box.
 */
#include "platform/network/Socket.h"
#include "platform/system/SystemInfo.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/native/PlatformInfo.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/window/HeadlessScreen.h"

#include "base/core/runtime/Alert.h"
#include "base/core/string/String.h"

#include <cstdio>
#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

// The text as UTF-8, to compare.
std::string utf8(String text)
{
    // Converts in place, which is why the text is taken by value: the caller's string keeps its
    // own form.
    text.toMultiByte(kCodePageUtf8);
    return text.narrowText();
}

} // namespace

TEST(PlatformInfo, WithoutADisplayThereIsTheOneHeadlessMonitor)
{
    IPlatformInfo& info = *PlatformInfo::instance();
    void* face = nullptr;
    // The query goes through the FObject base, and the pointer it yields must still be the very
    // interface the instance handed out.
    ASSERT_EQ(static_cast<FObject*>(static_cast<PlatformInfo*>(&info))->queryInterface(IPlatformInfo::iid, &face), kResultOk);
    EXPECT_EQ(face, &info);
    // Gives back the reference that the successful query added.
    info.release();

    EXPECT_EQ(info.getMonitorCount(), 1);
    EXPECT_EQ(info.getPrimaryMonitorIndex(), 0);
    Rect rect;
    EXPECT_TRUE(info.getMonitorRect(0, true, rect));
    EXPECT_EQ(rect, kHeadlessScreen);
    EXPECT_FALSE(info.getMonitorRect(1, false, rect)) << "an index equal to the count";
    EXPECT_TRUE(info.getScreenRect(rect));
    EXPECT_EQ(rect, kHeadlessScreen);
    EXPECT_EQ(info.getScreenDepth(0), 32);
    EXPECT_EQ(info.getScreenDepth(-1), 32) << "the back buffers' depth";

    // An empty area yields no bitmap, whereas a real one yields a bitmap that the caller has to
    // release.
    EXPECT_EQ(info.grabScreen(Rect()), nullptr);
    UBitmap* picture = info.grabScreen(Rect(0, 0, 40, 30));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getWidth(), 40);
    picture->release();
}

TEST(PlatformInfo, FrameWidthsOfFramedWindowsByType)
{
    IPlatformInfo& info = *PlatformInfo::instance();
    Rect widths;
    EXPECT_TRUE(info.getWindowFrameWidths(UWindow::kDocument, UWindow::kFrame, widths));
    EXPECT_EQ(widths, Rect()) << "no decoration without a window manager";

    // Shows up below as edge 2, thin border 1, frame 4, caption 20 and depth 24. A document window
    // gets 2 + 4 = 6 on each side and 6 + 20 = 26 on top; a popup gets 1 + 4 = 5 and 25.
    PlatformInfo::setFrameMetrics({ 2, 1, 4, 20, 24 });
    EXPECT_FALSE(info.getWindowFrameWidths(UWindow::kDocument, 0, widths)) << "not framed";
    EXPECT_TRUE(info.getWindowFrameWidths(UWindow::kDocument, UWindow::kFrame, widths));
    EXPECT_EQ(widths, Rect(6, 26, 6, 6)) << "edge and frame, the caption on top";
    EXPECT_TRUE(info.getWindowFrameWidths(UWindow::kPopup, UWindow::kFrame, widths));
    EXPECT_EQ(widths, Rect(5, 25, 5, 5)) << "the thin border";
    // A full window is refused even with the frame flag set.
    EXPECT_FALSE(info.getWindowFrameWidths(UWindow::kFull, UWindow::kFrame, widths));
    // Index -1 follows the metrics, while an index past the last monitor keeps 32.
    EXPECT_EQ(info.getScreenDepth(-1), 24);
    EXPECT_EQ(info.getScreenDepth(5), 32);
    // The metrics are static; left in place, they would break the depth of 32 that another test
    // expects for index -1.
    PlatformInfo::setFrameMetrics({});
}

TEST(PlatformInfo, NamesComeFromTheSystem)
{
    IPlatformInfo& info = *PlatformInfo::instance();
    String text;
    ASSERT_TRUE(info.getUserName(text));
    EXPECT_EQ(utf8(text), *platform::userName());
    ASSERT_TRUE(info.getComputerName(text));
    EXPECT_EQ(utf8(text), *platform::hostName());
    EXPECT_TRUE(info.getOSName(text));
    EXPECT_EQ(utf8(text), "Linux");
    EXPECT_TRUE(info.getPlatformName(text));
    EXPECT_EQ(utf8(text), "Linux64");
    int32 major = 0;
    int32 minor = 0;
    int32 build = 0;
    EXPECT_TRUE(info.getOSVersion(major, minor, build));
    // Only the major number is compared; minor and build are merely filled in.
    EXPECT_EQ(major, platform::systemVersion()->major);
    EXPECT_EQ(PlatformInfo::getWindowsGeneration(), PlatformInfo::kUnknownGeneration);

    ::testing::internal::CaptureStderr();
    // The failed open leaves its error code in errno, and showLastError() turns that into text.
    // Any call put between the two could overwrite the code.
    EXPECT_EQ(std::fopen("/nonexistent-folder/file", "r"), nullptr);
    info.showLastError();
    std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("Error: No such file or directory"), std::string::npos) << logged;
}

TEST(PlatformInfo, TheApplicationAreaIsTheFrameWindowsClientAreaOfAStandAloneProgram)
{
    IPlatformInfo& info = *PlatformInfo::instance();
    Rect rect;
    {
        // The scope ends the plug-in application before the stand-alone one starts, because the
        // fixture finds its controller through a single static instance.
        ApplicationFixture plugIn(UApplication::kPlugInMode);
        EXPECT_TRUE(info.getApplicationRect(rect));
        EXPECT_EQ(rect, kHeadlessScreen);
    }
    ApplicationFixture standAlone;
    OPtr<ViewTests::TestWindow> frame = adoptRef(new ViewTests::TestWindow(UWindow::kFull, URect(50, 60, 450, 360)));
    frame->setPlatformWindow(new ViewTests::RecordingPlatformWindow);
    frame->show();
    standAlone.controller.getDesktop()->setFrameWindow(frame);
    EXPECT_TRUE(info.getApplicationRect(rect));
    // The frame spans 50 to 450 and 60 to 360, hence 400 by 300; the position is not compared.
    EXPECT_EQ(rect.right - rect.left, 400);
    EXPECT_EQ(rect.bottom - rect.top, 300);
    frame->closeNow();
}

namespace {

struct ShownBox {
    std::string text;
    int32 icon = -1;
    bool modal = false;
};
// The handler is a plain function without a context argument, so it leaves what it saw here.
ShownBox g_shown;

int32 recordBox(const char16* message, int32 icon, const char16*, const char16*, const char16*, bool*)
{
    g_shown.text = utf8(String(message));
    g_shown.icon = icon;
    // Has to be read while the box is up, because the session is over once showLastError()
    // returns.
    g_shown.modal = UDesktop::instance()->isModal();
    return 1;
}

} // namespace

TEST(PlatformInfo, TheLastErrorIsShownInAWarningBoxOfAModalSession)
{
    ApplicationFixture plugIn(UApplication::kPlugInMode);
    AlertBoxHandler previous = setAlertBoxHandler(recordBox);
    EXPECT_EQ(std::fopen("/nonexistent-folder/file", "r"), nullptr);
    PlatformInfo::instance()->showLastError();
    // Restored before the expectations, so the recording handler is gone whatever they find.
    setAlertBoxHandler(previous);

    EXPECT_EQ(g_shown.text, "Error: No such file or directory");
    EXPECT_EQ(g_shown.icon, kAlertWarning);
    EXPECT_TRUE(g_shown.modal) << "the box runs in a modal session";
    EXPECT_FALSE(plugIn.controller.getDesktop()->isModal()) << "which ends with it";
}
