/*
 * Sends real key presses through an X server: xdotool types into a focused document window, the
 * event loop delivers the keys, and the module's router offers them to the controller's handlers
 * before the focus view sees them. The XKeys fixture sets up that path and takes it down again,
 * and the tests compare what a recording handler noted or what an inline editor typed. The last
 * test needs no window and reaches the display through the controller's platform. Without a
 * running Xvfb the tests are skipped.
 */
#include "base/core/string/String.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "platform/loop/EventLoop.h"
#include "platform/tests/support/EventLoopRun.h"
#include "platform/tests/support/XvfbServer.h"
#include "platform/x11/XConnection.h"
#include "ui/application/controller/IKeyHandler.h"
#include "ui/application/controller/UEventLoopPlatform.h"
#include "ui/application/keyboard/XKeyRoutingPlatform.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/views/controls/ITextEditOwner.h"
#include "ui/views/controls/MsTextEdit.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/window/PlatformWindows.h"
#include "ui/views/window/XcbWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

// One server for the program, started before the first window asks for the display.
TestSupport::XvfbServer& server()
{
    // Made by the first call and kept until the program ends, so the tests share one display.
    static TestSupport::XvfbServer xvfb;
    return xvfb;
}

// Notes the keys the controller is offered and takes none.
class KeyRecorder : public FObject, public IKeyHandler {
public:
    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IKeyHandler>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    bool onKeyDown(const UKeyCode& key) override
    {
        // Only presses are noted, modifiers among them. Refusing the key lets it go on to the
        // focus view, which the inline edit's test depends on.
        pressed.push_back(key);
        return false;
    }
    bool onKeyUp(const UKeyCode&) override { return false; }
    std::vector<UKeyCode> pressed;
};

// A text edit with its inline editor open: the keys that reach it as the focus view go
// to the editor, which offers each to the edit first.
class InlineEdit : public UControl, public ITextEditOwner {
    QM_REFCOUNT_METHODS(UControl)
public:
    explicit InlineEdit(UValue* value)
        : UControl(URect(10, 10, 110, 30), nullptr, value, 0)
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<ITextEditOwner>(iid, this, obj))
            return kResultOk;
        return UControl::queryInterface(iid, obj);
    }
    bool onKeyDown(const UKeyCode& key) override
    {
        // The editor offers each key back to this edit before using it, so keyDown below comes
        // here a second time. The flag makes that inner call refuse, which leaves the key to the
        // editor; without it the two would call each other without end.
        if (!editor || m_inEditor)
            return false;
        m_inEditor = true;
        bool taken = editor->keyDown(key);
        m_inEditor = false;
        return taken;
    }
    int32 getTextMargin() override { return 2; }
    uint32 getTextAlignment() override { return kAlignLeft; }
    // The empty bodies here leave the caller's font and colour as they were passed in.
    void getTextFont(UFont&) override { }
    void getTextBackground(UColor&) override { }
    bool isEditorOpen() override { return editor != nullptr; }
    void textChanged() override { }

    // Not owned. The test sets it once the editor is open and clears it before the editor is
    // released.
    MsTextEdit* editor = nullptr;

private:
    bool m_inEditor = false;
};

// A document window on the server with the keyboard's focus, its keys routed through
// the module's key router.
struct XKeys : ::testing::Test {
    void SetUp() override
    {
        // A skip in SetUp does not stop TearDown from running, so TearDown makes the same check.
        if (!server().isRunning())
            GTEST_SKIP() << "Xvfb is not available";
        XKeyRoutingPlatform::install();
        app.controller.addKeyHandler(&recorder);
        OPtr<IPlatformWindow> made = createPlatformWindow(window, nullptr);
        // The cast relies on the factory making an XcbWindow here. The pointer is only borrowed,
        // as the window is given the object two lines below.
        xWindow = static_cast<XcbWindow*>(CmObject::fromInterface(made));
        ASSERT_NE(xWindow, nullptr);
        window->setPlatformWindow(made.take());
        window->show();
        // xdotool is a client of its own and names the window by its id, so the server must have
        // handled the requests that create and show it first.
        xWindow->connection().sync();
        // Room enough: a 32-bit id has at most ten decimal digits.
        char id[16];
        std::snprintf(id, sizeof(id), "%u", xWindow->getXWindowId());
        xdotool(std::string("windowfocus --sync ") + id);
        // The command waits for the server's focus only. The application learns of it from an
        // event, which needs the loop to run.
        ASSERT_TRUE(TestSupport::runLoopUntil([this] { return viewDesktop()->getActiveWindow() == window.get(); }));
    }
    void TearDown() override
    {
        if (!server().isRunning())
            return;
        // Null when SetUp failed before the window was made; the handler and the routing platform
        // are still taken back.
        if (xWindow)
            window->close();
        app.controller.removeKeyHandler(&recorder);
        XKeyRoutingPlatform::uninstall();
    }
    void xdotool(const std::string& arguments) { server().run("xdotool " + arguments); }
    // Types the keys (xdotool's names) and serves the loop until the last press arrived.
    bool type(const std::string& keys, size_t presses)
    {
        recorder.pressed.clear();
        xdotool("key " + keys);
        return TestSupport::runLoopUntil([&] { return recorder.pressed.size() >= presses; });
    }

    // Before the application, which may look for the display.
    TestSupport::XvfbServer& xvfb = server();
    ApplicationFixture app;
    KeyRecorder recorder;
    OPtr<ViewTests::TestWindow> window = adoptRef(new ViewTests::TestWindow(UWindow::kDocument, URect(0, 0, 200, 100)));
    XcbWindow* xWindow = nullptr;
};

