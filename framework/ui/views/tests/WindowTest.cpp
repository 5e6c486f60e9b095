/*
 * Follows UWindow from construction to close: style, ownership, controllers, notices to the menu
 * bar and the desktop, show states, and the geometry kept in the preferences. Recording classes
 * stand in for the controller, the menu bar and the desktop and collect what they are told in
 * vectors, so the tests can check order and number as well as content. Installed puts an
 * application or desktop into its global place and is declared before the windows, so that it goes
 * after them. Saved geometry lives in the global FDefaultPool, which outlasts a test, so tests
 * that write sections there remove them again.
 */
#include "ui/views/controller/FController.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/window/IWindowMenuBar.h"
#include "ui/views/window/IWindowStateHandler.h"
#include "ui/views/window/URenderWindow.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "base/preferences/FDefaultPool.h"
#include "base/preferences/FDefaults.h"
#include "ui/graphics/types/UPoint.h"
#include "base/core/object/OneTimeProcedure.h"
#include "base/objects/attributes/FAttributes.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace Quillmark::ViewTests {
namespace {

// kCustomLook takes away kFrame and kTitle at construction but leaves kSizable. No platform window
// exists until the first show.
TEST(Window, CustomLookDropsTheDecorationAndANewWindowIsHidden)
{
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kDocument, URect(0, 0, 10, 10),
        UWindow::kCustomLook | UWindow::kFrame | UWindow::kTitle | UWindow::kSizable));
    EXPECT_EQ(window->getStyle(), uint32(UWindow::kCustomLook | UWindow::kSizable));
    EXPECT_FALSE(window->isShown());
    // Size limits are kept in a rectangle: left and top are the smallest width and height, right
    // and bottom the largest. These are the values a new window starts with.
    EXPECT_EQ(static_cast<const Rect&>(window->getSizeLimits()), Rect(80, 20, 10000, 10000));
    EXPECT_TRUE(window->show()) << "the first show makes the platform window";
    EXPECT_NE(window->getPlatformWindow(), nullptr);
    EXPECT_TRUE(window->isShown());
}

// A window answers isShown and isEnabled from its own flags. The child sits in a disabled view
// that belongs to no window, and still says yes to both until it is disabled itself.
TEST(Window, ShownAndEnabledDoNotAskAParent)
{
    ShownWindow parent;
    OPtr<TestWindow> child = adoptRef(new TestWindow(UWindow::kChild));
    child->setFlags(UView::kVisible, true);
    // addSubview takes over one reference, and the OPtr keeps another. Without the extra one both
    // would release the same reference.
    child->addRef();
    OPtr<UView> disabled = adoptRef(new UView);
    disabled->setEnabled(false);
    disabled->addSubview(child);
    EXPECT_TRUE(child->isShown());
    EXPECT_TRUE(child->isEnabled());

    child->setEnabled(false);
    EXPECT_FALSE(child->isEnabled());
    EXPECT_TRUE(parent.window->isShown());
    // For a window that has a platform window, the change is passed on to it, exactly once.
    parent.window->setEnabled(false);
    ASSERT_EQ(parent.platform->enabled.size(), 1U);
    EXPECT_FALSE(parent.platform->enabled[0]);
}

TEST(Window, StyleFlagsAfterTheFirstShow)
{
    ShownWindow shown;
    // Switched on first, so that switching it off below is a real change. The list of features is
    // then cleared to leave out this call.
    shown.window->setStyleFlags(UWindow::kMaximize, true);
    shown.platform->features.clear();

    shown.window->setStyleFlags(UWindow::kSizable, true);
    EXPECT_FALSE(shown.window->getStyle() & UWindow::kSizable) << "fixed once the platform window exists";
    shown.window->setStyleFlags(UWindow::kCloseOnEnter, true);
    EXPECT_TRUE(shown.window->getStyle() & UWindow::kCloseOnEnter);
    EXPECT_TRUE(shown.platform->features.empty()) << "a runtime bit does not reach the platform";

    // Of the bits tried here, this is the one that may change later and also has to reach the
    // platform, where it becomes the maximize box.
    shown.window->setStyleFlags(UWindow::kMaximize, false);
    EXPECT_FALSE(shown.window->getStyle() & UWindow::kMaximize);
    ASSERT_EQ(shown.platform->features.size(), 1U);
    EXPECT_EQ(shown.platform->features[0].feature, IPlatformWindow::kMaximizeBox);
    EXPECT_FALSE(shown.platform->features[0].on);

    // A style of 0 does not wipe the bits that were fixed when the platform window was made.
    shown.window->setStyle(0);
    EXPECT_NE(shown.window->getStyle(), 0U);
}

TEST(Window, OwnedWindowsMoveBetweenOwners)
{
    OPtr<TestWindow> first = adoptRef(new TestWindow);
    OPtr<TestWindow> second = adoptRef(new TestWindow);
    OPtr<TestWindow> owned = adoptRef(new TestWindow);

    first->addOwnedWindow(owned);
    // Adding a window twice lists it once.
    first->addOwnedWindow(owned);
    EXPECT_EQ(first->getOwnedWindows().count(), 1);
    EXPECT_EQ(owned->getOwnerWindow(), first.get());

    second->setOwner(static_cast<UView*>(first.get()));
    // setOwner files the window in the new owner's list and takes it out of the old one, so it
    // does not stand in two lists. That is why the first window has nothing left to remove.
    owned->setOwner(static_cast<UView*>(second.get()));
    EXPECT_FALSE(first->getOwnedWindows().containsIdentical(owned));
    EXPECT_TRUE(second->getOwnedWindows().containsIdentical(owned));
    EXPECT_EQ(owned->getOwnerWindow(), second.get());
    EXPECT_FALSE(first->removeOwnedWindow(owned));
    EXPECT_TRUE(second->removeOwnedWindow(owned));
    EXPECT_EQ(owned->getOwnerWindow(), nullptr);
    first->removeOwnedWindow(second);
}

