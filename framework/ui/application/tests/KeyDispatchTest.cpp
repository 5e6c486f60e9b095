#include "ui/application/application/UApplication.h"
#include "ui/application/controller/IKeyHandler.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/events/UEventHandlerRegistry.h"
#include "ui/application/tests/FakeControllerPlatform.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/window/IWindowMenuBar.h"

#include "base/core/object/FObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

using Journal = std::vector<std::string>;

// Writes down each key under its own name and answers with a fixed verdict, so one class can play
// both a handler that passes keys on and one that stops them.
class KeyHandler : public FObject, public IKeyHandler {
public:
    KeyHandler(Journal& journal, std::string name, bool takes)
        : journal(journal)
        , name(std::move(name))
        , takes(takes)
    {
    }
    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IKeyHandler>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    bool onKeyDown(const UKeyCode&) override
    {
        journal.push_back(name + " down");
        return takes;
    }
    bool onKeyUp(const UKeyCode&) override
    {
        journal.push_back(name + " up");
        return takes;
    }
    Journal& journal;
    std::string name;
    bool takes;
};

class KeyApplication : public UApplication {
public:
    explicit KeyApplication(Journal& journal)
        : UApplication(kStandAlone, "Keys")
        , journal(journal)
    {
    }
    bool handleKey(const UKeyCode&) override
    {
        // Noted before the answer is given, so the journal shows the application was asked even
        // when it refuses the key.
        journal.push_back("application");
        return takes;
    }
    bool activate(bool active) override
    {
        // Records the change without calling the base class, so the order of notices can be
        // compared with that of the keys.
        journal.push_back(active ? "activated" : "deactivated");
        return true;
    }
    Journal& journal;
    bool takes = false;
};

// Consumes keys in both directions and lets mouse events through. It keeps no journal, as the
// tests judge it by the silence of the others.
class Consuming : public IUIEventHandler {
public:
    bool onMouseDown(UWindow*, uint16) override { return false; }
    bool onMouseUp(UWindow*, uint16) override { return false; }
    bool onMouseMove(UWindow*) override { return false; }
    void onMouseLeave(UWindow*) override { }
    bool onMouseWheel(UWindow*, int32, int32, int32, int32) override { return false; }
    bool onKeyDown(const UKeyCode&) override { return true; }
    bool onKeyUp(const UKeyCode&) override { return true; }
    void onWindowMoved(UWindow*) override { }
    void onWindowSized(UWindow*) override { }
    void onWindowShown(UWindow*, bool) override { }
    void onApplicationActivated(bool) override { }
};

// A view that wants the focus, notes the keys it is offered and takes the characters.
class KeyView : public UView {
public:
    KeyView(Journal& journal, const char8* name, const URect& frame)
        : UView(frame, nullptr)
        , journal(journal)
        , name(name)
    {
        setWantsFocus(true);
    }
    bool onKeyDown(const UKeyCode& key) override
    {
        journal.push_back(name + " down");
        // Takes only keys that carry a character: 'a' stops here, while Tab, which has character
        // 0, is refused and goes on to the navigation.
        return key.character != 0;
    }
    bool onKeyUp(const UKeyCode& key) override
    {
        journal.push_back(name + " up");
        return key.character != 0;
    }
    Journal& journal;
    std::string name;
};

// A menu bar that takes keys, as the application's menu bars do.
class KeyMenuBar : public FObject, public IWindowMenuBar, public IKeyHandler {
public:
    KeyMenuBar(Journal& journal, bool takes)
        : journal(journal)
        , takes(takes)
    {
    }
    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // Answering for both interfaces lets a bar that was set as a menu bar also be found as a
        // key handler.
        if (answerInterface<IWindowMenuBar>(iid, this, obj) || answerInterface<IKeyHandler>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    void attach(UWindow*) override { }
    void detach(UWindow*) override { }
    void addWindowEntry(UWindow*) override { }
    void removeWindowEntry(UWindow*) override { }
    void windowTitleChanged(UWindow*) override { }
    void runCommand(int32) override { }
    void menuSelected(void*, void*) override { }
    bool onKeyDown(const UKeyCode&) override
    {
        journal.push_back("menu bar");
        return takes;
    }
    bool onKeyUp(const UKeyCode&) override
    {
        journal.push_back("menu bar up");
        return takes;
    }
    Journal& journal;
    bool takes;
};

struct KeyFixture : ::testing::Test {
    // The order matters: the platform is installed before the application is built, the journal
    // exists before the application stores a reference to it, and the controller is looked up
    // after the application's construction.
    FakeControllerPlatform platform;
    PlatformInstalled installed { &platform };
    Journal journal;
    KeyApplication application { journal };
    UController& controller = *UController::instance();
};

using KeyDispatch = KeyFixture;

} // namespace

