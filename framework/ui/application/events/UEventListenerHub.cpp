/*
 * Translates framework events into a form that outside listeners and observers can take. Input and
 * window events arrive from the global handler registry, are turned into window interfaces,
 * coordinates and key fields, and go to the listeners through askUntilTaken or tellAll. Action
 * notices and value changes go to the observers through tellObservers. The hub connects itself to
 * each source when the matching list gets its first entry and disconnects when that list empties,
 * so the add and remove methods must keep list and connection in step.
 */
#include "ui/application/events/UEventListenerHub.h"

#include "base/core/object/MetaClass.h"
#include "base/core/object/Singletons.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/events/IUIActionObserver.h"
#include "ui/application/events/IUIEventListener.h"
#include "ui/application/events/UEventHandlerRegistry.h"
#include "ui/application/events/VisitEntries.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

UEventListenerHub* g_hub = nullptr;
IUIActionNotifier* g_notifier = nullptr;

UEventListenerHub* hub(bool create)
{
    // After the singletons have ended no new hub is made, so callers must expect null even when
    // they ask for creation.
    if (!g_hub && create && !Singletons::isTerminated()) {
        g_hub = new UEventListenerHub;
        Singletons::registerInstance(g_hub);
    }
    return g_hub;
}

FUnknown* createHub()
{
    UEventListenerHub* instance = hub(true);
    if (!instance)
        return nullptr;
    // This reference belongs to the caller of the class factory; g_hub itself is a plain pointer.
    instance->addRef();
    // The hub inherits FUnknown through more than one interface, so the cast has to name the one
    // that is meant.
    return static_cast<IUIEventListenerRegistry*>(instance);
}

MetaClass hubClass { nullptr, createHub, &IUIEventListenerRegistry::iid };

IWindow* faceOf(UWindow* window)
{
    return window;
}

// The window's origin on the screen.
UPoint originOf(UWindow* window)
{
    UPoint origin(0, 0);
    window->windowToScreen(origin);
    return origin;
}

// Where the mouse is in the window: the last position delivered to it ("mouseLoc"), else
// the desktop's mouse position in the window's client coordinates (0, 0 when unknown).
UPoint mouseIn(UWindow* window)
{
    if (auto* last = static_cast<UPoint*>(window->attributes().getObject("mouseLoc", "UPoint")))
        return *last;
    UPoint mouse(0, 0);
    UDesktop* desktop = UDesktop::instance();
    if (desktop && desktop->getMousePos(mouse))
        window->screenToClient(mouse);
    return mouse;
}

} // namespace

UEventListenerHub::~UEventListenerHub()
{
    // The hub is in the handler registry only while it has listeners. The registry borrows its
    // handlers, so staying in it would leave a dangling pointer there.
    if (m_listeners.count() > 0)
        UEventHandlerRegistry::removeHandler(this);
    if (g_notifier == static_cast<IUIActionNotifier*>(this))
        g_notifier = nullptr;
    // Withdrawn only if the hub is still the published observer; another one published since then
    // stays.
    if (publishedValueObserver() == static_cast<IValueObserver*>(this))
        publishValueObserver(nullptr);
    if (g_hub == this)
        g_hub = nullptr;
}

IUIEventListenerRegistry* UEventListenerHub::registry(bool create)
{
    return hub(create);
}

IUIActionNotifier* UEventListenerHub::actionNotifier()
{
    return g_notifier;
}

bool UEventListenerHub::registerObserver(IUIActionObserver* observer)
{
    IUIEventListenerRegistry* face = registry(true);
    return face && face->addObserver(observer) == kResultOk;
}

bool UEventListenerHub::unregisterObserver(IUIActionObserver* observer)
{
    IUIEventListenerRegistry* face = registry(true);
    return face && face->removeObserver(observer) == kResultOk;
}