// An owner's list does not keep its windows alive: one that is destroyed takes itself out. In the
// other direction, an owner that goes releases one reference of each window still listed and
// clears that window's owner.
TEST(Window, AnOwnedWindowThatGoesLeavesItsOwnersList)
{
    OPtr<TestWindow> survivor = adoptRef(new TestWindow);
    {
        OPtr<TestWindow> owner = adoptRef(new TestWindow);
        {
            OPtr<TestWindow> owned = adoptRef(new TestWindow);
            owner->addOwnedWindow(owned);
        }
        EXPECT_EQ(owner->getOwnedWindows().count(), 0);
        // Pays for the reference that the owner releases when it goes. The count rises to 2 here
        // and is back at 1 once the scope ends.
        survivor->addRef();
        owner->addOwnedWindow(survivor);
    }
    EXPECT_EQ(survivor->getOwnerWindow(), nullptr);
    EXPECT_EQ(refCount(survivor), 1U) << "the owner released the window's own reference";
}

// The attribute comes back as a new value object whose single reference belongs to the caller. A
// window type without a name, such as the desktop's, yields null instead.
TEST(Window, WindowTypeAttribute)
{
    struct Case {
        int32 type;
        const char16* name;
    } cases[] = {
        { UWindow::kChild, u"child" },
        { UWindow::kDocument, u"document" },
        { UWindow::kPopup, u"popup" },
        { UWindow::kDesktop, nullptr },
    };
    for (const Case& c : cases) {
        OPtr<TestWindow> window = adoptRef(new TestWindow(c.type));
        IWindow* face = queryInterfaceOf<IWindow>(static_cast<UView*>(window.get()));
        ASSERT_NE(face, nullptr);
        IValue* value = face->getAttribute("windowType");
        // The value does not depend on this interface pointer, so the pointer can be given back
        // before the value is read.
        face->release();
        if (!c.name) {
            EXPECT_EQ(value, nullptr);
            continue;
        }
        ASSERT_NE(value, nullptr);
        auto* text = static_cast<UStringValue*>(CmObject::fromInterface(value));
        EXPECT_EQ(text->getString().compare(ConstString(c.name)), 0);
        EXPECT_EQ(refCount(value), 1U);
        value->release();
    }
}

// A render window counts as open from the start, with a frame of 1 x 1, and offers no
// "windowType". Its copy is a render window again.
TEST(Window, ARenderWindowIsOpenWithoutAPlatformWindow)
{
    OPtr<URenderWindow> render = adoptRef(new URenderWindow);
    EXPECT_EQ(render->getWindowType(), UWindow::kRender);
    EXPECT_TRUE(render->isWindowOpen());
    EXPECT_EQ(static_cast<const Rect&>(render->getFrame()), Rect(0, 0, 1, 1));
    EXPECT_TRUE(render->isTypeOf("UWindow", true));
    // With true the question also covers base classes, with false the exact class alone. A
    // URenderWindow is therefore a UWindow in the first sense and not in the second.
    EXPECT_FALSE(render->isTypeOf("UWindow", false));
    IWindow* face = queryInterfaceOf<IWindow>(static_cast<UView*>(render.get()));
    EXPECT_EQ(face->getAttribute("windowType"), nullptr);
    face->release();

    OPtr<URenderWindow> copy = adoptRef(static_cast<URenderWindow*>(render->clone()));
    EXPECT_EQ(copy->getWindowType(), UWindow::kRender);

    OPtr<TestWindow> child = adoptRef(new TestWindow(UWindow::kChild));
    // The subview list takes over this reference, while the OPtr keeps its own.
    child->addRef();
    render->addSubview(child);
    EXPECT_EQ(child->getWindow(), render.get()) << "a child window answers its parent's window";
}

// A controller that records the names of the messages it gets.
class RecordingController : public FController {
public:
    // Adds one entry to names and one to states per message, so equal indexes belong together. It
    // answers 1 to everything, and oldSize keeps its last value when a message carries no
    // "OldSize".
    int32 handleMessage(FMessage& message) override
    {
        names.emplace_back(message.getName());
        states.push_back(message.getInt("state"));
        if (auto* rect = static_cast<URect*>(message.getObject("OldSize")))
            oldSize = *rect;
        return 1;
    }
    URect oldSize;
    std::vector<std::string> names;
    // Each message's "state", 0 where it has none.
    std::vector<int64> states;
};

// The controller focus is a separate slot that stays empty while the window's own controller has
// the focus. Giving the focus to that controller therefore clears the slot: the previous holder
// hears "ResetControllerFocus", the window's controller "SetControllerFocus", and
// getControllerFocus returns null.
TEST(Window, ControllerFocusFallsBackToTheWindowController)
{
    OPtr<TestWindow> window = adoptRef(new TestWindow);
    OPtr<RecordingController> controller = adoptRef(new RecordingController);
    OPtr<RecordingController> focus = adoptRef(new RecordingController);
    window->setWindowController(controller);
    // One reference is the test's, the other the window's, as a window keeps its controller alive.
    EXPECT_EQ(refCount(static_cast<CmObject*>(controller)), 2U);

    window->setControllerFocus(focus);
    ASSERT_EQ(focus->names.size(), 1U);
    EXPECT_EQ(focus->names[0], "SetControllerFocus");

    window->setControllerFocus(controller);
    EXPECT_EQ(window->getControllerFocus(), nullptr);
    ASSERT_EQ(focus->names.size(), 2U);
    EXPECT_EQ(focus->names[1], "ResetControllerFocus");
    ASSERT_EQ(controller->names.size(), 1U);
    EXPECT_EQ(controller->names[0], "SetControllerFocus");

    window->setName(u"title");
    EXPECT_EQ(controller->names.back(), "MsgWindowTitle");
}

