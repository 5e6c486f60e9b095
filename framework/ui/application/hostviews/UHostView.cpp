/*
 * Places a client component in the framework's view tree: view events go out to the client, and
 * the client drives the view through the four interfaces that queryInterface answers. setClient
 * keeps the primary face; the other faces are queried from it at each event and released
 * afterwards. Keys and the wheel go to the host client face first and to an IEmbeddableView face
 * only when not taken, while focus, size, attachment and removal go to both. During a mouse
 * capture, m_savedCapture holds the window that had the mouse before.
 */
#include "ui/application/hostviews/UHostView.h"

#include "base/core/object/MetaClass.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/hostviews/IEmbeddableView.h"
#include "ui/application/hostviews/IHostViewClientEx.h"
#include "ui/application/hostviews/IHostViewClient2.h"
#include "ui/application/hostviews/IHostViewMouse.h"
#include "ui/application/native/PlugViewWrapperView.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/host/HostDrawContext.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

FUnknown* createHostView()
{
    // The cast names one base, because the class reaches FUnknown through several interfaces and a
    // direct conversion would be ambiguous.
    return static_cast<IHostView*>(new UHostView);
}

MetaClass hostViewClass { nullptr, createHostView, &IHostView::iid };

int32 currentModifiers()
{
    IViewEventController* controller = viewEventController();
    // Without an event controller the client is told that no modifier is down.
    return controller ? controller->getModifierState() : 0;
}

// A face of the client, with a reference for the call; null when it offers none.
template<class I>
OPtr<I> clientFace(IHostViewContent* client)
{
    return adoptRef(queryInterfaceOf<I>(client));
}

bool taken(tresult answer)
{
    return answer == kResultOk;
}

} // namespace

UHostView::UHostView()
{
    setWantsFocus(true);
    setFlags(kRightClickTarget, true);
}

// The copy shares the client with the original, so both views send their events to the same
// object.
UHostView::UHostView(const UHostView& other)
    : UView(other)
    , IHostView()
    , IHostViewFrame()
    , IHostViewCapture()
    , IHostViewScheme()
    , m_client(other.m_client)
    , m_savedCapture(other.m_savedCapture)
{
}

UHostView::~UHostView() = default;

// A call to this empty function makes a linker take this file from a static library, and with it
// the static hostViewClass.
void UHostView::linkClass()
{
}

tresult UHostView::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostView>(iid, this, obj) || answerInterface<IHostViewFrame>(iid, this, obj)
        || answerInterface<IHostViewCapture>(iid, this, obj) || answerInterface<IHostViewScheme>(iid, this, obj))
        return kResultOk;
    return UView::queryInterface(iid, obj);
}

tresult UHostView::setClient(IHostViewContent* client)
{
    // Setting the same client again changes nothing, not even the size.
    if (client == m_client.get())
        return kResultOk;
    m_client = client;
    // The extended face wins when a client offers both: it alone turns idle calls on, and the view
    // takes its size from just one of them.
    if (OPtr<IHostViewClientEx> ex = clientFace<IHostViewClientEx>(client)) {
        setIdleEnabled(true);
        Rect size;
        ex->getSize(size);
        takeSizeFrom(size);
    } else if (OPtr<IEmbeddableView> plug = clientFace<IEmbeddableView>(client)) {
        Rect size;
        plug->getSize(&size);
        takeSizeFrom(size);
    }
    if (!client)
        setIdleEnabled(false);
    return kResultOk;
}

void UHostView::takeSizeFrom(const Rect& size)
{
    // The client's whole rectangle is handed over, left and top included, not just its width and
    // height.
    setSize(URect(size), false);
    updateClientRect();
}

tresult UHostView::invalidate(const Rect* rect)
{
    URect area;
    if (rect)
        area = URect(*rect);
    else
        getClientSize(area);
    // The qualified name selects the view's own method for a URect, not the interface method of
    // the same name.
    UView::invalidate(area);
    return kResultOk;
}

tresult UHostView::redraw(const Rect* rect)
{
    URect area;
    if (rect)
        area = URect(*rect);
    else
        getClientSize(area);
    UView::redraw(area);
    return kResultOk;
}

tresult UHostView::getMouseButtons(int32& buttons)
{
    // The cast keeps the low sixteen bits and widens them again with their sign.
    buttons = int16(UView::getMouseButtons());
    return kResultOk;
}

