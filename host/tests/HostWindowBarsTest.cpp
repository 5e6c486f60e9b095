// The host's windows on an X display of the test's own as studio-host shows them, with no
// application but what the window service gives their views: a scroll view with more rows
// than fit has its bar, which brings the last row into view under the display's pointer, as
// the wheel does.
#include "host/windows/HostWindow.h"
#include "host/windows/HostWindowService.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/core/string/String.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/tests/support/EventLoopRun.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/XvfbServer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/views/controls/MsControl.h"
#include "ui/views/controls/UScrollBar.h"
#include "ui/views/tests/GoldenPicture.h"
#include "ui/views/view/UScrollView.h"
#include "ui/views/window/UWindow.h"
#include "ui/views/window/XcbWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Quillmark;

namespace {

constexpr const char16* kTestArchive = u"HostWindows.qrf";
// The template "RowsWindow": nineteen rows of which eighteen fit.
constexpr const char8* kRowsWindow = "RowsWindow";
constexpr int32 kWidth = 160;
constexpr int32 kHeight = 360;

TestSupport::XvfbServer& barsServer()
{
    static TestSupport::XvfbServer xvfb(1024, 768);
    return xvfb;
}

// The first view under view, depth first, that matches.
UView* findView(UView& view, const std::function<bool(UView&)>& matches)
{
    for (int32 index = 0; index < view.getSubviewCount(); ++index) {
        UView* subview = view.getSubviewAt(index);
        if (matches(*subview))
            return subview;
        if (UView* found = findView(*subview, matches))
            return found;
    }
    return nullptr;
}

// True when no ancestor cuts any of the view.
bool showsWhole(const UView& view)
{
    URect visible;
    return view.getVisibleRect(visible) && visible == URect(0, 0, view.getWidth(), view.getHeight());
}

// The window of the rows opened by the host's window service.
struct HostWindowBars : ::testing::Test {
    void SetUp() override
    {
        if (!barsServer().isRunning())
            GTEST_SKIP() << "Xvfb is needed";
        ASSERT_EQ(service->registerSkinArchive(nullptr, kTestArchive), kResultOk);
        IHostWindow* made = nullptr;
        ASSERT_EQ(service->createWindow(kRowsWindow, nullptr, &made), kResultOk);
        window = adoptRef(made);
        drawn = static_cast<UWindow*>(static_cast<hostsim::HostWindow*>(made)->getWindow());
        scrollView = static_cast<UScrollView*>(findView(*drawn, [](UView& view) { return view.isA("UScrollView"); }));
        ASSERT_NE(scrollView, nullptr);
    }
    void TearDown() override
    {
        if (window)
            window->close();
    }

    // The scroll view's vertical bar, or null.
    UScrollBar* verticalBar() const
    {
        UView* bar = findView(*scrollView, [](UView& view) {
            return view.isA("UScrollBar") && static_cast<UScrollBar&>(view).isVertical();
        });
        return static_cast<UScrollBar*>(bar);
    }
    UView& row(const char16* title) const
    {
        UView* found = findView(*scrollView, [&](UView& view) { return view.getName() == String(title); });
        EXPECT_NE(found, nullptr) << String(title).narrowText();
        return found ? *found : *scrollView;
    }

    TestSupport::ScopedVariable display { "DISPLAY", barsServer().display() };
    OPtr<hostsim::HostWindowService> service = adoptRef(new hostsim::HostWindowService);
    OPtr<IHostWindow> window;
    UWindow* drawn = nullptr;
    UScrollView* scrollView = nullptr;
};

TEST_F(HostWindowBars, AScrollViewWithMoreRowsThanFitDrawsItsBar)
{
    OPtr<UBitmap> picture = adoptRef(new UBitmap(Point(kWidth, kHeight), 0));
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(picture.get()));
    drawn->setDrawDevice(device.get());
    drawn->paint(URect(0, 0, kWidth, kHeight));
    drawn->setDrawDevice(nullptr);
    ViewTests::expectGoldenPicture(*picture, QM_HOST_GOLDEN_DIR, "host-window-rows", 48, kWidth * kHeight / 1000);
}

// The bar's down arrow pressed and the wheel turned over the rows, each from the top, with the
// display's pointer, show the last row whole: the press reaches the bar's native control, the
// wheel the scroll view through the host's view desktop.
TEST_F(HostWindowBars, TheBarsArrowAndTheWheelBringTheLastRowIntoView)
{
    UScrollBar* bar = verticalBar();
    ASSERT_NE(bar, nullptr) << "the scroll view has no bar";
    auto* native = static_cast<MsControl*>(CmObject::fromInterface(bar->getPlatformControl()));
    ASSERT_NE(native, nullptr);
    const Rect place = native->getRect();
    const int32 thickness = place.right - place.left;
    const std::string id = std::to_string(
        static_cast<XcbWindow*>(CmObject::fromInterface(drawn->getPlatformWindow()))->getXWindowId());
    const struct {
        const char* act;
        std::string pointer;
    } acts[] {
        { "a press of the down arrow",
            std::to_string(place.left + thickness / 2) + " " + std::to_string(place.bottom - thickness / 2) + " click 1" },
        { "ten wheel notches over the rows", std::to_string(kWidth / 2) + " " + std::to_string(kHeight / 2) + " click --repeat 10 --delay 20 5" },
    };
    for (const auto& act : acts) {
        UValue* position = bar->getValueObject();
        UScrollView::editValue(position, position->getMin());
        UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
        ASSERT_TRUE(showsWhole(row(u"Row 1")));
        ASSERT_FALSE(showsWhole(row(u"Row 19"))) << "below the view at first";
        barsServer().run("xdotool mousemove --window " + id + " " + act.pointer);
        // The scroll view hears of the bar in the pass that delivers the deferred changes, as
        // the host's pass does.
        EXPECT_TRUE(TestSupport::runLoopUntil([&] {
            UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
            return showsWhole(row(u"Row 19"));
        })) << act.act;
    }
}

} // namespace