TEST(Window, AWindowIsNeverItsOwnController)
{
    // A window class that is its own controller.
    class ControllingWindow : public TestWindow, public IController {
        QM_REFCOUNT_METHODS(TestWindow)
    public:
        tresult queryInterface(const FUID& iid, void** obj) override
        {
            if (answerInterface<IController>(iid, this, obj))
                return kResultOk;
            return TestWindow::queryInterface(iid, obj);
        }
        int32 interpret(FMessage&) override { return 0; }
        UValue* findValue(const char8*) override { return nullptr; }
        bool checkCondition(const char8*) override { return false; }
        CmObject* getObject(const char8*) override { return nullptr; }
        bool setObject(const char8*, CmObject*, bool) override { return false; }
        IController* getSubController(const char8*) override { return nullptr; }
        UView* createView(UIElement*) override { return nullptr; }
    };
    OPtr<ControllingWindow> window = adoptRef(new ControllingWindow);
    // A window keeps a reference to its controller, so as its own controller it would hold itself
    // and not be freed. The call has to leave the controller empty.
    window->setWindowController(window.get());
    EXPECT_EQ(window->getWindowController(), nullptr);
}

// A copy takes over values such as the style and the opacity. The platform window, the controller,
// the subviews and the owned windows belong to the source alone; sharing them would leave two
// windows in charge of the same objects.
TEST(Window, CopyHoldsNoneOfTheSourcesPointers)
{
    ShownWindow shown;
    OPtr<RecordingController> controller = adoptRef(new RecordingController);
    shown.window->setWindowController(controller);
    shown.window->addSubview(new UView(URect(0, 0, 5, 5), nullptr));
    OPtr<TestWindow> owned = adoptRef(new TestWindow);
    shown.window->addOwnedWindow(owned);
    shown.window->setOpacity(0.5F);

    OPtr<TestWindow> copy = adoptRef(static_cast<TestWindow*>(shown.window->clone()));
    EXPECT_EQ(copy->getPlatformWindow(), nullptr);
    EXPECT_EQ(copy->getWindowController(), nullptr);
    EXPECT_EQ(copy->getSubviewCount(), 0);
    EXPECT_EQ(copy->getOwnedWindows().count(), 0);
    EXPECT_FLOAT_EQ(copy->getOpacity(), 0.5F);
    EXPECT_EQ(copy->getStyle(), shown.window->getStyle());
    shown.window->removeOwnedWindow(owned);
}

// Counts how often the view joins and leaves a live tree.
class AttachCountingView : public UView {
public:
    AttachCountingView()
        : UView(URect(0, 0, 5, 5), nullptr)
    {
    }
    // Counts and then lets the base class do the real work, so that the view is attached like any
    // other.
    bool attached(UView* parent) override
    {
        ++attaches;
        return UView::attached(parent);
    }
    bool removed(UView* parent) override
    {
        ++removals;
        return UView::removed(parent);
    }
    int attaches = 0;
    int removals = 0;
};

// Hiding must not take the view tree apart. A detach would raise removals above 0, and attaching
// again on show would bring attaches to 2. The focus view would have no reason to survive either
// of them.
TEST(Window, HidingAndShowingAgainOnlyHideAndShowThePlatformWindow)
{
    ShownWindow shown;
    auto* view = new AttachCountingView;
    shown.window->addSubview(view);
    shown.window->setFocusView(view);
    ASSERT_EQ(view->attaches, 1);

    EXPECT_TRUE(shown.window->hide());
    EXPECT_FALSE(shown.window->isShown());
    EXPECT_EQ(shown.platform->shown.back(), false);
    EXPECT_TRUE(view->isAttached()) << "the tree stays live while the window is hidden";
    EXPECT_EQ(view->removals, 0);
    EXPECT_EQ(shown.window->getFocusView(), view);

    EXPECT_TRUE(shown.window->show());
    EXPECT_TRUE(shown.window->isShown());
    EXPECT_EQ(shown.platform->shown.back(), true);
    EXPECT_EQ(view->attaches, 1);
    EXPECT_EQ(shown.window->getFocusView(), view);
}

// The window refers to views in its tree as focus and tracking view, so taking a view out has to
// clear both roles. Otherwise the window would go on sending events to a view that may be gone.
TEST(Window, RemovedViewsAreForgotten)
{
    ShownWindow shown;
    auto* view = new UView(URect(0, 0, 5, 5), nullptr);
    shown.window->addSubview(view);
    shown.window->setFocusView(view);
    shown.window->setTrackingView(view);
    // The reference from new now belongs to the tree, and the two roles together add one more.
    EXPECT_EQ(refCount(view), 2U);
    shown.window->removeSubview(view);
    EXPECT_EQ(shown.window->getFocusView(), nullptr);
    EXPECT_EQ(shown.window->getTrackingView(), nullptr);
    EXPECT_EQ(refCount(view), 1U);
    // removeSubview hands the tree's reference back to the caller, who has to release it.
    view->release();
}

TEST(Window, InvalidationNeedsAPlatformWindowAndAnArea)
{
    OPtr<TestWindow> window = adoptRef(new TestWindow);
    EXPECT_FALSE(window->invalidate(URect(0, 0, 10, 10)));
    ShownWindow shown;
    // Top and bottom are both 5, so the rectangle has no height and nothing to repaint.
    EXPECT_FALSE(shown.window->invalidate(URect(0, 5, 10, 5)));
    EXPECT_TRUE(shown.window->invalidate(URect(0, 0, 10, 10)));
    ASSERT_EQ(shown.platform->invalidated.size(), 1U);
}