tresult UHostView::getMousePosition(int32& x, int32& y)
{
    UPoint mouse;
    getMousePos(mouse);
    x = mouse.x;
    y = mouse.y;
    return kResultOk;
}

tresult UHostView::getScheme(IHostViewScheme*& scheme)
{
    scheme = this;
    return kResultOk;
}

tresult UHostView::clientToWindow(Point& point)
{
    // The base method works on a UPoint, so a converted copy goes in and its result is written
    // back to the caller's point.
    UPoint converted(point);
    point = UView::clientToWindow(converted);
    return kResultOk;
}

tresult UHostView::clientToScreen(Point& point)
{
    UPoint converted(point);
    point = UView::clientToScreen(converted);
    return kResultOk;
}

tresult UHostView::setCapture(bool capture)
{
    IViewDesktop* desktop = viewDesktop();
    UWindow* window = getWindow();
    if (capture) {
        // A second capture must fail before anything is saved; otherwise the view's own window
        // would replace the former holder in m_savedCapture and the mouse could not be given back.
        if (m_holdsCapture || !desktop)
            return kResultFailed;
        m_holdsCapture = true;
        m_savedCapture = desktop->getCaptureWindow();
        desktop->setCaptureWindow(window);
        return kResultOk;
    }
    // The mouse is given back only while this window still has it; a capture that another window
    // has taken meanwhile is left alone.
    if (!desktop || !window || desktop->getCaptureWindow() != window)
        return kResultFailed;
    m_holdsCapture = false;
    // The local reference keeps the former window alive during the call; null, when no window had
    // the mouse, is passed on as it is.
    IPtr<UWindow> saved = std::move(m_savedCapture);
    desktop->setCaptureWindow(saved.get());
    return kResultOk;
}

tresult UHostView::getColor(const char8* name, uint32& argb)
{
    UScheme* scheme = UView::getScheme();
    UColor colour;
    // On failure argb keeps the caller's value, so the caller must look at the result before using
    // it.
    if (!scheme || !name || !scheme->findNamedColor(name, colour))
        return kResultFalse;
    argb = colour.getArgb();
    return kResultOk;
}

tresult UHostView::getMetric(const char8* name, int32& value)
{
    UScheme* scheme = UView::getScheme();
    // A null name becomes index -1 and fails by the same test as a name without an index.
    int32 index = name ? UScheme::metricKeyIndex(name) : -1;
    if (!scheme || index < 0)
        return kResultFalse;
    value = scheme->getMetric(index);
    return kResultOk;
}

tresult UHostView::getFont(const char8* name, FUnknown*& font)
{
    font = nullptr;
    UScheme* scheme = UView::getScheme();
    int32 index = name ? UScheme::fontKeyIndex(name) : -1;
    if (!scheme || index < 0)
        return kResultFalse;
    // This is the scheme's own font object, not a copy: a change made through the pointer would
    // show wherever the scheme's font is used.
    font = static_cast<FObject*>(const_cast<UFont*>(&scheme->getFont(index)));
    return kResultOk;
}

bool UHostView::draw(const URect& update)
{
    if (m_client) {
        OPtr<UDrawPort> port = adoptRef(new UDrawPort(this));
        OPtr<HostDrawContext> context = adoptRef(new HostDrawContext(port.get()));
        // The client paints before the base class, so whatever UView::draw paints lies on top of
        // the client's picture.
        m_client->draw(context.get(), update);
    }
    return UView::draw(update);
}

bool UHostView::onMouseDown(UPoint& p)
{
    // The base class has the first claim on a click; the client hears only of those it leaves.
    if (UView::onMouseDown(p))
        return true;
    return m_client && taken(m_client->onMouseDown(p.x, p.y, currentModifiers()));
}

bool UHostView::onMouseEnter(UPoint& p)
{
    OPtr<IHostViewMouse> mouse = clientFace<IHostViewMouse>(m_client.get());
    return mouse && taken(mouse->onMouseEnter(p.x, p.y, currentModifiers()));
}

bool UHostView::onMouseMove(UPoint& p)
{
    OPtr<IHostViewMouse> mouse = clientFace<IHostViewMouse>(m_client.get());
    return mouse && taken(mouse->onMouseMove(p.x, p.y, currentModifiers()));
}

bool UHostView::onMouseLeave(UPoint& p)
{
    OPtr<IHostViewMouse> mouse = clientFace<IHostViewMouse>(m_client.get());
    return mouse && taken(mouse->onMouseLeave(p.x, p.y, currentModifiers()));
}

