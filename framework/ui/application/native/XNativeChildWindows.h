#pragma once

#include "base/core/geometry/Point.h"
#include "platform/x11/XConnection.h"
#include "platform/x11/XWindow.h"
#include "ui/application/native/INativeChildWindows.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>

namespace Quillmark {

// The native child windows on an X display: plain X windows inside the X window of a
// framework window, of another of them or of a foreign X window; a handle is the X
// window's id. A null parent is a holder window that is never mapped. Each is made
// unmapped, placed in its parent and mapped. A plug-in wrapper in one of them learns when
// its size changes and when a press reaches it from the foreign view's windows.
//
// Installed, they serve INativeChildWindows, and child windows (UChildWindow) inside an X
// window of no framework window become X child windows of it.
class XNativeChildWindows final : public INativeChildWindows {
public:
    explicit XNativeChildWindows(platform::XConnection& connection);
    ~XNativeChildWindows();
    XNativeChildWindows(const XNativeChildWindows&) = delete;
    XNativeChildWindows& operator=(const XNativeChildWindows&) = delete;

    // Installs the windows of the calling thread's display; nothing without one.
    static void install();
    // Goes back to the headless windows.
    static void uninstall();

    // The handle of an X window, and the X window of a handle: a framework window's or a
    // native child window's own; else the handle names an X window itself.
    static void* handleOf(uint32 window) { return reinterpret_cast<void*>(static_cast<uintptr_t>(window)); }
    static uint32 windowOf(void* handle);

    void* createWindow(void* parent, const char8* title) override;
    void destroyWindow(void* handle) override;
    Rect getWindowRect(void* handle) override;
    void setWindowRect(void* handle, const Rect& rect) override;
    void* getParent(void* handle) override;
    void setParent(void* handle, void* parent) override;
    bool holdsFocus(void* handle) override;
    void clearFocus() override;

private:
    struct Window : platform::XEventHandler {
        // The most sizes asked of the server whose notices have not come yet.
        static constexpr size_t kMostAskedSizes = 16;

        void handleXEvent(const platform::XEvent& event) override;
        // Asks the server for the rectangle, which the window holds from now on.
        void moveResize(const Rect& to);

        std::unique_ptr<platform::XWindow> xWindow;
        void* parent = nullptr;
        Rect rect;
        // The sizes this program asked for, oldest first, until the server's notice of each
        // comes: a notice of an older size that comes after a newer one was asked is no
        // resize by the foreign view (followed, it would undo the newer size, which asks
        // again, without end).
        std::deque<Point> askedSizes;
    };
    Window* find(void* handle);

    platform::XConnection& m_connection;
    std::unique_ptr<platform::XWindow> m_holder;
    std::map<void*, std::unique_ptr<Window>> m_windows;
};

} // namespace Quillmark