// A menu bar that records the windows it lists.
class RecordingMenuBar : public FObject, public IWindowMenuBar {
    QM_REFCOUNT_METHODS(FObject)
public:
    // Answers IWindowMenuBar itself; other ids go on to FObject.
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IWindowMenuBar>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    void attach(UWindow*) override { ++attached; }
    void detach(UWindow*) override { ++detached; }
    void addWindowEntry(UWindow* window) override { entries.push_back(window); }
    void removeWindowEntry(UWindow* window) override { std::erase(entries, window); }
    void windowTitleChanged(UWindow*) override { ++titles; }
    void runCommand(int32) override { }
    void menuSelected(void*, void*) override { }

    std::vector<UWindow*> entries;
    int32 attached = 0;
    int32 detached = 0;
    int32 titles = 0;
};

// An application in the mode where the windows of the frame window are owned by it.
class OwningApplication : public IViewApplication {
public:
    int32 getWindowMode() override { return kFrameOwned; }
    UScheme* getCurrentScheme() override { return nullptr; }
    UScheme* getDefaultScheme() override { return nullptr; }
    void activateMainFrameWindow() override { }
    void setActiveDocument(CmObject*) override { }
    bool showContextMenu(UView*, bool) override { return false; }
};

// A desktop that counts its notices and has one window under the mouse.
class RecordingDesktop : public IViewDesktop {
public:
    void setIdleView(UView*, bool) override { }
    void forgetView(UView* view) override { forgotten.push_back(view); }
    UWindow* getMouseWindow() override { return mouseWindow; }
    void setMouseWindow(UWindow* window) override { mouseWindow = window; }
    UWindow* getActiveWindow() override { return nullptr; }
    void windowActivated(UWindow*, bool) override { }
    void adoptWindowFocus(UWindow*) override { ++focusAdoptions; }
    bool isFrontWindowOfItsType(UWindow*) override { return true; }
    void addWindow(UWindow* window) override { registered.push_back(window); }
    void bringToFront(UWindow*) override { }
    bool removeWindow(UWindow*) override { return true; }
    void addOwnedWindow(UWindow*) override { }
    void windowsChanged() override { ++changes; }
    UView* getFocusView() override { return nullptr; }
    bool setFocus(UView*) override { return false; }
    bool setCursor(UCursor*, UView*) override { return false; }
    // Knows a front window for the document type alone, and that one is whatever the test has put
    // into frontDocument.
    UWindow* findWindowOfType(int32 type) override { return type == UWindow::kDocument ? frontDocument : nullptr; }
    bool isModal() override { return false; }
    void setWaitCursor(bool, UCursor*) override { }
    bool isWaitCursorShown() override { return false; }
    void dropIdleView(UView*) override { }
    void reportWindowEvent(UWindow* window, WindowEvent event) override { events.push_back({ window, event }); }
    UWindow* getFrameWindow() override { return frameWindow; }
    void sendWindowToBack(UWindow* window) override { sentToBack.push_back(window); }
    void endEditIn(UWindow* window) override { editsEnded.push_back(window); }
    void changeModalCount(int32) override { }
    UWindow* getCaptureWindow() override { return nullptr; }
    void setCaptureWindow(UWindow*) override { }
    UView* getEditingView() override { return nullptr; }
    void dropWindowFocus(UWindow*) override { }
    bool moveFocus(bool) override { return false; }
    bool getMousePos(UPoint&) override { return false; }

    // The defaulted comparison covers window and kind of event, so whole lists of events can be
    // compared at once.
    struct Event {
        UWindow* window;
        WindowEvent event;
        bool operator==(const Event&) const = default;
    };
    // Plain pointers set by the tests. The desktop owns none of these windows, so a test must not
    // let it use one that is gone.
    UWindow* mouseWindow = nullptr;
    UWindow* frameWindow = nullptr;
    UWindow* frontDocument = nullptr;
    std::vector<Event> events;
    std::vector<UWindow*> sentToBack;
    std::vector<UWindow*> editsEnded;
    std::vector<UView*> forgotten;
    std::vector<UWindow*> registered;
    int32 focusAdoptions = 0;
    int32 changes = 0;
};

