#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "platform/x11/XWindow.h"
#include "ui/views/window/OffscreenWindow.h"
#include "ui/views/window/UToolTipWindow.h"

#include <memory>

namespace Quillmark {

class MsControl;
class UToolTipWindow;
class XcbWindowStrip;

// The platform window on an X display: an offscreen window whose back buffer is also
// shown in an X window. The window devices draw into the back buffer as they do offscreen;
// each pending rectangle is painted by the owner and then uploaded to the X window. What the window manager does
// to the X window (moves, sizes, exposes, focus, closing) comes back through the events
// of the display's connection.
//
// X properties by window type: document, desktop and render windows are normal windows,
// floating windows utility windows, modal windows dialogs (transient for their owner,
// modal while in modal state), popups override-redirect popup menus, full-screen windows
// normal windows in full-screen state, child windows children of their owner's X window.
//
// Mouse input goes first to the native control under the pointer, which tracks its own
// press; what no native control takes goes to the window through the message procedure.
// Keys are offered to the framework's key routing, which the application layer installs:
// once from the event loop before their window sees them, then by the window.
class XcbWindow : public OffscreenWindow, public platform::XEventHandler {
    QM_CLASS(XcbWindow, OffscreenWindow)
public:
    // Null when the server refuses the window; a child needs an owner that is an X window.
    static OPtr<XcbWindow> create(platform::XConnection& connection, UWindow* owner, OffscreenWindow* ownerWindow);
    // A child window inside an X window of no framework window (a plug-in host's parent, a
    // native child window); null when the server refuses it.
    static OPtr<XcbWindow> createInside(platform::XConnection& connection, UWindow* owner, uint32 parentWindow);
    // The window of the calling thread whose system handle is handle; null for none.
    static XcbWindow* fromHandle(void* handle);

    // A key for the framework: window is the system handle of the window it went to;
    // true when the framework took it.
    using KeyRoute = bool (*)(void* window, const platform::KeyEvent& key);
    // preTranslate sees every key of the event loop before its window does, route the
    // keys the window then gets; null routes take nothing.
    static void setKeyRouting(KeyRoute preTranslate, KeyRoute route);
    // Keys are routed (a route was set).
    static bool hasKeyRouting();
    // Told, when a framed window that the window manager decorates is mapped, the widths of
    // the decoration it put around it (left, top, right, bottom); null tells nobody.
    using FrameExtentsListener = void (*)(int32 windowType, const Rect& extents);
    static void setFrameExtentsListener(FrameExtentsListener listener);
    // Told after a window of the thread got or lost the keyboard focus; null tells nobody.
    using FocusListener = void (*)(bool focused);
    static void setFocusListener(FocusListener listener);
    // The window of the calling thread whose X window is window, or holds it; null for none.
    static XcbWindow* holding(uint32 window);
    ~XcbWindow() override;

    // IPlatformWindow
    void show(bool visible) override;
    void setTitle(const char16* title) override;
    void setFrame(const Point& position, const Point& clientSize) override;
    void bringToFront() override;
    void setShowState(int32 flags) override;
    // Besides moving the back buffer's pixels, shows them moved in the X window; the part
    // they left is painted and shown with the other pending areas.
    void scroll(const Rect& rect, int32 dx, int32 dy) override;
    void setModalState(int32 state) override;
    bool setCapture(bool on) override;
    bool getMousePosition(Point& point) override;
    uint16 getMouseButtons() override;
    // Besides keeping the tip, shows it in a tip window below the pointer.
    bool addToolTip(UView* view, const char16* text) override;
    bool removeToolTip(UView* view) override;

    // platform::XEventHandler
    void handleXEvent(const platform::XEvent& event) override;

    uint32 getXWindowId() const { return m_xWindow->id(); }
    platform::XConnection& connection() const { return m_xWindow->connection(); }

    // Shows a strip of height above the client area, in an X window of its own that spans
    // the window's width and whose events go to strip; the frame keeps its size and the
    // client area gives up the height. The strip's X window, null when the server refuses
    // it. A height of 0 or a null strip takes the strip away.
    platform::XWindow* setStrip(int32 height, XcbWindowStrip* strip);
    platform::XWindow* getStripWindow() const { return m_stripWindow.get(); }

protected:
    // The owner paints the rectangle, background and views, which then goes to the display.
    void paintRect(const Rect& rect) override;
    void updateOwnerFrame() override;
    // Besides keeping it, gives the X window the opacity.
    void showOpacity(float opacity) override;

private:
    XcbWindow(UWindow* owner, OffscreenWindow* ownerWindow, std::unique_ptr<platform::XWindow> xWindow);
    static OPtr<XcbWindow> make(platform::XConnection& connection, UWindow* owner, OffscreenWindow* ownerWindow,
        const platform::XWindow::Spec& spec);
    static platform::XWindow::Spec specFor(UWindow* owner, OffscreenWindow* ownerWindow);
    void describeToWindowManager(OffscreenWindow* ownerWindow);
    // WM_NORMAL_HINTS from the owner's size limits, or its present size when not sizable.
    void updateSizeHints();
    void uploadRect(const Rect& rect);
    void moveXWindow();
    // The strip spans the window's width.
    void placeStrip();
    // The window's point in client coordinates.
    Point clientPoint(int x, int y) const { return Point(x, y - getTopBand()); }

    // What the display reports, one function per kind.
    void exposed(const Rect& rect);
    void configured(const Point& position, const Point& size);
    void mouseButton(bool down, const Point& point, uint16 button, uint32 modifiers);
    void mouseMoved(const Point& point, unsigned state);
    void mouseLeft();
    void keyChanged(const platform::KeyEvent& key);
    void wheelTurned(const Point& point, int32 stepsRight, int32 stepsUp);
    void focusChanged(bool focused);
    void closeRequested();
    void mapped();
    // The window manager minimized, maximized or restored the window.
    void windowManagerStateChanged();
    // The native control under a point of the client area, or null.
    MsControl* nativeControlAt(const Point& point);

    std::unique_ptr<platform::XWindow> m_xWindow;
    std::unique_ptr<platform::XWindow> m_stripWindow;
    XcbWindowStrip* m_strip = nullptr;
    // The native control that took the press of the button held now, if any.
    IPtr<MsControl> m_pressedControl;
    // Set while a move or size from the display is taken over, so that it is not sent back.
    bool m_takingConfigure = false;
    // The tip shown for a view of this window, and that view.
    OPtr<UToolTipWindow> m_toolTip;
    UView* m_toolTipView = nullptr;
};

} // namespace Quillmark