tresult UEventListenerHub::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IUIEventListenerRegistry>(iid, this, obj))
        return kResultOk;
    if (answerInterface<IUIActionNotifier>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

// IUIEventListenerRegistry

tresult UEventListenerHub::addListener(IUIEventListener* listener)
{
    if (m_listeners.indexOf(listener) >= 0)
        return kResultOk;
    m_listeners.add(listener);
    // Joins on the step from none to one only. The registry accepts the same handler twice, so
    // joining again for a second listener would deliver each event to both listeners twice.
    if (m_listeners.count() == 1)
        UEventHandlerRegistry::addHandler(this);
    return kResultOk;
}

tresult UEventListenerHub::removeListener(IUIEventListener* listener)
{
    int32 index = m_listeners.indexOf(listener);
    if (index < 0)
        return kInvalidArgument;
    m_listeners.removeAt(index);
    // This may release the handler registry in the middle of a dispatch, when a listener removes
    // itself from within its own call; askAll there holds the registry until the round ends.
    if (m_listeners.count() == 0)
        UEventHandlerRegistry::removeHandler(this);
    return kResultOk;
}

tresult UEventListenerHub::addObserver(IUIActionObserver* observer)
{
    // Unlike listeners, observers are not checked for duplicates: one added twice gets each notice
    // twice and has to be removed twice.
    m_observers.add(observer);
    if (!g_notifier) {
        g_notifier = this;
        publishValueObserver(this);
    }
    return kResultOk;
}

tresult UEventListenerHub::removeObserver(IUIActionObserver* observer)
{
    int32 index = m_observers.indexOf(observer);
    if (index < 0)
        return kInvalidArgument;
    m_observers.removeAt(index);
    // Both publications end with the last observer, so that g_notifier is non-null exactly while
    // there is somebody to tell.
    if (m_observers.count() == 0) {
        g_notifier = nullptr;
        publishValueObserver(nullptr);
    }
    return kResultOk;
}

// IUIActionNotifier

template<class Tell>
void UEventListenerHub::tellObservers(Tell tell)
{
    visitEntries(m_observers, [&](IUIActionObserver& observer) {
        tell(observer);
        return false;
    });
}

void UEventListenerHub::onKeyCommand(const char8* category, const char8* name, int32 value)
{
    tellObservers([&](IUIActionObserver& o) { o.onKeyCommand(category, name, value); });
}

void UEventListenerHub::onAction(int32 first, const char8* name, const char16* title, int32 last)
{
    tellObservers([&](IUIActionObserver& o) { o.onAction(first, name, title, last); });
}

void UEventListenerHub::onValueEdited(FUnknown* value, int32 first, int32 second)
{
    tellObservers([&](IUIActionObserver& o) { o.onValueEdited(value, first, second); });
}

void UEventListenerHub::onNotice(int32 first, int32 second)
{
    tellObservers([&](IUIActionObserver& o) { o.onNotice(first, second); });
}

// IValueObserver

void UEventListenerHub::valueChanged(IValue* value)
{
    // A value with tag 12 that now holds 3 reaches the observers as onValueEdited(value, 12, 3).
    onValueEdited(value, value->getTag(), value->getValue());
}

// IUIEventHandler

template<class Ask>
bool UEventListenerHub::askUntilTaken(Ask ask)
{
    // Any answer other than kResultOk passes the event on to the next listener. A taken event is
    // hidden from the later listeners here, but the handler registry still offers it to its other
    // handlers.
    return visitEntries(m_listeners, [&](IUIEventListener& listener) { return ask(listener) == kResultOk; });
}

template<class Tell>
void UEventListenerHub::tellAll(Tell tell)
{
    visitEntries(m_listeners, [&](IUIEventListener& listener) {
        // The listeners' result codes are dropped, since a notification cannot be consumed.
        tell(listener);
        return false;
    });
}

bool UEventListenerHub::onMouseDown(UWindow* window, uint16 modifiers)
{
    // The position is read once, before the round, so every listener gets the same point even if
    // an earlier one moves the window.
    UPoint at = mouseIn(window);
    return askUntilTaken([&](IUIEventListener& l) {
        return l.onMouseDown(faceOf(window), at.x, at.y, static_cast<int16>(modifiers));
    });
}

bool UEventListenerHub::onMouseUp(UWindow* window, uint16 modifiers)
{
    UPoint at = mouseIn(window);
    return askUntilTaken([&](IUIEventListener& l) {
        return l.onMouseUp(faceOf(window), at.x, at.y, static_cast<int16>(modifiers));
    });
}

bool UEventListenerHub::onMouseMove(UWindow* window)
{
    UPoint at = mouseIn(window);
    return askUntilTaken([&](IUIEventListener& l) { return l.onMouseMove(faceOf(window), at.x, at.y); });
}

bool UEventListenerHub::onMouseWheel(UWindow* window, int32 x, int32 y, int32 horizontal, int32 vertical)
{
    // The wheel event brings its own position, so mouseIn is not needed.
    return askUntilTaken(
        [&](IUIEventListener& l) { return l.onMouseWheel(faceOf(window), x, y, horizontal, vertical); });
}

bool UEventListenerHub::onKeyDown(const UKeyCode& key)
{
    return askUntilTaken(
        [&](IUIEventListener& l) { return l.onKeyDown(key.character, key.virtualKey, key.modifiers); });
}

bool UEventListenerHub::onKeyUp(const UKeyCode& key)
{
    return askUntilTaken(
        [&](IUIEventListener& l) { return l.onKeyUp(key.character, key.virtualKey, key.modifiers); });
}

void UEventListenerHub::onWindowMoved(UWindow* window)
{
    UPoint origin = originOf(window);
    tellAll([&](IUIEventListener& l) { l.onWindowMoved(faceOf(window), origin.x, origin.y); });
}

void UEventListenerHub::onWindowSized(UWindow* window)
{
    const URect& client = window->getClientRect();
    // Width and height are taken as numbers before the round because client is a reference: a
    // listener that resizes the window must not change what the next one is told. Edges 10 and 210
    // give a width of 200.
    int32 width = client.right - client.left;
    int32 height = client.bottom - client.top;
    tellAll([&](IUIEventListener& l) { l.onWindowSized(faceOf(window), width, height); });
}

void UEventListenerHub::onWindowShown(UWindow* window, bool shown)
{
    tellAll([&](IUIEventListener& l) { l.onWindowShown(faceOf(window), shown); });
}

} // namespace Quillmark