// Installs an environment object for one test.
template<class T, void (*install)(T*)>
struct Installed {
    // The setter is a template argument, for example setViewDesktop. The destructor installs null
    // rather than an earlier object, so two of these for the same setter must not be nested.
    // Copying is ruled out because the copy's end would uninstall the object too early.
    explicit Installed(T* object) { install(object); }
    ~Installed() { install(nullptr); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;
};

// A window that is owned shows up in its owner's menu bar and, through that owner, further up.
// Here owned goes into the bars of middle and top, and disappears from both when middle gives it
// up.
TEST(Window, OwnedWindowsAreListedInTheOwnersMenuBars)
{
    OwningApplication application;
    RecordingDesktop desktop;
    Installed<IViewApplication, setViewApplication> app(&application);
    Installed<IViewDesktop, setViewDesktop> desk(&desktop);

    OPtr<TestWindow> top = adoptRef(new TestWindow);
    OPtr<TestWindow> middle = adoptRef(new TestWindow);
    OPtr<TestWindow> owned = adoptRef(new TestWindow);
    OPtr<RecordingMenuBar> topMenu = adoptRef(new RecordingMenuBar);
    OPtr<RecordingMenuBar> middleMenu = adoptRef(new RecordingMenuBar);
    top->setMenuBar(topMenu);
    middle->setMenuBar(middleMenu);
    // Top alone gets this flag, yet middle's bar lists its owned window as well.
    top->setWindowFlags(UWindow::kWindowListsOwned, true);
    top->addOwnedWindow(middle);

    middle->addOwnedWindow(owned);
    EXPECT_EQ(middleMenu->entries, std::vector<UWindow*> { owned.get() });
    EXPECT_EQ(topMenu->entries, (std::vector<UWindow*> { middle.get(), owned.get() }));
    // One notice for each of the two addOwnedWindow calls. The new name below brings the third.
    EXPECT_EQ(desktop.changes, 2);

    owned->setName(u"renamed");
    EXPECT_EQ(middleMenu->titles, 1);
    EXPECT_EQ(desktop.changes, 3);

    EXPECT_TRUE(middle->removeOwnedWindow(owned));
    EXPECT_TRUE(middleMenu->entries.empty());
    EXPECT_EQ(topMenu->entries, std::vector<UWindow*> { middle.get() });
    top->removeOwnedWindow(middle);
    // The test and the window hold one reference each. Listing and removing windows has left none
    // behind.
    EXPECT_EQ(refCount(middleMenu), 2U);
}

// A window registers with the desktop once, on its first show, but a document window takes over
// the focus on every show. The count is 2 after two shows and 3 after activate, and
// kKeepDesktopFocus then holds it at 3.
TEST(Window, TheDesktopHearsOfShowingActivationAndRemovedViews)
{
    RecordingDesktop desktop;
    Installed<IViewDesktop, setViewDesktop> desk(&desktop);
    ShownWindow shown;
    ASSERT_EQ(desktop.registered, std::vector<UWindow*> { shown.window.get() });
    shown.window->hide();
    shown.window->show();
    EXPECT_EQ(desktop.registered.size(), 1U) << "registered on the first show only";

    EXPECT_EQ(desktop.focusAdoptions, 2) << "a document window is activated whenever it is shown";
    shown.window->activate();
    EXPECT_EQ(desktop.focusAdoptions, 3);
    shown.window->setStyleFlags(UWindow::kKeepDesktopFocus, true);
    shown.window->activate();
    EXPECT_EQ(desktop.focusAdoptions, 3);

    auto* view = new UView(URect(0, 0, 5, 5), nullptr);
    shown.window->addSubview(view);
    shown.window->removeSubview(view);
    // A removed view is reported to the desktop, which might otherwise still refer to it. The test
    // owns the view again and releases it after this check.
    EXPECT_EQ(desktop.forgotten.back(), view);
    view->release();
}

// When a view moves while the mouse rests, no real mouse event arrives, although something else
// may now lie under the pointer. The window posts a mouse move to itself instead. The panel that
// moves is the parent of the tracked leaf, so moving a view further up is enough.
TEST(Window, MovingTheViewUnderTheMousePostsAMouseMove)
{
    RecordingDesktop desktop;
    Installed<IViewDesktop, setViewDesktop> desk(&desktop);
    ShownWindow shown;
    auto* panel = new UView(URect(0, 0, 50, 50), nullptr);
    auto* leaf = new UView(URect(0, 0, 5, 5), nullptr);
    panel->addSubview(leaf);
    shown.window->addSubview(panel);
    shown.window->setTrackingView(leaf);
    desktop.mouseWindow = shown.window;

    FMessenger* messenger = FMessenger::instance();
    UView* receiver = shown.window;
    // Nothing is waiting before the move, so the message found afterwards comes from setSize.
    EXPECT_FALSE(messenger->isPending(receiver, "handleMouseMove"));
    panel->setSize(URect(10, 0, 60, 50), false);
    EXPECT_TRUE(messenger->isPending(receiver, "handleMouseMove"));
    // The desktop is declared before the window and outlives it, so its pointer is cleared here.
    desktop.mouseWindow = nullptr;
}

} // namespace
// A change of show state sends two kinds of messages: the state being left reports 0, and only
// then does the new one report 1. From maximized to minimized that is "MsgWindowMaximized" with 0,
// then "MsgWindowMinimized" with 1. Returning to normal has just the first half, and asking for
// the state already held sends nothing.
TEST(Window, ShowStatesLeaveTheOldStateBeforeEnteringTheNew)
{
    ShownWindow shown;
    OPtr<RecordingController> controller = adoptRef(new RecordingController);
    shown.window->setWindowController(controller);
    OPtr<TestWindow> owned = adoptRef(new TestWindow(UWindow::kFloating));
    OPtr<TestWindow> ownMinimizer = adoptRef(new TestWindow(UWindow::kFloating, URect(0, 0, 400, 300), UWindow::kMinimize));
    shown.window->addOwnedWindow(owned);
    shown.window->addOwnedWindow(ownMinimizer);
    // Both owned windows are minimized before the owner goes down and comes back. The one without
    // kMinimize follows its owner up again; the other has the style to be minimized by itself and
    // is left alone.
    owned->setShowState(UWindow::kMinimized);
    ownMinimizer->setShowState(UWindow::kMinimized);

    shown.window->maximize(true);
    shown.window->minimize(true);
    shown.window->setShowState(UWindow::kMaximized);
    shown.window->applyShowState(UWindow::kNormal);
    shown.window->maximize(false); // already normal
    // The platform is asked three times: to maximize, to minimize and to maximize again. Neither
    // the step to normal through applyShowState nor the last maximize(false) adds an entry.
    EXPECT_EQ(shown.platform->showStates, (std::vector<int32> { 2, 1, 2 })) << "applyShowState asks no platform";
    EXPECT_EQ(controller->names,
        (std::vector<std::string> { "MsgWindowMaximized", "MsgWindowMaximized", "MsgWindowMinimized",
            "MsgWindowMinimized", "MsgWindowMaximized", "MsgWindowMaximized" }));
    EXPECT_EQ(controller->states, (std::vector<int64> { 1, 0, 1, 0, 1, 0 }));
    EXPECT_FALSE(owned->isMinimized()) << "owned windows come back with their owner";
    EXPECT_TRUE(ownMinimizer->isMinimized()) << "one that minimizes alone stays";

    EXPECT_TRUE(shown.window->canChangeSize());
    shown.window->maximize(true);
    EXPECT_FALSE(shown.window->canChangeSize());
}