bool UHostView::onKeyDown(const UKeyCode& key)
{
    // A client with both faces can see one key twice: the second face is asked when the first has
    // not taken it.
    if (OPtr<IHostViewClient> client = clientFace<IHostViewClient>(m_client.get()))
        if (taken(client->onKeyDown(key.character, key.virtualKey, key.modifiers)))
            return true;
    OPtr<IEmbeddableView> plug = clientFace<IEmbeddableView>(m_client.get());
    return plug && taken(plug->onKeyDown(key.character, key.virtualKey, key.modifiers));
}

bool UHostView::onKeyUp(const UKeyCode& key)
{
    // Releases need the extended face, since IHostViewClient itself has no onKeyUp.
    if (OPtr<IHostViewClientEx> client = clientFace<IHostViewClientEx>(m_client.get()))
        if (taken(client->onKeyUp(key.character, key.virtualKey, key.modifiers)))
            return true;
    OPtr<IEmbeddableView> plug = clientFace<IEmbeddableView>(m_client.get());
    return plug && taken(plug->onKeyUp(key.character, key.virtualKey, key.modifiers));
}

void UHostView::onFocus()
{
    if (OPtr<IHostViewClientEx> client = clientFace<IHostViewClientEx>(m_client.get()))
        client->onFocus(true);
    if (OPtr<IEmbeddableView> plug = clientFace<IEmbeddableView>(m_client.get()))
        plug->onFocus(true);
}

void UHostView::onFocusLost()
{
    if (OPtr<IHostViewClientEx> client = clientFace<IHostViewClientEx>(m_client.get()))
        client->onFocus(false);
    if (OPtr<IEmbeddableView> plug = clientFace<IEmbeddableView>(m_client.get()))
        plug->onFocus(false);
}

void UHostView::onIdle(const uint32*)
{
    if (OPtr<IHostViewClient> client = clientFace<IHostViewClient>(m_client.get()))
        client->onIdle();
}

void UHostView::onSize(const URect& oldClient)
{
    UView::onSize(oldClient);
    // A local copy, because the embeddable face takes a mutable pointer: what it writes there does
    // not reach the view's frame.
    Rect frame(getFrame());
    if (OPtr<IHostViewClient> client = clientFace<IHostViewClient>(m_client.get()))
        client->onSize(frame);
    if (OPtr<IEmbeddableView> plug = clientFace<IEmbeddableView>(m_client.get()))
        plug->onSize(&frame);
}

bool UHostView::attached(UView* parent)
{
    UWindow* window = getWindow();
    // The handle belongs to the whole window, not to this view, so the client has to find its own
    // place inside it.
    void* systemWindow = window ? window->getSystemWindow() : nullptr;
    if (OPtr<IHostViewClient> client = clientFace<IHostViewClient>(m_client.get()))
        client->attached(systemWindow);
    if (OPtr<IEmbeddableView> plug = clientFace<IEmbeddableView>(m_client.get()))
        plug->attached(systemWindow, PlugViewWrapperView::kPlatformType);
    return UView::attached(parent);
}

bool UHostView::removed(UView* parent)
{
    // The capture goes back first, because setCapture compares against getWindow, which needs the
    // view to be still in its window.
    if (m_holdsCapture)
        setCapture(false);
    // The reverse order of attached: the base class is detached first and the client is told last.
    UView::removed(parent);
    if (OPtr<IHostViewClient> client = clientFace<IHostViewClient>(m_client.get()))
        client->removed();
    if (OPtr<IEmbeddableView> plug = clientFace<IEmbeddableView>(m_client.get()))
        plug->removed();
    return true;
}

int32 UHostView::handleMessage(FMessage& message)
{
    if (message.isMessage("Wheel")) {
        auto distance = float(message.getFloat("Distance"));
        if (OPtr<IHostViewClient> client = clientFace<IHostViewClient>(m_client.get()))
            if (taken(client->onWheel(distance)))
                return 1;
        OPtr<IEmbeddableView> plug = clientFace<IEmbeddableView>(m_client.get());
        // The answer is 1 for a message that was taken and 0 for one left to others; a client with
        // neither face gives 0.
        return plug && taken(plug->onWheel(distance)) ? 1 : 0;
    }
    if (message.isMessage("GetIHostViewClient2")) {
        OPtr<IHostViewClient2> second = clientFace<IHostViewClient2>(m_client.get());
        if (!second)
            return 0;
        message.setInterface("Client", second.get());
        return 1;
    }
    return 0;
}

} // namespace Quillmark
