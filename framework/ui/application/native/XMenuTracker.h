#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"
#include "base/core/object/OPtr.h"
#include "ui/application/native/MenuWindow.h"
#include "ui/application/native/NativeMenu.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class XConnection;
struct XEvent;
}

namespace Quillmark {

class MenuPainter;
class UScheme;
class XMenuBar;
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
// A bar hung on a window is drawn in a strip above the window's client area (XMenuBar).
// While a bar is tracked its strip holds the grabs; the pointer over another title opens
// that title's menu, a press on the open title or outside closes the bar, Left and Right
// move to the neighbouring menus, and Escape goes back to the bar's titles, where the
// arrows move among the titles, Down or Return opens one, a mnemonic opens its title's
// menu and Escape, Alt or F10 leave.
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
    // A bar goes on a window of the display (XcbWindow) as its strip; a window that is
    // none shows no bar.
    void setWindowBar(void* platformWindow, NativeMenu* bar) override;
    void redrawBar(void* platformWindow) override;
    void forgetBar(NativeMenu& bar) override;
    // Measured with the row height of the drawn menus, once per process.
    int32 rowsPerColumn() override;

    // Tracks a bar from a title, with its menu opened (and, byKeyboard, its first row
    // highlighted) or only the title highlighted; the chosen entry's command is posted to
    // the bar's window. Nothing while a popup or a bar is tracked.
    void trackBar(XMenuBar& bar, int32 title, bool openMenu, bool byKeyboard);
    // The bar's window is going: tracking it ends.
    void barGone(XMenuBar& bar);
    bool isTracking() const { return m_tracking; }
    // An event of a window that takes part in the tracking.
    void input(const platform::XEvent& event);
    // The scheme the menus and bars are drawn in.
    UScheme& scheme();

    // The menus open now, the popup first; empty while nothing is tracked.
    const std::vector<std::unique_ptr<MenuWindow>>& openMenus() const { return m_menus; }
    // The bar shown on a platform window; null for none.
    XMenuBar* barOn(void* platformWindow) const;

private:
    void begin(bool rightButton, const Point& openedAt);
    // Grabs the pointer and the keyboard for grabWindow and serves the loop until the
    // tracking ends.
    void runTracking(platform::XWindow& grabWindow);
    int32 end();
    bool grab(platform::XWindow& window);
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

    // The tracked bar: keys while no menu is open, the title after step, switching to a
    // title (its menu opened or not) and opening the menu of the highlighted title.
    void barKeyPressed(const UKeyCode& key);
    int32 nextBarTitle(int32 step) const;
    void switchBarMenu(int32 title, bool openMenu, bool byKeyboard);
    void openBarMenu(bool byKeyboard);
    // The title of the tracked bar under the screen point when no open menu holds it; -1
    // for none.
    int32 barTitleAt(const Point& screen) const;
    // A pointer event over the tracked bar's strip: true when it was the bar's.
    bool barPointerMoved(const Point& screen);
    bool barButtonPressed(const Point& screen);
    // Takes the bars that which names off their windows.
    void removeBars(const std::function<bool(const XMenuBar&)>& which);

    platform::XConnection& m_connection;
    OPtr<UScheme> m_ownScheme;
    std::unique_ptr<MenuPainter> m_painter;
    std::vector<std::unique_ptr<MenuWindow>> m_menus;
    std::vector<std::shared_ptr<XMenuBar>> m_bars;
    // The bar tracked now, and its highlighted title.
    std::shared_ptr<XMenuBar> m_bar;
    int32 m_barTitle = -1;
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