// setRects takes the outer frame and the client rectangle. The message depends on the client
// rectangle: its change from 400 to 500 wide sends "MsgWindowSized" with the old 400 x 300, while
// the second call shifts the frame alone and sends nothing.
TEST(Window, ASizeChangeTellsTheControllerTheOldClientRectangle)
{
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kDocument, URect(0, 0, 400, 300)));
    OPtr<RecordingController> controller = adoptRef(new RecordingController);
    window->setWindowController(controller);
    window->setRects(URect(10, 0, 510, 300), URect(0, 0, 500, 300));
    window->setRects(URect(20, 0, 520, 300), URect(0, 0, 500, 300)); // moved only
    EXPECT_EQ(controller->names, std::vector<std::string> { "MsgWindowSized" });
    EXPECT_EQ(static_cast<const Rect&>(controller->oldSize), Rect(0, 0, 400, 300));
    // The collecting of repaints around a size change has been closed again; left open, it would
    // go on holding them back.
    EXPECT_FALSE(window->isCollectingUpdates());
}

// The first show does what happens once in a window's life: it reads the saved section, joins the
// frame window and reports the opening. Size 320 x 240 at (100, 80) gives the rectangle (100, 80,
// 420, 320), which is set before the window is maximized, so that leaving the maximized state
// leads back to it.
TEST(Window, TheFirstShowRestoresTheSavedStateAndJoinsTheFrameWindow)
{
    OwningApplication application;
    RecordingDesktop desktop;
    Installed<IViewApplication, setViewApplication> app(&application);
    Installed<IViewDesktop, setViewDesktop> desk(&desktop);
    FDefaults* saved = FDefaultPool::global().getDefaults("SavedWindow", 0, true);
    ASSERT_NE(saved, nullptr);
    saved->setObject("Size", new UPoint(320, 240));
    saved->setObject("Location", new UPoint(100, 80));
    saved->setInt("Maximized", 1);
    saved->setFloat("Opacity", 0.5);

    OPtr<TestWindow> frame = adoptRef(new TestWindow);
    desktop.frameWindow = frame;
    uint32 style = UWindow::kRememberSize | UWindow::kRememberPosition | UWindow::kMaximize | UWindow::kTransparent
        | UWindow::kSystemMenu;
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kDocument, URect(0, 0, 400, 300), style));
    // The identifier names the section to read, so it has to be set before the first show.
    window->setIdentifier(u"SavedWindow");
    OPtr<RecordingController> controller = adoptRef(new RecordingController);
    window->setWindowController(controller);
    ASSERT_TRUE(window->show());

    EXPECT_EQ(window->getOwnerWindow(), frame.get()) << "the frame window owns the application's windows";
    Rect restored;
    // The frame of a maximized window would show the maximized size, so the platform is asked for
    // the rectangle it would return to.
    ASSERT_TRUE(window->getPlatformWindow()->getRestoredRect(restored));
    EXPECT_EQ(restored, Rect(100, 80, 420, 320)) << "saved size and location, before maximizing";
    EXPECT_TRUE(window->isMaximized());
    EXPECT_FLOAT_EQ(window->getOpacity(), 0.5F);
    // Size messages are left out of the comparison, which is about the opening and the show state.
    std::erase(controller->names, "MsgWindowSized");
    EXPECT_EQ(controller->names, (std::vector<std::string> { "Before Open", "MsgWindowMaximized" }));
    RecordingDesktop::Event opened { window.get(), IViewDesktop::WindowEvent::kOpened };
    ASSERT_FALSE(desktop.events.empty());
    EXPECT_EQ(desktop.events.front(), opened);

    // Shown again: nothing is read again and the opening is not reported again.
    window->hide();
    // The saved section still says maximized. If the second show read it again, the window would
    // be maximized once more and its controller would hear of it.
    window->maximize(false);
    controller->names.clear();
    ASSERT_TRUE(window->show());
    std::erase(controller->names, "MsgWindowSized");
    EXPECT_TRUE(controller->names.empty());
    EXPECT_EQ(std::count(desktop.events.begin(), desktop.events.end(), opened), 1);
    FDefaultPool::global().removeDefaults("SavedWindow", 0);
}

// The desktop hears of a move when the frame changes and the client rectangle does not, and of a
// size change when the client rectangle does. In the second call the left edge stays at 10 and the
// width grows by 100, so it reports kSized alone.
TEST(Window, MovesSizesAndMinimizingReachTheDesktop)
{
    RecordingDesktop desktop;
    Installed<IViewDesktop, setViewDesktop> desk(&desktop);
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kDocument, URect(0, 0, 400, 300)));
    window->setRects(URect(10, 0, 410, 300), URect(0, 0, 400, 300));
    window->setRects(URect(10, 0, 510, 300), URect(0, 0, 500, 300));
    using E = IViewDesktop::WindowEvent;
    EXPECT_EQ(desktop.events,
        (std::vector<RecordingDesktop::Event> { { window.get(), E::kMoved }, { window.get(), E::kSized } }));
    EXPECT_EQ(desktop.editsEnded, std::vector<UWindow*> { window.get() }) << "a size change ends an edit in the window";

    window->minimize(true);
    EXPECT_TRUE(desktop.sentToBack.empty()) << "only the front-most document window goes to the back";
    window->minimize(false);
    // From here on the desktop names this window as the front document, which is what makes the
    // second minimize send it to the back.
    desktop.frontDocument = window;
    window->minimize(true);
    EXPECT_EQ(desktop.sentToBack, std::vector<UWindow*> { window.get() });
}