TEST_F(KeyDispatch, TheNewestKeyHandlerIsAskedFirstAndTheApplicationLast)
{
    KeyHandler older(journal, "older", false);
    KeyHandler newer(journal, "newer", false);
    // The handlers live on this test's stack, so they are removed again at the end, before they go
    // out of scope.
    controller.addKeyHandler(&older);
    controller.addKeyHandler(&newer);
    UKeyCode key('a', 0, 0);
    EXPECT_FALSE(controller.dispatchKeyDown(key));
    EXPECT_EQ(journal, (Journal { "newer down", "older down", "application" }));
    // The key is remembered although nobody took it.
    EXPECT_EQ(controller.getLastKeyDown().toInt(), key.toInt());

    journal.clear();
    application.takes = true;
    EXPECT_TRUE(controller.dispatchKeyDown(key));
    // The application would still take the key, so the false answer shows that it was not asked.
    EXPECT_FALSE(controller.dispatchKeyUp(key));
    EXPECT_EQ(journal, (Journal { "newer down", "older down", "application", "newer up", "older up" }))
        << "the application never sees a key going up";
    // The key going up has cleared the remembered one.
    EXPECT_FALSE(controller.getLastKeyDown().isBound());

    // A global handler that consumes the key ends the dispatch before any key handler.
    journal.clear();
    Consuming consuming;
    UEventHandlerRegistry::addHandler(&consuming);
    EXPECT_TRUE(controller.dispatchKeyDown(key));
    EXPECT_TRUE(journal.empty());
    // Also a local object, so it leaves the registry as soon as its part is done.
    UEventHandlerRegistry::removeHandler(&consuming);

    controller.removeKeyHandler(&newer);
    controller.removeKeyHandler(&older);
}

TEST_F(KeyDispatch, DeactivationReleasesAHeldKey)
{
    KeyHandler handler(journal, "handler", false);
    controller.addKeyHandler(&handler);
    controller.setModifierState(UKeyCode::kCtrl);
    // Leaves 's' remembered as held, since no key up follows; this is what the deactivation has to
    // make up for.
    controller.dispatchKeyDown(UKeyCode('s', 0, UKeyCode::kCtrl));
    journal.clear();

    controller.setActive(false);
    // The missing key up goes out before the application hears of the deactivation.
    EXPECT_EQ(journal, (Journal { "handler up", "deactivated" }));
    // Ctrl was set above and is forgotten as well, so it does not stick when the application
    // becomes active again.
    EXPECT_EQ(controller.getModifierState(), 0);
    EXPECT_FALSE(controller.isActive());
    controller.setActive(false);
    EXPECT_EQ(journal.size(), 2U) << "no change, nothing told";
    controller.setActive(true);
    EXPECT_EQ(journal.back(), "activated");
    controller.removeKeyHandler(&handler);
}

TEST_F(KeyDispatch, InAModalSessionTheApplicationHasTheLastWord)
{
    // Stands in for an open modal window. The count has to be brought back below, because it
    // belongs to the desktop and not to this key.
    controller.getDesktop()->changeModalCount(1);
    application.takes = false;
    EXPECT_FALSE(controller.dispatchKeyDown(UKeyCode(0, UKeyCode::kShiftKey, UKeyCode::kShift)));
    // Shift pressed alone still reaches the application while the count is raised.
    EXPECT_EQ(journal, (Journal { "application" }));
    controller.getDesktop()->changeModalCount(-1);
    EXPECT_TRUE(UController::isLoneModifier(UKeyCode(0, UKeyCode::kShiftKey, 0)));
    // The same key with a character is no lone modifier; the character alone makes the difference.
    EXPECT_FALSE(UController::isLoneModifier(UKeyCode('A', UKeyCode::kShiftKey, 0)));
}

