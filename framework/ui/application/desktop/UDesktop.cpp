/*
 * Keeps the registered windows in one list, front-most first, and runs searches, broadcasts,
 * closing and key routing over it. The list holds no references, so a window has to be taken out
 * before it dies, through removeWindow or forgetView. The helpers for focus, mouse, cursor, idle
 * time and wheel hold pointers of their own and are told about leaving windows and views
 * separately. Searches hand a filter to findWindow or collectWindows, which walk from the front,
 * so the first hit is the front-most match. Outside code reaches the same object through
 * IDesktopServices.
 */
#include "ui/application/desktop/UDesktop.h"

#include "base/core/object/MetaClass.h"
#include "base/core/string/IStringResult.h"
#include "base/objects/containers/CmArray.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/controller/IControllerPlatform.h"
#include "ui/application/controller/UController.h"
#include "base/objects/object/CmCompositeFilter.h"
#include "ui/application/desktop/UMouseValueProxy.h"
#include "ui/application/desktop/UViewNameFilter.h"
#include "ui/application/desktop/UWindowClassFilter.h"
#include "ui/application/desktop/UWindowControllerClassFilter.h"
#include "ui/application/desktop/UWindowControllerFilter.h"
#include "ui/application/desktop/UWindowIdentifierFilter.h"
#include "ui/application/desktop/UWindowMessageFilter.h"
#include "ui/application/desktop/UWindowTypeFilter.h"
#include "ui/application/events/UEventHandlerRegistry.h"
#include "ui/application/tooltips/UToolTipHandler.h"
#include "ui/views/drawing/UScreen.h"

#include <memory>