namespace {

// An application whose frame-window mode a test picks.
class ModeApplication : public OwningApplication {
public:
    // Read afresh at each call, so a test can switch the mode while the application stays
    // installed.
    int32 getWindowMode() override { return mode; }
    int32 mode = kFrameOwned;
};

constexpr uint32 kRememberedGeometry = UWindow::kRememberSize | UWindow::kRememberPosition | UWindow::kMaximize;

// A document window that keeps its geometry under the identifier "KeptWindow".
OPtr<TestWindow> keptWindow(int32 defaultsIndex = 0)
{
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kDocument, URect(0, 0, 400, 300), kRememberedGeometry));
    window->setIdentifier(u"KeptWindow");
    // Picks one of several sections under the same identifier: index 0 uses "KeptWindow" itself
    // and index 1 uses "KeptWindow#1". Like the identifier, it has to be set before the first show
    // reads the section.
    window->setDefaultsIndex(defaultsIndex);
    return window;
}

// Closing a maximized window saves the geometry it would return to, along with the maximized flag.
// Both modes save the same values, and both bring the rectangle back. The flag is obeyed only with
// kFrameOwned; with mode 0 the window reopens at its normal size.
TEST(Window, AWindowClosedMaximizedKeepsItsRestoredGeometryAndReopensThere)
{
    ModeApplication application;
    Installed<IViewApplication, setViewApplication> app(&application);
    for (int32 mode : { IViewApplication::kFrameOwned, 0 }) {
        application.mode = mode;
        OPtr<TestWindow> window = keptWindow();
        ASSERT_TRUE(window->show());
        window->setClientSize(UPoint(320, 240));
        window->setPosition(UPoint(100, 80));
        window->maximize(true);
        window->closeNow();
        // The last argument false looks the section up without making one, so finding it shows
        // that closeNow wrote it.
        FDefaults* saved = FDefaultPool::global().getDefaults("KeptWindow", 0, false);
        ASSERT_NE(saved, nullptr) << mode;
        EXPECT_EQ(saved->getInt("Maximized"), 1) << mode;
        auto* size = static_cast<UPoint*>(saved->getObject("Size", "UPoint"));
        auto* location = static_cast<UPoint*>(saved->getObject("Location", "UPoint"));
        ASSERT_TRUE(size && location) << mode;
        EXPECT_EQ(Point(*size), Point(320, 240)) << "the restored size, not the maximized one";
        EXPECT_EQ(Point(*location), Point(100, 80));

        OPtr<TestWindow> reopened = keptWindow();
        ASSERT_TRUE(reopened->show());
        Rect restored;
        ASSERT_TRUE(reopened->getPlatformWindow()->getRestoredRect(restored));
        // The saved position plus the saved size: 100 + 320 and 80 + 240.
        EXPECT_EQ(restored, Rect(100, 80, 420, 320)) << mode;
        EXPECT_EQ(reopened->isMaximized(), mode == IViewApplication::kFrameOwned) << mode;
        reopened->closeNow();
        // Empties the section, so that the second mode does not start from what the first has
        // saved.
        FDefaultPool::global().removeDefaults("KeptWindow", 0);
    }
}

// The two windows share an identifier and differ in their index, so each has to find its own
// width: 200 + 0 x 100 = 200 and 200 + 1 x 100 = 300.
TEST(Window, DefaultsIndexesKeepSeparateSectionsAndSmallSizesAreRaised)
{
    for (int32 index : { 0, 1 }) {
        OPtr<TestWindow> window = keptWindow(index);
        ASSERT_TRUE(window->show());
        window->setClientSize(UPoint(200 + index * 100, 150));
        window->closeNow();
    }
    // Builds a window that is not shown, just to reach the section it would use. The section
    // belongs to the pool and is still valid after that window has gone. The result is -1 when the
    // section or the size in it is missing.
    auto savedWidth = [](int32 index) {
        FDefaults* saved = keptWindow(index)->getSavedStateSection(false);
        auto* size = saved ? static_cast<UPoint*>(saved->getObject("Size", "UPoint")) : nullptr;
        return size ? size->x : -1;
    };
    EXPECT_EQ(savedWidth(0), 200);
    EXPECT_EQ(savedWidth(1), 300);

    OPtr<TestWindow> window = keptWindow(1);
    // A minimum of 350 x 200 with a maximum of 0 x 0, which sets no upper bound. The limits have
    // to be in place before the show that reads the saved size.
    window->setSizeLimits(URect(350, 200, 0, 0));
    ASSERT_TRUE(window->show());
    UPoint size;
    window->getClientSize(size);
    EXPECT_EQ(Point(size), Point(350, 200)) << "the saved 300 x 150 raised to the minimum";
    window->closeNow();
    FDefaultPool::global().removeDefaults("KeptWindow", 0);
    FDefaultPool::global().removeDefaults("KeptWindow#1", 0);
}

// Stand-ins of the application layer's content view and a subclass of it.
class UBaseView : public UView {
    // The class name given here matters, since a window can take its identifier from the class
    // names of its content and controller.
    QM_CLASS(UBaseView, UView)
};

class MixerPage : public UBaseView {
    QM_CLASS(MixerPage, UBaseView)
};

class PageController : public FController {
    QM_CLASS(PageController, FController)
};