TEST_F(XKeys, KeysOfTheServerGiveTheFrameworksCodes)
{
    struct Case {
        const char* keys;
        size_t presses;
        char16 character;
        uint8 virtualKey;
        uint8 modifiers;
    };
    // The keypad is typed with NumLock off: KP_Insert gives 24 and no character, while the
    // separate Insert key gives 21. KP_Enter gives 19 where Return gives 4, though both carry the
    // same character.
    const Case cases[] = {
        { "a", 1, u'a', 145, 0 },
        { "shift+a", 2, u'A', 145, UKeyCode::kShift },
        { "ctrl+a", 2, u'a', 145, UKeyCode::kCtrl },
        { "7", 1, u'7', 135, 0 },
        { "Return", 1, u'\r', 4, 0 },
        { "Escape", 1, 0, 6, 0 },
        { "Left", 1, 0, 11, 0 },
        { "Insert", 1, 0, 21, 0 },
        { "KP_Insert", 1, 0, 24, 0 },
        { "KP_Home", 1, 0, 31, 0 },
        { "KP_Enter", 1, u'\r', 19, 0 },
        { "KP_Divide", 1, u'/', 39, 0 },
        { "F5", 1, 0, 44, 0 },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(type(c.keys, c.presses)) << c.keys;
        // The modifiers come first, so the last press is the key itself. The reference holds only
        // until the next type() clears the list.
        const UKeyCode& key = recorder.pressed.back();
        EXPECT_EQ(key.character, c.character) << c.keys;
        EXPECT_EQ(key.virtualKey, c.virtualKey) << c.keys;
        EXPECT_EQ(key.modifiers, c.modifiers) << c.keys;
    }
}

TEST_F(XKeys, KeysThatArriveDuringALongOperationWaitForItsEndInTheirOrder)
{
    recorder.pressed.clear();
    xdotool("key a b");
    UEventLoopPlatform longOperation;
    // Twenty passes with 10 ms of sleep give the keys at least 200 ms to arrive, so an empty list
    // shows that they were held back and not merely late.
    for (int pass = 0; pass < 20; ++pass) {
        longOperation.flushEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(recorder.pressed.empty()) << "kept back while the operation yields";
    // The ordinary loop hands out what the flushes kept back, and the order must still be a before
    // b.
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return recorder.pressed.size() == 2; }));
    EXPECT_EQ(recorder.pressed[0].character, u'a');
    EXPECT_EQ(recorder.pressed[1].character, u'b');
}

TEST_F(XKeys, KeypadSevenTypesASevenInTheInlineEdit)
{
    OPtr<UStringValue> value = adoptRef(new UStringValue);
    // Some text to begin with: the result "7", and not "gain7", shows that the opened editor had
    // it selected.
    value->setText(u"gain");
    OPtr<InlineEdit> edit = adoptRef(new InlineEdit(value));
    window->addSubview(edit);
    edit->addRef();
    OPtr<IPlatformTextEdit> opened = openTextEditor(*edit, Rect(10, 10, 110, 30));
    ASSERT_NE(opened, nullptr);
    edit->editor = static_cast<MsTextEdit*>(CmObject::fromInterface(opened));

    // The recorder refuses the key, so it goes on to the edit, from there to the editor, and back
    // to the edit for the offer that it turns down.
    ASSERT_TRUE(type("KP_Home", 1));
    String text;
    opened->getText(text);
    // The text may give a null pointer, from which a std::u16string must not be built.
    EXPECT_EQ(std::u16string(text.wideText() ? text.wideText() : u""), u"7")
        << "the keypad types its digit over the selection with NumLock off";
    // The opened editor is released before the edit at the end of the test, and the edit must not
    // keep a pointer to it.
    edit->editor = nullptr;
}

} // namespace

// The display's keyboard and screen saver as the controller's platform reaches them: a scan
// code gives its key's character, and the screen saver the platform turned off is put back
// as it was before the first change when the platform ends.
TEST(XControllerPlatform, ScanCodesGiveTheirKeysCharacterAndTheScreenSaverIsPutBack)
{
    // Asking for the server first also starts it, which must happen before the shared connection
    // looks for a display.
    if (!server().isRunning())
        GTEST_SKIP() << "Xvfb is not available";
    platform::XConnection* display = platform::XConnection::shared();
    ASSERT_NE(display, nullptr);
    constexpr int kUsersTimeout = 300;
    constexpr int32 kScanCodeOfA = 30;
    constexpr int32 kScanCodeOfEscape = 1;
    // A known time to recognise later. It must not be 0, which stands for a screen saver that is
    // off.
    display->setScreenSaverTimeout(kUsersTimeout);
    UEventLoopPlatform platform;
    // The letter comes in upper case although no Shift is held.
    EXPECT_EQ(platform.scanCodeToCharacter(kScanCodeOfA), int32('A'));
    EXPECT_EQ(platform.scanCodeToCharacter(kScanCodeOfEscape), 0x1B);
    EXPECT_TRUE(platform.setScreenSaverEnabled(false));
    EXPECT_EQ(display->screenSaverTimeout(), 0);
    EXPECT_TRUE(platform.setScreenSaverEnabled(true));
    EXPECT_EQ(display->screenSaverTimeout(), kUsersTimeout) << "on again as it was";
    // Turned off once more, so that ending the platform has something to put back.
    EXPECT_TRUE(platform.setScreenSaverEnabled(false));
    platform.terminate(false);
    EXPECT_EQ(display->screenSaverTimeout(), kUsersTimeout) << "put back when the platform ends";
}