TEST_F(KeyDispatch, TheViewsFocusTakesKeysAndTabMovesItBeforeTheApplicationIsAsked)
{
    UDesktop& desktop = *controller.getDesktop();
    OPtr<ViewTests::TestWindow> window = adoptRef(new ViewTests::TestWindow);
    // The window takes over the platform window's one reference.
    window->setPlatformWindow(new ViewTests::RecordingPlatformWindow);
    auto* first = new KeyView(journal, "first", URect(0, 0, 10, 10));
    auto* second = new KeyView(journal, "second", URect(20, 0, 30, 10));
    window->addSubview(first);
    window->addSubview(second);
    window->show();

    // Focus given through the views' face of the desktop is the desktop's own.
    ASSERT_TRUE(viewDesktop()->setFocus(first));
    EXPECT_EQ(desktop.getFocusView(), first);
    EXPECT_TRUE(first->hasFocus());

    EXPECT_TRUE(controller.dispatchKeyDown(UKeyCode('a', 0, 0)));
    EXPECT_TRUE(controller.dispatchKeyUp(UKeyCode('a', 0, 0)));
    // The view took both keys, so neither the second view nor the application appears.
    EXPECT_EQ(journal, (Journal { "first down", "first up" }));

    journal.clear();
    EXPECT_TRUE(controller.dispatchKeyDown(UKeyCode(0, UKeyCode::kTabKey, 0)));
    // The first view is offered Tab and refuses it. The navigation then moves the focus, and the
    // second view gets the focus without being offered that key.
    EXPECT_EQ(journal, (Journal { "first down" })) << "the navigation takes Tab before the application";
    EXPECT_EQ(desktop.getFocusView(), second);

    // The window is taken off the desktop while it still has its platform window, which is dropped
    // only afterwards.
    desktop.removeWindow(window);
    EXPECT_EQ(desktop.getFocusView(), nullptr) << "the focus leaves with its window";
    window->setPlatformWindow(nullptr);
}

TEST_F(KeyDispatch, MenuBarsTakeKeysGoingDownAfterTheDocumentWindow)
{
    UKeyCode ctrlN('n', 0, UKeyCode::kCtrl);
    ViewTests::ShownWindow document;
    OPtr<KeyMenuBar> documentBar = adoptRef(new KeyMenuBar(journal, true));
    document.window->setMenuBar(documentBar);
    EXPECT_TRUE(controller.dispatchKeyDown(ctrlN));
    EXPECT_EQ(journal, (Journal { "menu bar" })) << "the application is not asked";
    journal.clear();
    // The answer is of no interest here; the empty journal shows that neither the bar nor the
    // application was asked.
    controller.dispatchKeyUp(ctrlN);
    EXPECT_TRUE(journal.empty()) << "no menu bar sees a key going up";

    documentBar->takes = false;
    EXPECT_FALSE(controller.dispatchKeyDown(ctrlN));
    // Once the bar refuses the key, the application is next in line.
    EXPECT_EQ(journal, (Journal { "menu bar", "application" }));
    // documentBar is declared after document and so is destroyed first; the window lets go of it
    // before that.
    document.window->setMenuBar(nullptr);
    document.window->closeNow();

    // Without key commands the application's own answer is the controller's menu bar's.
    journal.clear();
    // The qualified call bypasses the override of KeyApplication and runs the base class's own
    // handling, which is why "application" does not show up in the journal.
    EXPECT_FALSE(application.UApplication::handleKey(ctrlN)) << "no menu bar";
    OPtr<KeyMenuBar> controllerBar = adoptRef(new KeyMenuBar(journal, true));
    controller.setMenuBar(controllerBar);
    EXPECT_TRUE(application.UApplication::handleKey(ctrlN));
    EXPECT_EQ(journal, (Journal { "menu bar" }));
    // Taken off again before controllerBar goes out of scope, since the fixture's controller lives
    // longer than this test body.
    controller.setMenuBar(nullptr);
}