// The content's class name is used first, if it is a real subclass of UBaseView. A plain UBaseView
// says nothing about the window, so the controller's class name steps in, and without a controller
// the name falls back to "UWindow". A view of another kind also gives "UWindow", even with a
// controller present.
TEST(Window, TheIdentifierComesFromTheContentViewOrItsController)
{
    struct Case {
        const char* what;
        UView* content;
        bool withController;
        const char* identifier;
    } cases[] = {
        { "a subclass of the base view", new MixerPage, true, "MixerPage" },
        { "a plain base view with a controller", new UBaseView, true, "PageController" },
        { "a plain base view alone", new UBaseView, false, "UWindow" },
        { "another view", new UView, true, "UWindow" },
    };
    for (const Case& c : cases) {
        OPtr<TestWindow> window = adoptRef(new TestWindow);
        // The window takes over the view's reference, so the views made in the table need no
        // release of their own.
        window->addSubview(c.content);
        OPtr<PageController> controller = adoptRef(new PageController);
        if (c.withController)
            window->setWindowController(controller.get());
        EXPECT_EQ(window->getIdentifier().compare(ConstString(c.identifier)), 0) << c.what;
        // Kept once found.
        window->removeAll();
        // With content and controller gone, a new search would end at "UWindow". The unchanged
        // answer matters because the identifier names the section for the saved state and must not
        // change between opening and closing.
        window->setWindowController(nullptr);
        EXPECT_EQ(window->getIdentifier().compare(ConstString(c.identifier)), 0) << c.what;
    }
}

TEST(Window, TheWrittenPreferencesAreWellFormed)
{
    TestSupport::TemporaryFolder folder("qm-window-state");
    std::string root = folder.path();
    // The folder is set before the preferences are initialized and loaded, so that they are
    // written below the temporary folder and not into the user's own configuration.
    setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    ASSERT_TRUE(OneTimeProcedure::runInit(50));
    FDefaultPool& pool = FDefaultPool::global();
    ASSERT_TRUE(pool.applyLoaded());
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kDocument, URect(0, 0, 400, 300),
        kRememberedGeometry | UWindow::kRememberViews | UWindow::kTransparent | UWindow::kSystemMenu));
    // The characters & and < have a meaning in XML and have to be escaped when the identifier is
    // written. Unescaped, they would break the file for its next reader.
    window->setIdentifier(u"Kept & <Shown>");
    window->addSubview(new UView(URect(0, 0, 50, 50), u"inner"));
    ASSERT_TRUE(window->show());
    window->closeNow();
    ASSERT_TRUE(pool.save(false));
    // The section is already in the file, so it can leave the pool before the file is checked.
    pool.removeDefaults("Kept & <Shown>", 0);
    std::string file = root + "/quillmark/Defaults.xml";
    std::string text = TestSupport::readFile(file);
    EXPECT_NE(text.find("Opacity"), std::string::npos) << text;
    EXPECT_NE(text.find("Subviews"), std::string::npos) << text;
    // The full check needs xmllint, and the test goes on without it where the tool is not
    // installed. With --noout it prints no document and returns 0 if the file parses.
    if (std::system("command -v xmllint > /dev/null") == 0) {
        EXPECT_EQ(std::system(("xmllint --noout '" + file + "'").c_str()), 0);
    }
}

// A controller that keeps a key of its own with the window's state.
class StateKeepingController : public FController, public IWindowStateHandler {
public:
    QM_REFCOUNT_METHODS(FController)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IWindowStateHandler>(iid, this, obj))
            return kResultOk;
        return FController::queryInterface(iid, obj);
    }
    // Writes a fixed page number next to the window's own keys. As restoredPage starts at 0,
    // finding 3 in it later shows that restoreState ran and got the same attributes.
    void storeState(UWindow*, FAttributes* attributes) override { attributes->setInt64("Page", 3); }
    void restoreState(UWindow*, FAttributes* attributes) override { restoredPage = attributes->getInt64Value("Page"); }
    int64 restoredPage = 0;
};

// Stores a window's state into attributes and reads it back under two conditions. A window that is
// hidden and stays maximized takes the show state alone, since the stored geometry is that of a
// normal window. Once it is shown and told to be normal, size and position are applied too. The
// controller takes part in both directions through IWindowStateHandler.
TEST(Window, AttributesKeepTheGeometryButAHiddenMaximizedWindowTakesOnlyItsShowState)
{
    uint32 style = UWindow::kSizable | UWindow::kMaximize | UWindow::kMinimize;
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kDocument, URect(0, 0, 400, 300), style));
    OPtr<StateKeepingController> controller = adoptRef(new StateKeepingController);
    window->setWindowController(controller.get());
    ASSERT_TRUE(window->show());
    window->setPosition(UPoint(30, 40));
    window->setClientSize(UPoint(250, 150));
    OPtr<FAttributes> attributes = adoptRef(new FAttributes);
    EXPECT_TRUE(window->storeAttributes(*attributes));
    EXPECT_EQ(attributes->getInt64Value("Page"), 3);
    // getObject hands out a reference that the caller has to release, hence adoptRef.
    OPtr<CmObject> stored = adoptRef(attributes->getObject("Size", "UPoint"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(Point(*static_cast<UPoint*>(stored.get())), Point(250, 150));
    // A window that is not maximized writes no such key at all, so the test adds it by hand for
    // the next step.
    EXPECT_FALSE(attributes->hasAttribute("Maximized"));
    attributes->setInt64("Maximized", 1);

    // Hidden and maximized, with its platform window: the show state only.
    window->setClientSize(UPoint(100, 100));
    window->maximize(true);
    window->hide();
    EXPECT_TRUE(window->restoreAttributes(*attributes));
    EXPECT_TRUE(window->isMaximized());
    UPoint size;
    window->getClientSize(size);
    EXPECT_NE(Point(size), Point(250, 150));
    // The controller's part is restored even though the geometry was skipped.
    EXPECT_EQ(controller->restoredPage, 3);

    // Shown and normal: the geometry too.
    attributes->setInt64("Maximized", 0);
    window->show();

    EXPECT_TRUE(window->restoreAttributes(*attributes));
    EXPECT_FALSE(window->isMaximized());
    window->getClientSize(size);
    EXPECT_EQ(Point(size), Point(250, 150));
    UPoint position;
    window->getPosition(position);
    EXPECT_EQ(Point(position), Point(30, 40));
    window->closeNow();
}

} // namespace

} // namespace Quillmark::ViewTests
