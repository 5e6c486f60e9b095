#include "ui/application/windows/UBaseView.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/tests/support/EventLoopRun.h"
#include "platform/tests/support/XvfbServer.h"
#include "platform/x11/XConnection.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/views/controller/FController.h"
#include "ui/views/controls/MsScrollBar.h"
#include "ui/views/controls/UScrollBar.h"
#include "ui/views/controls/UScrollValue.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/window/XcbWindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

// One server for the program, started before the first window asks for the display.
TestSupport::XvfbServer& nativePressServer()
{
    static TestSupport::XvfbServer xvfb;
    return xvfb;
}

// Keeps the names of the messages it hears.
class HearingController : public FController {
public:
    int32 handleMessage(FMessage& message) override
    {
        heard.emplace_back(message.getName());
        return 0;
    }
    std::vector<std::string> heard;
};

struct XNativeControlPress : ::testing::Test {
    void SetUp() override
    {
        if (!nativePressServer().isRunning())
            GTEST_SKIP() << "Xvfb is not available";
        ASSERT_NE(platform::XConnection::shared(), nullptr);
        application.application.createDefaultSchemes();
    }

    // Before the application, which may look for the display.
    TestSupport::XvfbServer& xvfb = nativePressServer();
    ApplicationFixture application;
};

} // namespace

// X hands a press on a scroll bar to the bar itself, past the views around it: the nearest
// base view around it that gives its controller the focus does so before the gesture's
// first message, so that controller hears the gesture; a base view without the option is
// passed over.
TEST_F(XNativeControlPress, AScrollBarGesturesMessagesReachTheNearestBaseViewThatTakesTheControllerFocus)
{
    const std::vector<std::string> gesture { "SetControllerFocus", "VerticalScroll", "ScrollDone" };
    for (bool innerTakesFocus : { false, true }) {
        SCOPED_TRACE(innerTakesFocus ? "the inner base view takes it" : "the outer base view takes it");
        OPtr<ViewTests::TestWindow> window = adoptRef(new ViewTests::TestWindow(UWindow::kDocument, URect(100, 100, 400, 400)));
        OPtr<HearingController> outerController = adoptRef(new HearingController);
        OPtr<HearingController> innerController = adoptRef(new HearingController);
        auto* outer = new UBaseView(URect(10, 10, 210, 260), 0, u"outer");
        outer->setController(outerController);
        outer->setControllerTakesFocus(true);
        auto* inner = new UBaseView(URect(10, 10, 110, 230), 0, u"inner");
        inner->setController(innerController);
        inner->setControllerTakesFocus(innerTakesFocus);
        OPtr<UScrollValue> value = adoptRef(new UScrollValue);
        value->setImmediate(true);
        value->setMax(100);
        value->setVisibleRange(20);
        value->setLineStep(1);
        auto* bar = new UScrollBar(URect(0, 0, 16, 200), UScrollBar::kVertical, value);
        inner->addSubview(bar);
        outer->addSubview(inner);
        // Inside a plain view: neither base view is the window's only content, whose
        // controller would be the window's own.
        auto* content = new UView(URect(0, 0, 300, 300), u"content");
        content->addSubview(outer);
        window->addSubview(content);
        window->show();
        auto* platform = static_cast<XcbWindow*>(CmObject::fromInterface(window->getPlatformWindow()));
        ASSERT_TRUE(TestSupport::runLoopUntil([&] {
            platform::XConnection::shared()->sync();
            return platform->getPendingUpdates().empty();
        }));
        auto* native = static_cast<MsScrollBar*>(bar->getPlatformControl());
        ASSERT_NE(native, nullptr);
        const Rect place = native->getRect();
        char id[16];
        std::snprintf(id, sizeof(id), "%u", platform->getXWindowId());

        xvfb.run(std::string("xdotool mousemove --window ") + id + " " + std::to_string((place.left + place.right) / 2)
            + " " + std::to_string(place.bottom - 3) + " click 1");
        ASSERT_TRUE(TestSupport::runLoopUntil([&] { return value->getValue() > 0 && !native->isTracking(); }));
        HearingController& taker = innerTakesFocus ? *innerController : *outerController;
        HearingController& passed = innerTakesFocus ? *outerController : *innerController;
        EXPECT_EQ(window->getControllerFocus(), static_cast<IController*>(&taker));
        EXPECT_EQ(taker.heard, gesture);
        EXPECT_EQ(passed.heard, std::vector<std::string> {});
        window->closeNow();
    }
}
