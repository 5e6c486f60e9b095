#pragma once

#include "platform/x11/XConnection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// One window on an X server and the properties by which window managers treat it. Its
// events go to its handler once one is set. The pixels it shows are uploaded from a
// caller's 32-bit image (premultiplied ARGB, native byte order), through shared memory
// where the server offers it.
class XWindow {
public:
    struct Spec {
        int x = 0;
        int y = 0;
        int width = 1;
        int height = 1;
        // 0: a top-level window on the root.
        std::uint32_t parent = 0;
        // Placed and stacked by the program alone (menus, popups).
        bool overrideRedirect = false;
        // Key events go to the parent, as for a part of the parent that does not take the
        // keyboard itself (a grab of the keyboard still brings them here).
        bool keysToParent = false;
    };

    // Null when the server refuses the window.
    static std::unique_ptr<XWindow> create(XConnection& connection, const Spec& spec);
    XWindow(const XWindow&) = delete;
    XWindow& operator=(const XWindow&) = delete;
    ~XWindow();

    std::uint32_t id() const { return m_id; }
    XConnection& connection() const { return m_connection; }
    void setHandler(XEventHandler* handler);

    // _NET_WM_WINDOW_TYPE, as the atom's name ("_NET_WM_WINDOW_TYPE_DIALOG").
    void setWindowType(const char* typeAtom);
    // WM_NAME and _NET_WM_NAME.
    void setTitle(const std::string& utf8);
    // WM_TRANSIENT_FOR; 0 removes it.
    void setTransientFor(std::uint32_t owner);
    // WM_NORMAL_HINTS: the position the program chose and the size limits (0: none).
    void setSizeHints(int minWidth, int minHeight, int maxWidth, int maxHeight);
    // A _NET_WM_STATE entry by its atom's name: kept in the property while the window is
    // not mapped, asked of the window manager while it is.
    void setState(const char* stateAtom, bool on);
    // Reads _NET_WM_STATE after it changed: true, with the window's list taking it over, when
    // it holds other entries than the window set itself (the window manager changed them).
    bool takeStates();
    // Whether the window's list holds the entry.
    bool hasState(const char* stateAtom) const;
    // _NET_WM_WINDOW_OPACITY; 1 and above removes it.
    void setOpacity(double opacity);
    void show(bool visible);
    bool isMapped() const { return m_mapped; }
    // Position of the client area on the screen (or in the parent) and its size.
    void moveResize(int x, int y, int width, int height);
    void raise();
    // Moves the window into parent (0: the root window) at x, y of the parent.
    void reparent(std::uint32_t parent, int x, int y);
    // Asks the window manager to show the window as an icon (WM_CHANGE_STATE).
    void iconify();
    void setCursor(std::uint32_t cursor);
    // Sends every pointer event to this window while on; false when the server refused.
    bool grabPointer(bool on);
    // Sends every key event to this window while on; false when the server refused.
    bool grabKeyboard(bool on);
    bool queryPointer(int& x, int& y, unsigned& mask);
    // The decoration a window manager put around the window (_NET_FRAME_EXTENTS): left,
    // right, top and bottom widths; false where no window manager set them.
    bool frameExtents(int& left, int& right, int& top, int& bottom);

    // Shows the rectangle (x, y, width, height) of the image, whose top-left is at the
    // window's origin, at the same place in the window. False when the screen's depth
    // takes no 32-bit pixels.
    bool putImage(const std::uint8_t* pixels, int stride, int imageWidth, int imageHeight, int x, int y, int width,
        int height);
    // Where in the window the images' top-left is shown from now on (0, 0 at first): a
    // window that shows something else above its image moves it down.
    void setImageOrigin(int x, int y);

private:
    XWindow(XConnection& connection, std::uint32_t id);

    void sendStateMessage(std::uint32_t stateAtom, bool on);
    void writeStateProperty();
    bool prepareSharedMemory(int width, int height);
    void releaseSharedMemory();
    void putImageBands(const std::uint8_t* pixels, int stride, int x, int y, int width, int height);

    XConnection& m_connection;
    std::uint32_t m_id;
    std::uint32_t m_gc = 0;
    std::vector<std::uint32_t> m_states;
    bool m_mapped = false;
    int m_imageX = 0;
    int m_imageY = 0;

    // The shared image: the size it was made for, its segment and its memory.
    int m_sharedWidth = 0;
    int m_sharedHeight = 0;
    std::uint32_t m_segment = 0;
    std::uint8_t* m_sharedPixels = nullptr;
};

} // namespace platform