namespace Quillmark {

namespace {

// The desktop that instance and the service factory hand out. It is not counted as a reference;
// the destructor clears it.
UDesktop* g_desktop = nullptr;

// Most windows one call of closeWindows closes.
constexpr int32 kMostCloses = 1000;

UWindow* asWindow(CmObject* item)
{
    // The reverse of asItem, by the same route through UView. Nothing checks the type, so only
    // items that asItem produced may come in.
    return static_cast<UWindow*>(static_cast<UView*>(item));
}

CmObject* asItem(UWindow* window)
{
    // The pointer under which the list stores a window. Adding, removing and identity tests must
    // all use this conversion to compare equal.
    return static_cast<UView*>(window);
}

FUnknown* createDesktopServices()
{
    // Hands out the existing desktop with one more reference for the caller instead of creating an
    // object; null while no desktop exists.
    if (!g_desktop)
        return nullptr;
    g_desktop->addRef();
    return static_cast<IDesktopServices*>(g_desktop);
}

// All three ids lead to the same factory and so to the same desktop, matching
// IDesktopServices::isId.
MetaClass desktopServicesClass { nullptr, createDesktopServices, &IDesktopServices::iid };
MetaClass desktopServicesClass2 { nullptr, createDesktopServices, &IDesktopServices::iid2 };
MetaClass desktopServicesClass3 { nullptr, createDesktopServices, &IDesktopServices::iid3 };

// The message of the model searches: "ModelCompare" with the model (or the list of
// models) under attrName, not adopted; without one every window passes.
class ModelFilter {
public:
    ModelFilter(const char8* attrName, CmObject* model)
        : m_message("ModelCompare")
    {
        // The attribute is set before the filter is built from the message. The filter's second
        // argument tells it whether there is a model to compare at all.
        if (model)
            m_message.setObject(attrName, model, false);
        m_filter = std::make_unique<UWindowMessageFilter>(m_message, model != nullptr);
    }
    CmObjectFilter& filter() { return *m_filter; }

private:
    // Declared before the filter, so it is constructed first and destroyed last.
    FMessage m_message;
    std::unique_ptr<UWindowMessageFilter> m_filter;
};

UWindow* findOfClassByModel(const UDesktop& desktop, const char8* className, const char8* attrName,
    CmObject* model)
{
    UWindowClassFilter byClass(className);
    ModelFilter byModel(attrName, model);
    // The composite works with pointers to the two local filters, so they have to live until the
    // search returns. As kAll stops at the first refusal, a window failing one filter need not be
    // put to the other.
    CmCompositeFilter both(CmCompositeFilter::kAll);
    both.add(&byClass);
    both.add(&byModel.filter());
    return desktop.findWindow(both);
}

bool collectOfClassByModel(const UDesktop& desktop, const char8* className, CmContainer& list,
    const char8* attrName, CmObject* model)
{
    UWindowClassFilter byClass(className);
    ModelFilter byModel(attrName, model);
    CmCompositeFilter both(CmCompositeFilter::kAll);
    both.add(&byClass);
    both.add(&byModel.filter());
    return desktop.collectWindows(both, list);
}

} // namespace

UDesktop::UDesktop()
    : m_focus(*this, *this)
    , m_cursor(*this)
    , m_idle(*this)
    , m_wheel(*this)
{
    offerWheelToHandlers();
    // From here on instance answers this desktop; one constructed later would take its place.
    g_desktop = this;
    setViewDesktop(this);
    updateScreenRect();
}

UDesktop::UDesktop(const UDesktop& other)
    : UWindow(other)
    , IDesktopServices()
    , IViewDesktop()
    , m_frameWindow(other.m_frameWindow)
    , m_windows(other.m_windows)
    , m_focus(*this, *this)
    , m_cursor(*this)
    , m_idle(*this)
    , m_wheel(*this)
{
    // A copy takes over the window list and frame window, but its helpers start fresh and refer to
    // the copy. It does not become the instance.
    offerWheelToHandlers();
}

void UDesktop::offerWheelToHandlers()
{
    m_wheel.setHandlerOffer([](UWindow* window, const UPoint& where, int32 dx, int32 dy) {
        // Looked up for each wheel movement, so a handler registered or removed later is
        // respected. Without one the answer is false and the wheel stays unhandled here.
        IUIEventHandler* handler = UEventHandlerRegistry::handler();
        return handler && handler->onMouseWheel(window, where.x, where.y, dx, dy);
    });
}

bool UDesktop::findValueAtMouse(UValue*& value, String& name, bool check)
{
    // True means that a view answered, though value may still be null, so callers test both. check
    // limits the search to controls that edit their value.
    UWindow* window = m_mouse.getMouseWindow();
    UPoint where;
    if (!window || !window->getMousePos(where))
        return false;
    CmArray views(0, 10);
    window->collectViewsAt(where, views, true, nullptr);
    // Runs from the last collected view to the first, and the first that answers wins: with three
    // views the order is 2, 1, 0.
    for (int32 i = views.count() - 1; i >= 0; --i) {
        auto* view = static_cast<UView*>(views.at(i));
        // A fresh copy for each view, because windowToClient converts the point in place and the
        // next view needs window coordinates again.
        UPoint inView(where);
        view->windowToClient(inView);
        if (view->getAutomationValue(inView, check, value, name))
            return true;
    }
    return false;
}

UDesktop::~UDesktop()
{
    // The list holds no references: the windows still registered are only unlinked.
    m_windows.removeAll();
    // A copy, as made by clone, may die without taking the real instance away.
    if (g_desktop == this) {
        g_desktop = nullptr;
        setViewDesktop(nullptr);
    }
}

UDesktop* UDesktop::instance()
{
    return g_desktop;
}

tresult UDesktop::queryInterface(const FUID& iid, void** obj)
{
    // The cast matters: through void* the caller receives exactly the IDesktopServices part of
    // this object. Other ids go to the base class.
    if (obj && IDesktopServices::isId(iid)) {
        addRef();
        *obj = static_cast<IDesktopServices*>(this);
        return kResultOk;
    }
    return UWindow::queryInterface(iid, obj);
}

CmObject* UDesktop::clone() const
{
    return static_cast<UView*>(new UDesktop(*this));
}

// Window list

void UDesktop::addWindow(UWindow* window)
{
    if (!window)
        return;
    // Child windows and windows that do not activate leave a running inline edit alone; for others
    // it ends before the list changes.
    bool takesFocus = window->getWindowType() != kChild && !(window->getStyle() & kNoActivate);
    if (takesFocus)
        m_focus.endInlineEdit();
    // The front of the list is the front-most window, so a new window wins the next search of its
    // type.
    m_windows.prepend(asItem(window));
    changed(kWindowListChanged);
}

bool UDesktop::removeWindow(UWindow* window)
{
    if (!window)
        return true;
    // Called while the window is still registered.
    window->onFocusLost();
    m_windows.remove(asItem(window));
    changed(kWindowListChanged);
    // During closeAllWindows only the list is kept up to date; the helpers and the frame window
    // are left as they are.
    if (getWindowFlags() & kClosingAll)
        return true;
    if (window->getWindowType() == kDocument)
        m_idle.documentWindowRemoved();
    m_mouse.windowRemoved(window);
    m_focus.windowRemoved(window);
    if (m_frameWindow == window)
        m_frameWindow = nullptr;
    return true;
}

void UDesktop::bringToFront(UWindow* window)
{
    // An unregistered window is refused, since the prepend below would otherwise add it.
    // Reordering does not announce kWindowListChanged, unlike adding and removing.
    if (!window || m_windows.at(0) == asItem(window) || !containsWindow(window))
        return;
    m_windows.remove(asItem(window));
    m_windows.prepend(asItem(window));
}

void UDesktop::sendToBack(UWindow* window)
{
    int32 count = m_windows.count();
    // The test for an empty list comes before the access to count - 1, which would be -1 there.
    if (!window || count == 0 || m_windows.at(count - 1) == asItem(window) || !containsWindow(window))
        return;
    m_windows.remove(asItem(window));
    m_windows.append(asItem(window));
}

bool UDesktop::containsWindow(UWindow* window) const
{
    return window && m_windows.containsIdentical(asItem(window));
}

void UDesktop::addOwnedWindow(UWindow* window)
{
    // A window that already has an owner keeps it.
    if (!window || window->getOwnerWindow())
        return;
    UWindow::addOwnedWindow(window);
}

// Searches

UWindow* UDesktop::findWindow(CmObjectFilter& filter) const
{
    // Walks from the front, so among several matches the front-most is answered. The other single
    // searches rely on this.
    for (auto it = m_windows.newIterator(); !it->done();) {
        CmObject* item = it->next();
        if (filter.matches(item))
            return asWindow(item);
    }
    return nullptr;
}

bool UDesktop::collectWindows(CmObjectFilter& filter, CmContainer& list) const
{
    bool any = false;
    for (auto it = m_windows.newIterator(); !it->done();) {
        CmObject* item = it->next();
        if (filter.matches(item)) {
            // Appends to whatever list already holds; the answer speaks only of matches found by
            // this call.
            list.add(item);
            any = true;
        }
    }
    return any;
}

UWindow* UDesktop::findWindowByController(FUnknown* controller) const
{
    UWindowControllerFilter filter(controller);
    return findWindow(filter);
}

UWindow* UDesktop::findWindowByHandle(void* handle) const
{
    for (auto it = m_windows.newIterator(); !it->done();) {
        UWindow* window = asWindow(it->next());
        if (window->getSystemWindow() == handle)
            return window;
    }
    return nullptr;
}

UWindow* UDesktop::findWindowOfType(int32 type)
{
    UWindowTypeFilter filter(type);
    return findWindow(filter);
}

bool UDesktop::isFrontWindowOfItsType(UWindow* window)
{
    // Works because findWindowOfType answers the front-most window of the type; a null window
    // gives false.
    return window && findWindowOfType(window->getWindowType()) == window;
}

UWindow* UDesktop::findWindowByName(const char16* name) const
{
    UViewNameFilter filter(name);
    return findWindow(filter);
}

bool UDesktop::collectWindowsOfClass(const char8* className, CmContainer& list) const
{
    UWindowClassFilter filter(className);
    return collectWindows(filter, list);
}

UWindow* UDesktop::findWindowByControllerClass(const char8* className) const
{
    UWindowControllerClassFilter filter(className);
    return findWindow(filter);
}

bool UDesktop::collectWindowsByControllerClass(const char8* className, CmContainer& list) const
{
    UWindowControllerClassFilter filter(className);
    return collectWindows(filter, list);
}

UWindow* UDesktop::findWindowByModel(const char16* identifier, CmObject* model) const
{
    UWindowIdentifierFilter byIdentifier(identifier);
    ModelFilter byModel("Model", model);
    CmCompositeFilter both(CmCompositeFilter::kAll);
    both.add(&byIdentifier);
    both.add(&byModel.filter());
    return findWindow(both);
}

UWindow* UDesktop::findWindowOfClassByModel(const char8* className, CmObject* model) const
{
    return findOfClassByModel(*this, className, "Model", model);
}

UWindow* UDesktop::findWindowOfClassByModels(const char8* className, CmContainer* models) const
{
    // The whole container travels as one attribute, under "Models" instead of "Model".
    return findOfClassByModel(*this, className, "Models", models);
}

bool UDesktop::collectWindowsOfClassByModel(const char8* className, CmContainer& list, CmObject* model) const
{
    return collectOfClassByModel(*this, className, list, "Model", model);
}

bool UDesktop::collectWindowsOfClassByModels(const char8* className, CmContainer& list,
    CmContainer* models) const
{
    return collectOfClassByModel(*this, className, list, "Models", models);
}

bool UDesktop::collectSubviewsOfClass(const char8* className, CmContainer& list, bool deep) const
{
    bool any = false;
    for (auto it = m_windows.newIterator(); !it->done();) {
        CmObject* item = it->next();
        // The call stands left of the ||, so each window is searched even after an earlier one had
        // a hit. Swapped, the search would stop collecting there.
        any = asWindow(item)->findSubviewsOfClass(className, list, deep) || any;
    }
    return any;
}

// Broadcast and closing

int32 UDesktop::handleMessage(FMessage& message)
{
    // Receivers open and close windows: the windows of now, while they stay registered.
    CmLinkedList now(m_windows);
    for (auto it = now.newIterator(); !it->done();) {
        CmObject* item = it->next();
        // A receiver may have closed or destroyed a later window. It is then gone from m_windows,
        // and its pointer left in the copy is not called.
        if (m_windows.containsIdentical(item))
            item->handleMessage(message);
    }
    return 1;
}

bool UDesktop::closeWindows(CmObjectFilter& filter)
{
    bool closed = false;
    for (int32 i = 0; i < kMostCloses; ++i) {
        // Searches afresh each time, as closing one window may close or reorder others and would
        // upset a running iteration. The answer is true once a match was found.
        UWindow* window = findWindow(filter);
        if (!window)
            break;
        window->closeNow();
        // A window that does not leave the list would be found again and again.
        if (containsWindow(window))
            m_windows.remove(asItem(window));
        closed = true;
    }
    return closed;
}

bool UDesktop::close()
{
    // Works on a copy because closing changes the owned list. The first window that refuses stops
    // the round; those closed before it stay closed.
    CmLinkedList owned(getOwnedWindows());
    for (auto it = owned.newIterator(); !it->done();) {
        CmObject* item = it->next();
        if (!asWindow(item)->close())
            return false;
    }
    return true;
}

bool UDesktop::closeAllWindows()
{
    // Set before the first window closes, so that removeWindow takes its short way. A refusal
    // clears it again; after success it stays on.
    setWindowFlags(kClosingAll, true);
    if (!close()) {
        setWindowFlags(kClosingAll, false);
        return false;
    }
    // A window already closing is only unlinked, others are closed at once. One still at the head
    // afterwards is taken out by force, so it cannot keep the loop going. The comparison needs
    // only the pointer, not a living window.
    while (CmObject* head = m_windows.at(0)) {
        UWindow* window = asWindow(head);
        if (window->isClosing())
            m_windows.remove(head);
        else
            window->closeNow();
        if (m_windows.at(0) == head)
            m_windows.remove(head);
    }
    return true;
}

void UDesktop::onIdle(int32 now)
{
    // A tick count past 2147483647 arrives negative and regains its unsigned value here: -1
    // becomes 4294967295.
    uint32 tick = static_cast<uint32>(now);
    m_idle.onIdle(&tick);
    m_cursor.refreshCursor();
}

bool UDesktop::offerKey(KeyRoute route, const UKeyCode& key, bool down, int32 windowType)
{
    switch (route) {
    case KeyRoute::kMouseView:
        // With no view under the mouse the upward walk has nothing to visit and answers false.
        return offerKeyUpwards(findViewUnderMouse(), key, down);
    case KeyRoute::kFocusView:
        // Only the focus view itself is asked; unlike the mouse route, its ancestors are not.
        if (UView* focus = m_focus.getFocusView())
            return down ? focus->onKeyDown(key) : focus->onKeyUp(key);
        return false;
    case KeyRoute::kNavigation:
        // Navigation reacts to key presses alone; a release is never passed to it and counts as
        // not taken.
        return down && m_focus.handleNavigationKey(key);
    case KeyRoute::kWindowOfType: {
        UWindow* window = findWindowOfType(windowType);
        // The key goes to the front-most window of the type; those behind it are not tried.
        if (!window)
            return false;
        return down ? window->onKeyDown(key) : window->onKeyUp(key);
    }
    }
    return false;
}

// The view and then each of its ancestors, until one takes the key.
bool UDesktop::offerKeyUpwards(UView* view, const UKeyCode& key, bool down)
{
    for (; view; view = view->getParent()) {
        if (down ? view->onKeyDown(key) : view->onKeyUp(key))
            return true;
    }
    return false;
}

UView* UDesktop::findViewUnderMouse()
{
    UWindow* window = m_mouse.getMouseWindow();
    UPoint p;
    if (!window || !window->getMousePos(p))
        return nullptr;
    return window->findViewAt(p, true, nullptr);
}

OPtr<UDrawDevice> UDesktop::getDrawDevice(UPoint&)
{
    // adoptRef takes over the reference that new created, so none is added. The point is not
    // needed, as the device covers the screen.
    return adoptRef<UDrawDevice>(new UScreen(this, nullptr, nullptr));
}

bool UDesktop::getMousePos(UPoint& p)
{
    // The mouse helper's position is preferred; the platform is asked only when it has none.
    // Without a controller the answer is false.
    if (m_mouse.getMousePos(p))
        return true;
    UController* controller = UController::instance();
    if (!controller)
        return false;
    p = controller->getPlatform().mousePosition();
    return true;
}

void UDesktop::setMousePosition(const UPoint& position)
{
    // Without a controller there is no platform to move the mouse, and the call does nothing.
    if (UController* controller = UController::instance())
        controller->getPlatform().setMousePosition(position);
}

void UDesktop::applicationActivated(bool active)
{
    m_focus.applicationActivated(active);
}

// IViewDesktop

void UDesktop::setIdleView(UView* view, bool enabled)
{
    if (view)
        m_idle.setIdleView(view, enabled);
}

void UDesktop::forgetView(UView* view)
{
    if (!view)
        return;
    // Each helper may still point to the view, so all are told before the list is searched. Safe
    // to call for a view that is no window: the window tests below then simply do not match.
    m_focus.forgetView(view);
    m_cursor.forgetView(view);
    m_wheel.forgetView(view);
    if (UToolTipHandler* tips = UToolTipHandler::instance())
        tips->forgetView(view);
    // A window being destroyed is unlinked by identity alone.
    while (m_windows.remove(view)) {
    }
    // The three pointers are copied before the loop, so windowRemoved may clear them in the
    // helpers meanwhile. One window can fill several roles and is then reported more than once.
    for (UWindow* window : { m_focus.getActiveWindow(), m_mouse.getMouseWindow(), m_mouse.getCaptureWindow() }) {
        if (window && static_cast<UView*>(window) == view) {
            m_focus.windowRemoved(window);
            m_mouse.windowRemoved(window);
        }
    }
    if (m_frameWindow && static_cast<UView*>(m_frameWindow) == view)
        m_frameWindow = nullptr;
}

void UDesktop::viewDestroyed(UView* view)
{
    // The smaller clean-up: only the wheel helper and the tooltips are told, while focus, cursor
    // and window list are left to forgetView.
    m_wheel.forgetView(view);
    if (UToolTipHandler* tips = UToolTipHandler::instance())
        tips->forgetView(view);
}

// IDesktopServices

IWindow* UDesktop::getFirstDocumentWindow()
{
    return faceOf(findWindowOfType(kDocument));
}

IWindow* UDesktop::getFirstFloatingWindow()
{
    return faceOf(findWindowOfType(kFloating));
}

IValue* UDesktop::getValueUnderMouse()
{
    UValue* value = nullptr;
    String name;
    // A control that was found but has no value also gives null.
    if (!findValueAtMouse(value, name, true) || !value)
        return nullptr;
    return new UMouseValueProxy(value);
}

int32 UDesktop::findValueUnderMouse(void** value, IStringResult* name)
{
    if (!value)
        return 1;
    // 1 in the slot asks for any control, also one that does not edit its value.
    bool check = *value != reinterpret_cast<void*>(1);
    // Both results are collected in locals, so a failed search leaves the caller's slot and name
    // untouched.
    UValue* found = nullptr;
    String foundName;
    if (!findValueAtMouse(found, foundName, check))
        return 1;
    // For a control without a value the slot keeps what came in, 1 included. An answer of 0
    // therefore does not by itself mean that *value holds a proxy.
    if (found)
        *value = static_cast<IValue*>(new UMouseValueProxy(found));
    if (name)
        name->setText(foundName.narrowText());
    return 0;
}

void UDesktop::endEditIn(UWindow* window)
{
    UView* editing = m_focus.getEditingView();
    // Focus is dropped only when the edited view lies inside this window; an edit in another
    // window goes on.
    if (window && editing && window->contains(editing))
        m_focus.dropWindowFocus(nullptr);
}

void UDesktop::reportWindowEvent(UWindow* window, WindowEvent event)
{
    IUIEventHandler* handler = UEventHandlerRegistry::handler();
    // Without a registered handler the event is dropped, not kept for one registered later.
    if (!handler)
        return;
    switch (event) {
    // Opening and closing share one callback, told apart by its flag: true here, false for
    // kClosed.
    case WindowEvent::kOpened:
        handler->onWindowShown(window, true);
        break;
    case WindowEvent::kMoved:
        handler->onWindowMoved(window);
        break;
    case WindowEvent::kSized:
        handler->onWindowSized(window);
        break;
    case WindowEvent::kClosed:
        handler->onWindowShown(window, false);
        break;
    }
}

int32 UDesktop::getMousePosition(int32* x, int32* y)
{
    UPoint position;
    // The pointers are tested before the position is asked for, and both are written only on
    // success.
    if (!x || !y || !getMousePos(position))
        return 1;
    *x = position.x;
    *y = position.y;
    return 0;
}

int32 UDesktop::setMousePosition(int32 x, int32 y)
{
    setMousePosition(UPoint(x, y));
    return 0;
}

} // namespace Quillmark
