#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"
#include "base/core/object/OPtr.h"
#include "ui/application/native/MenuWindow.h"
#include "ui/application/native/NativeMenu.h"

#include <memory>
#include <vector>

namespace platform {
class XConnection;
struct XEvent;
}

namespace Quillmark {

class MenuPainter;
class UScheme;
struct UKeyCode;

// Native menus on an X display, drawn by the framework: a popup is one override-redirect
// window per open (sub)menu. While a popup is tracked the pointer and the keyboard are
// grabbed and a nested pass of the thread's event loop runs until a choice or a
// dismissal. The pointer highlights rows and opens sub-menus; a click on a row chooses
// it; a press outside every menu dismisses the popup, and that click, release included,
// reaches no other window. Keys: Up, Down, Home and End move the highlight, Right and
// Return open a sub-menu, Left and Escape close one (Escape on the popup dismisses it),
// Return chooses, and a mnemonic chooses its row (or moves among rows sharing it).
//
// Bars are not shown: the X windows of this layer have no room beside their client area
// for a strip, so a bar hung on a window is not drawn.
class XMenuTracker final : public INativeMenuTracker {
public:
    // Installs the tracker of the display as the installed one when there is a display.
    static void install();
    // Restores the headless tracker.
    static void uninstall();

    explicit XMenuTracker(platform::XConnection& connection);
    ~XMenuTracker();
    XMenuTracker(const XMenuTracker&) = delete;
    XMenuTracker& operator=(const XMenuTracker&) = delete;

    // An empty menu, a popup asked for while one is tracked, or a popup whose pointer
    // grab the server refuses answers 0 at once.
    int32 trackPopup(NativeMenu& menu, Point screenPoint, bool rightButton) override;
    void setWindowBar(void*, NativeMenu*) override { }
    void redrawBar(void*) override { }
    // Measured with the row height of the drawn menus, once per process.
    int32 rowsPerColumn() override;

    // The menus open now, the popup first; empty while nothing is tracked.
    const std::vector<std::unique_ptr<MenuWindow>>& openMenus() const { return m_menus; }

private:
    UScheme& scheme();
    bool grab(MenuWindow& window);
    void input(const platform::XEvent& event);
    void pointerMoved(const Point& screen, unsigned state);
    void buttonPressed(const Point& screen);
    void buttonReleased(const Point& screen, int button);
    void keyPressed(const UKeyCode& key);

    // The deepest open menu holding the screen point, -1 for none.
    int32 levelAt(const Point& screen) const;
    // The entry of a row of an open menu; null for none.
    const NativeMenuEntry* entryAt(int32 level, int32 row) const;
    bool isSelectable(int32 level, int32 row) const;
    // Highlights a row of a menu and opens its sub-menu when the pointer did it.
    void highlight(int32 level, int32 row, bool openSubMenu);
    void moveHighlight(int32 level, int32 step, bool fromEnd);
    // Opens the sub-menu of the highlighted row of a menu; byKeyboard highlights its
    // first row.
    void openSubMenu(int32 level, bool byKeyboard);
    // Closes every menu deeper than level.
    void closeAbove(int32 level);
    // Return on a row, or its mnemonic.
    void activate(int32 level, int32 row);
    void typeMnemonic(int32 level, char16 character);
    void finish(int32 chosen);
    Rect monitorAt(const Point& screen) const;
    bool openAt(NativeMenu& menu, Point topLeft, const Rect& avoid);

    platform::XConnection& m_connection;
    OPtr<UScheme> m_ownScheme;
    std::unique_ptr<MenuPainter> m_painter;
    std::vector<std::unique_ptr<MenuWindow>> m_menus;
    bool m_tracking = false;
    bool m_done = false;
    // A press outside dismissed the popup: its release is awaited and swallowed.
    bool m_awaitingRelease = false;
    // A press inside a menu, or a move with a button held, makes a release choose.
    bool m_armed = false;
    bool m_rightButton = false;
    Point m_openedAt;
    int32 m_chosen = 0;
};

} // namespace Quillmark
