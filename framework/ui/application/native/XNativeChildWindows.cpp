/*
 * Keeps a map from handle to child X window and swaps it in as the process-wide implementation,
 * together with a maker for child windows inside foreign X windows. Calls that take a handle look
 * it up in the map, and an unknown handle gives an empty answer or does nothing. Sizes travel both
 * ways: a requested rectangle is stored at once and sent to the server, while Configure events
 * bring back sizes set by others, which are stored and passed to the plug-in wrapper. The list of
 * requested sizes tells the two apart.
 */
#include "ui/application/native/XNativeChildWindows.h"

#include "ui/application/native/ChildPlatformWindow.h"
#include "ui/application/native/PlugViewWrapperView.h"
#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/XcbWindow.h"

#include <algorithm>
#include <string>

namespace Quillmark {
namespace {

std::unique_ptr<XNativeChildWindows>& installedWindows()
{
    static std::unique_ptr<XNativeChildWindows> windows;
    return windows;
}

ChildWindowMaker g_previousMaker = nullptr;

// A child window inside a framework window is made as before; inside any other X window
// it is an X child window of that window.
OPtr<IPlatformWindow> makeChildWindow(UWindow* window, void* parentHandle)
{
    // The earlier maker goes first, and the X path is taken only when it returns null.
    if (OPtr<IPlatformWindow> made = g_previousMaker ? g_previousMaker(window, parentHandle) : nullptr)
        return made;
    platform::XConnection* connection = platform::XConnection::shared();
    uint32 parent = XNativeChildWindows::windowOf(parentHandle);
    if (!connection || !parent)
        return nullptr;
    return OPtr<IPlatformWindow>(XcbWindow::createInside(*connection, window, parent));
}

} // namespace

XNativeChildWindows::XNativeChildWindows(platform::XConnection& connection)
    : m_connection(connection)
    , m_holder(platform::XWindow::create(connection, platform::XWindow::Spec {}))
{
}

// Members are destroyed in reverse order of declaration, so the child windows in the map go before
// the holder that may be their X parent.
XNativeChildWindows::~XNativeChildWindows() = default;

void XNativeChildWindows::install()
{
    platform::XConnection* connection = platform::XConnection::shared();
    if (!connection || installedWindows())
        return;
    // A second install returns above; otherwise makeChildWindow would be saved as its own
    // predecessor and call itself without end.
    installedWindows() = std::make_unique<XNativeChildWindows>(*connection);
    INativeChildWindows::install(installedWindows().get());
    g_previousMaker = setChildWindowMaker(makeChildWindow);
}

void XNativeChildWindows::uninstall()
{
    if (!installedWindows())
        return;
    // The maker and the interface are detached first and the object is destroyed last, so neither
    // can lead to a deleted object.
    setChildWindowMaker(g_previousMaker);
    g_previousMaker = nullptr;
    INativeChildWindows::uninstall(installedWindows().get());
    installedWindows() = nullptr;
}

uint32 XNativeChildWindows::windowOf(void* handle)
{
    if (!handle)
        return 0;
    if (XcbWindow* window = XcbWindow::fromHandle(handle))
        return window->getXWindowId();
    // A handle wider than 32 bits cannot be an X id and gives 0 instead of being truncated:
    // 0x100000005 would otherwise name window 5.
    auto value = reinterpret_cast<uintptr_t>(handle);
    return value <= UINT32_MAX ? static_cast<uint32>(value) : 0;
}

XNativeChildWindows::Window* XNativeChildWindows::find(void* handle)
{
    auto found = m_windows.find(handle);
    return found == m_windows.end() ? nullptr : found->second.get();
}

void* XNativeChildWindows::createWindow(void* parent, const char8* title)
{
    platform::XWindow::Spec spec;
    spec.parent = windowOf(parent);
    if (!spec.parent)
        return nullptr;
    auto window = std::make_unique<Window>();
    window->xWindow = platform::XWindow::create(m_connection, spec);
    if (!window->xWindow)
        return nullptr;
    window->xWindow->setTitle(title ? title : "");
    // The handler is a raw pointer to the heap object, which stays valid when the unique_ptr moves
    // into the map below.
    window->xWindow->setHandler(window.get());
    window->xWindow->show(true);
    window->parent = parent;
    window->rect = Rect(0, 0, spec.width, spec.height);
    void* handle = handleOf(window->xWindow->id());
    m_windows[handle] = std::move(window);
    return handle;
}

void XNativeChildWindows::destroyWindow(void* handle)
{
    m_windows.erase(handle);
}

Rect XNativeChildWindows::getWindowRect(void* handle)
{
    Window* window = find(handle);
    return window ? window->rect : Rect();
}

void XNativeChildWindows::setWindowRect(void* handle, const Rect& rect)
{
    Window* window = find(handle);
    if (!window)
        return;
    window->moveResize(rect);
}

void* XNativeChildWindows::getParent(void* handle)
{
    Window* window = find(handle);
    return window ? window->parent : nullptr;
}

void XNativeChildWindows::setParent(void* handle, void* parent)
{
    Window* window = find(handle);
    if (!window)
        return;
    // Without a parent the X window moves into the holder, yet null is what gets recorded, so
    // getParent answers null and not the holder.
    uint32 xParent = parent ? windowOf(parent) : (m_holder ? m_holder->id() : 0);
    window->xWindow->reparent(xParent, window->rect.left, window->rect.top);
    window->parent = parent;
}

bool XNativeChildWindows::holdsFocus(void* handle)
{
    uint32 window = windowOf(handle);
    if (!find(handle) || !window)
        return false;
    // Climbs from the focused window towards the root, so focus in any descendant of the handle's
    // window counts too.
    for (uint32 focus = m_connection.inputFocus(); focus; focus = m_connection.parentOf(focus)) {
        if (focus == window)
            return true;
    }
    return false;
}

// The focus goes to the top-level window that holds it, as no window of the program has
// it then.
void XNativeChildWindows::clearFocus()
{
    uint32 root = m_connection.rootWindow();
    uint32 focus = m_connection.inputFocus();
    if (!focus || focus == root)
        return;
    // Stops at the child of the root: with root > A > B > C and the focus in C, focus becomes B,
    // then A, and A receives it.
    for (uint32 parent = m_connection.parentOf(focus); parent && parent != root; parent = m_connection.parentOf(focus))
        focus = parent;
    m_connection.setInputFocus(focus);
}

void XNativeChildWindows::Window::handleXEvent(const platform::XEvent& event)
{
    PlugViewWrapperView* wrapper = PlugViewWrapperView::fromHandle(handleOf(xWindow->id()));
    switch (event.kind) {
    case platform::XEvent::Kind::Configure: {
        const Point size(event.width, event.height);
        const auto asked = std::find(askedSizes.begin(), askedSizes.end(), size);
        if (asked != askedSizes.end()) {
            // The match and everything older go together: with 100x50, 200x80 and 300x90 pending,
            // a notice of 200x80 leaves only 300x90.
            askedSizes.erase(askedSizes.begin(), asked + 1);
            return;
        }
        // A notice with the size already held, such as one for a plain move, must not reach the
        // wrapper as a resize.
        if (size == Point(rect.right - rect.left, rect.bottom - rect.top))
            return;
        rect.right = rect.left + event.width;
        rect.bottom = rect.top + event.height;
        if (wrapper)
            wrapper->onNativeSize(event.width, event.height);
        break;
    }
    case platform::XEvent::Kind::ButtonPress:
        // X reports wheel turns as buttons 4 and up, so these do not count as a press.
        if (wrapper && event.button >= 1 && event.button <= 3)
            wrapper->onChildButtonDown();
        break;
    default:
        break;
    }
}

void XNativeChildWindows::Window::moveResize(const Rect& to)
{
    const Point size(to.right - to.left, to.bottom - to.top);
    // Compared before rect is overwritten; a pure move adds no pending size, since no size change
    // will be reported for it.
    if (size != Point(rect.right - rect.left, rect.bottom - rect.top)) {
        if (askedSizes.size() == kMostAskedSizes)
            askedSizes.pop_front();
        askedSizes.push_back(size);
    }
    rect = to;
    xWindow->moveResize(to.left, to.top, size.x, size.y);
}

} // namespace Quillmark
