#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"
#include "base/core/object/OPtr.h"
#include "ui/application/native/MenuBarLayout.h"
#include "ui/application/native/MenuPainter.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/window/XcbWindowStrip.h"

namespace platform {
class XWindow;
}

namespace Quillmark {

class NativeMenu;
class UWindow;
class XcbWindow;
class XMenuTracker;

// A menu bar on an X display, drawn by the framework in the strip that its window shows
// above the client area. A press on a title opens that title's menu, and the tracker
// follows the pointer across the bar while one is open. F10, and Alt with a title's
// mnemonic, that the framework did not take open the bar from the keyboard. Before a
// title's menu opens, the menu bar of the window is told (its enabling pass); a chosen
// entry's command goes to it once the menu loop has ended, as a command posted to the
// window: a window's own bar runs it, and the frame window's commands go to the
// controller's bar.
class XMenuBar final : public XcbWindowStrip {
public:
    XMenuBar(XMenuTracker& tracker, NativeMenu& bar, XcbWindow& window);
    ~XMenuBar();
    XMenuBar(const XMenuBar&) = delete;
    XMenuBar& operator=(const XMenuBar&) = delete;

    // Shows the strip on the window; false when the server refuses it.
    bool attach();
    // Takes the strip off the window, for good: the bar shows nothing and runs nothing
    // afterwards.
    void detach();
    // Lays the titles out again and shows them.
    void redraw();

    NativeMenu& menu() const { return m_bar; }
    // The window's platform handle; null once the bar was taken off or the window went.
    void* windowHandle() const { return m_handle; }
    platform::XWindow* stripWindow() const { return m_strip; }
    Rect screenRect() const;
    const MenuBarLayout& layout() const { return m_layout; }
    // A title's rectangle on the screen; empty for no title.
    Rect titleRect(int32 title) const;
    // The title under a screen point, -1 for none.
    int32 titleAt(const Point& screen) const;
    // The title whose mnemonic is character, -1 for none.
    int32 titleWithMnemonic(char16 character) const;
    // Whether a title opens a menu: an enabled one with a sub-menu that has entries.
    bool opensMenu(int32 title) const;
    int32 highlight() const { return m_highlight; }
    // Paints the title (-1: none) as highlighted and shows it.
    void setHighlight(int32 title);

    // The menu of a title is about to open: the window's menu bar runs its enabling pass.
    void announceOpening(int32 title);
    // Runs the command of an entry once the loop serves its posted work.
    void postCommand(int32 id);

    // XcbWindowStrip
    void handleXEvent(const platform::XEvent& event) override;
    bool keyNotTaken(const platform::KeyEvent& key) override;
    void windowGone() override;

private:
    void repaint();
    void upload();
    // Tracks the bar from a title, its menu opened or only highlighted.
    void track(int32 title, bool openMenu, bool byKeyboard);

    XMenuTracker& m_tracker;
    NativeMenu& m_bar;
    XcbWindow* m_window;
    void* m_handle;
    platform::XWindow* m_strip = nullptr;
    MenuPainter m_painter;
    MenuBarLayout m_layout;
    OPtr<UBitmap> m_buffer;
    Point m_size;
    int32 m_highlight = -1;
};

} // namespace Quillmark
