/*
 * Runs popups and menu bars on an X display in a nested event loop. begin resets the state of one
 * run, openAt pushes windows onto m_menus, runTracking grabs the input and serves events until
 * finish sets m_done, and end closes the menus and returns the chosen id, 0 for none. m_menus is a
 * stack: index 0 is the first menu, each later one a sub-menu of the one before. input turns
 * events into screen points and keys for the handlers, which move highlights, open or close
 * levels, or call finish. A bar run also uses m_bar and m_barTitle.
 */
#include "ui/application/native/XMenuTracker.h"

#include "platform/loop/EventLoop.h"
#include "platform/x11/XConnection.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/controller/UController.h"
#include "ui/application/keyboard/KeyTranslation.h"
#include "ui/application/native/MenuLabel.h"
#include "ui/application/native/MenuPainter.h"
#include "ui/application/native/XMenuBar.h"
#include "ui/application/native/PlatformInfo.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/OffscreenWindow.h"
#include "ui/views/window/XcbWindow.h"

#include <algorithm>

namespace Quillmark {

namespace {

// X's buttons and the state bits of held buttons.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 3;
constexpr unsigned kButtonMasks = 0x100 | 0x200 | 0x400;

// How often, a few milliseconds apart, a refused grab is asked again: another client may
// be ending its own.
constexpr int kGrabAttempts = 20;
// Passed to runOnce as the wait between attempts, so 20 refusals last about 200 milliseconds at
// most, plus the time of the work served meanwhile.
constexpr int kGrabRetryMilliseconds = 10;

std::unique_ptr<XMenuTracker>& installedXTracker()
{
    static std::unique_ptr<XMenuTracker> tracker;
    return tracker;
}

// Relies on the function keys having consecutive codes: F1 plus 9 is F10.
constexpr uint8 kF10Key = UKeyCode::kF1Key + 9;

// The rows of one column of a long menu, for the process.
int32 g_rowsPerColumn = -1;

} // namespace

void XMenuTracker::install()
{
    platform::XConnection* display = platform::XConnection::shared();
    if (!display)
        return;
    std::unique_ptr<XMenuTracker>& tracker = installedXTracker();
    // A repeated install keeps the existing tracker together with its bars.
    if (!tracker)
        tracker = std::make_unique<XMenuTracker>(*display);
    INativeMenuTracker::install(tracker.get());
}

void XMenuTracker::uninstall()
{
    std::unique_ptr<XMenuTracker>& tracker = installedXTracker();
    // Unregistered before it is destroyed, because the registration holds a plain pointer to it.
    INativeMenuTracker::uninstall(tracker.get());
    tracker = nullptr;
}

XMenuTracker::XMenuTracker(platform::XConnection& connection)
    : m_connection(connection)
{
}

XMenuTracker::~XMenuTracker() = default;

UScheme& XMenuTracker::scheme()
{
    // The system scheme is preferred at every call; the tracker's own one is made at the first
    // call that finds none, and is then kept.
    if (UScheme* system = UApplicationSchemes::getSystemScheme())
        return *system;
    if (!m_ownScheme) {
        m_ownScheme = adoptRef(new UScheme);
        m_ownScheme->resetToSystem();
    }
    return *m_ownScheme;
}

int32 XMenuTracker::rowsPerColumn()
{
    // A negative value means not measured yet.
    if (g_rowsPerColumn >= 0)
        return g_rowsPerColumn;
    MenuPainter painter(scheme());
    // An area 1000 high with rows of 22 gives 45 rows. The lower bound of 1 keeps a row height of
    // 0 from dividing by zero.
    g_rowsPerColumn = menuAreaHeight() / std::max(MenuLayout::rowHeight(painter.font()), 1);
    return g_rowsPerColumn;
}

int32 XMenuTracker::trackPopup(NativeMenu& menu, Point screenPoint, bool rightButton)
{
    // Runs do not nest: while one is active, another returns 0 at once, the same as no choice.
    if (m_tracking || menu.entries().empty())
        return 0;
    begin(rightButton, screenPoint);
    if (openAt(menu, screenPoint, Rect())) {
        int32 preselected = menu.getDefaultPosition();
        // The default position may name no row or a separator; then nothing is highlighted at
        // first.
        if (isSelectable(0, preselected))
            highlight(0, preselected, false);
        runTracking(*m_menus.front()->xWindow());
    }
    // Also reached when no window could be shown, so that m_tracking is reset in either case.
    return end();
}

void XMenuTracker::trackBar(XMenuBar& bar, int32 title, bool openMenu, bool byKeyboard)
{
    // Only a bar in m_bars can be tracked; the search also yields the shared pointer that keeps it
    // alive.
    auto found = std::find_if(m_bars.begin(), m_bars.end(), [&bar](const auto& shown) { return shown.get() == &bar; });
    if (m_tracking || found == m_bars.end() || !bar.stripWindow())
        return;
    // The bar stays while it is tracked, even when its window goes meanwhile.
    std::shared_ptr<XMenuBar> kept = *found;
    UController* controller = UController::instance();
    if (controller)
        controller->setMenuTracking(true);
    // No point is the press's: a move with a button held arms the release.
    begin(false, Point(-1, -1));
    // begin has made the painter that openAt needs, and m_bar has to be set before switchBarMenu
    // uses it.
    m_bar = kept;
    switchBarMenu(title, openMenu, byKeyboard);
    runTracking(*kept->stripWindow());
    // Harmless when the window went during the loop: a detached bar has nothing to paint on.
    kept->setHighlight(-1);
    m_bar = nullptr;
    m_barTitle = -1;
    int32 chosen = end();
    // The controller may have been replaced or destroyed while the loop ran, so it is compared
    // with the current instance before it is used.
    if (controller && controller == UController::instance())
        controller->setMenuTracking(false);
    // Posted after the run's state is reset, so the command itself can start another menu. With 0
    // nothing is posted.
    kept->postCommand(chosen);
}

void XMenuTracker::barGone(XMenuBar& bar)
{
    // This only flags the end: trackBar still holds the bar, and the loop stops at its next check.
    if (m_bar.get() == &bar)
        finish(0);
}

// Resets everything one run changes. A popup may open while its button is still down, so m_armed
// starts false and the release of that press chooses nothing; a move off openedAt with a button
// held, or a new press in a menu, arms it.
void XMenuTracker::begin(bool rightButton, const Point& openedAt)
{
    m_tracking = true;
    m_done = false;
    m_awaitingRelease = false;
    m_armed = false;
    m_rightButton = rightButton;
    m_openedAt = openedAt;
    m_chosen = 0;
    m_painter = std::make_unique<MenuPainter>(scheme());
}

void XMenuTracker::runTracking(platform::XWindow& grabWindow)
{
    // Without the grab no event is served, m_chosen stays 0 and the menu closes again in end.
    if (!grab(grabWindow))
        return;
    IViewEventController* controller = viewEventController();
    for (;;) {
        // Events the connection read while waiting for a reply (the grab, a new
        // sub-menu's window) are not announced by its descriptor: served first.
        m_connection.dispatchEvents();
        // Checked between dispatching and waiting, because a dispatched event may have ended the
        // run; runOnce could otherwise wait for an event that never comes.
        if (m_done || (controller && controller->isQuitting()))
            break;
        platform::EventLoop::current().runOnce(-1);
    }
    // A bar's strip goes with its window, and the grabs with it.
    platform::XWindow* grabbed = m_bar ? m_bar->stripWindow() : &grabWindow;
    if (grabbed) {
        grabbed->grabKeyboard(false);
        grabbed->grabPointer(false);
    }
    // The window that captured the mouse before gets the pointer's grab back.
    for (OffscreenWindow* window : OffscreenWindow::threadWindows()) {
        if (window->hasCapture())
            window->setCapture(true);
    }
}

int32 XMenuTracker::end()
{
    // The menu windows were built on the painter, so they are destroyed before it.
    m_menus.clear();
    m_connection.flush();
    m_painter = nullptr;
    m_tracking = false;
    return m_chosen;
}

bool XMenuTracker::grab(platform::XWindow& xWindow)
{
    bool pointer = false;
    for (int attempt = 0; attempt < kGrabAttempts && !pointer; ++attempt) {
        // Between attempts the event loop runs instead of sleeping, so other work is still served.
        pointer = xWindow.grabPointer(true);
        if (!pointer)
            platform::EventLoop::current().runOnce(kGrabRetryMilliseconds);
    }
    // Without the pointer a click outside could not be seen, and the popup would stay.
    if (!pointer)
        return false;
    // Without the keyboard the popup still works by the pointer.
    xWindow.grabKeyboard(true);
    return true;
}

// Bars

void XMenuTracker::setWindowBar(void* platformWindow, NativeMenu* bar)
{
    // Bars of windows that went, and the bar shown on this window so far, go.
    removeBars([platformWindow](const XMenuBar& shown) {
        return !shown.windowHandle() || shown.windowHandle() == platformWindow;
    });
    // A null menu or window only takes the old bar away.
    XcbWindow* window = platformWindow ? XcbWindow::fromHandle(platformWindow) : nullptr;
    if (!bar || !window)
        return;
    // The bar joins m_bars only when the strip was made; otherwise it is destroyed on return.
    auto made = std::make_shared<XMenuBar>(*this, *bar, *window);
    if (made->attach())
        m_bars.push_back(std::move(made));
}

void XMenuTracker::redrawBar(void* platformWindow)
{
    if (XMenuBar* bar = barOn(platformWindow))
        bar->redraw();
}

void XMenuTracker::forgetBar(NativeMenu& bar)
{
    // Menus are compared by address, so another menu with the same entries keeps its bar.
    removeBars([&bar](const XMenuBar& shown) { return &shown.menu() == &bar; });
}

void XMenuTracker::removeBars(const std::function<bool(const XMenuBar&)>& which)
{
    std::erase_if(m_bars, [&](const std::shared_ptr<XMenuBar>& shown) {
        if (!which(*shown))
            return false;
        // Erasing drops only the list's reference; trackBar holds another one until the loop has
        // ended.
        if (shown == m_bar)
            finish(0);
        shown->detach();
        return true;
    });
}

XMenuBar* XMenuTracker::barOn(void* platformWindow) const
{
    // Detached bars have a null handle, so a null window would match one of them.
    if (!platformWindow)
        return nullptr;
    for (const std::shared_ptr<XMenuBar>& bar : m_bars) {
        if (bar->windowHandle() == platformWindow)
            return bar.get();
    }
    return nullptr;
}

Rect XMenuTracker::monitorAt(const Point& screen) const
{
    IPlatformInfo* info = PlatformInfo::instance();
    Rect first;
    for (int32 i = 0; i < info->getMonitorCount(); ++i) {
        Rect rect;
        if (!info->getMonitorRect(i, false, rect))
            continue;
        if (rect.pointInside(screen))
            return rect;
        // Remembered for a point that lies on no monitor. The result is empty only when no monitor
        // reports a usable rectangle.
        if (first.isEmpty())
            first = rect;
    }
    return first;
}

// A popup opens right of and below its point, or left of and above it where the monitor
// ends; a sub-menu beside its row (avoid, the parent's frame), on the left where the
// monitor ends on the right.
bool XMenuTracker::openAt(NativeMenu& menu, Point topLeft, const Rect& avoid)
{
    auto window = std::make_unique<MenuWindow>(menu, *m_painter);
    Rect monitor = monitorAt(topLeft);
    Point limit(monitor.right - monitor.left, monitor.bottom - monitor.top);
    // A menu larger than the monitor is placed by the size it will be cut to.
    Point size(std::min(window->size().x, limit.x), std::min(window->size().y, limit.y));
    // With a monitor ending at 1920, a popup 200 wide asked for at 1900 opens at 1700. A sub-menu
    // whose parent starts at 1500 opens at 1300 plus the border.
    if (topLeft.x + size.x > monitor.right)
        topLeft.x = avoid.isEmpty() ? topLeft.x - size.x : avoid.left - size.x + MenuLayout::kBorder;
    if (topLeft.y + size.y > monitor.bottom)
        topLeft.y = avoid.isEmpty() ? topLeft.y - size.y : monitor.bottom - size.y;
    // Applied last, so when there is too little room on either side the menu's top left corner
    // still lies on the monitor.
    topLeft.x = std::max(topLeft.x, monitor.left);
    topLeft.y = std::max(topLeft.y, monitor.top);
    auto handler = [this](const platform::XEvent& event) { input(event); };
    if (!window->show(m_connection, topLeft, limit, handler))
        return false;
    // Only a window that was shown joins the stack, so a failure leaves the open levels as they
    // were.
    m_menus.push_back(std::move(window));
    // Making the window waited for the server: the tracking loop looks at what came meanwhile.
    platform::EventLoop::current().wake();
    return true;
}

void XMenuTracker::input(const platform::XEvent& event)
{
    using Kind = platform::XEvent::Kind;
    // Events still queued after finish are dropped, so they cannot replace the choice.
    if (m_done)
        return;
    // Pointer events come in the coordinates of the window they went to: the popup while
    // it holds the grab.
    Point screen(event.x, event.y);
    // The window's corner is added: with a popup at (300, 200), the event point (15, 40) becomes
    // (315, 240).
    for (const std::unique_ptr<MenuWindow>& window : m_menus) {
        if (window->xWindow()->id() == event.window) {
            Rect rect = window->screenRect();
            screen = Point(rect.left + event.x, rect.top + event.y);
        }
    }
    if (m_bar && m_bar->stripWindow() && m_bar->stripWindow()->id() == event.window) {
        Rect rect = m_bar->screenRect();
        screen = Point(rect.left + event.x, rect.top + event.y);
    }
    switch (event.kind) {
    case Kind::Motion:
        pointerMoved(screen, event.state);
        break;
    case Kind::ButtonPress:
        buttonPressed(screen);
        break;
    case Kind::ButtonRelease:
        buttonReleased(screen, event.button);
        break;
    case Kind::KeyPress: {
        UKeyCode key;
        // A key without a translation is ignored.
        if (translateKeyMessage(event.key, key))
            keyPressed(key);
        break;
    }
    default:
        break;
    }
}

void XMenuTracker::pointerMoved(const Point& screen, unsigned state)
{
    if (m_awaitingRelease) {
        // The release went elsewhere: nothing is held any more.
        if (!(state & kButtonMasks))
            finish(0);
        return;
    }
    // This lets one press, drag and release choose an entry, while a release without any movement
    // leaves the menu open.
    if ((state & kButtonMasks) && !(screen == m_openedAt))
        m_armed = true;
    // The bar gets the first look; a point on one of its titles is never taken as a row.
    if (barPointerMoved(screen))
        return;
    int32 level = levelAt(screen);
    if (level < 0) {
        // Off every menu: the deepest one shows no row.
        if (!m_menus.empty())
            m_menus.back()->setHighlight(-1);
        return;
    }
    int32 row = m_menus[size_t(level)]->rowAt(screen);
    if (!isSelectable(level, row))
        row = -1;
    // Back on the row whose sub-menu is open, the sub-menu stays.
    if (row >= 0 && row == m_menus[size_t(level)]->highlight())
        return;
    highlight(level, row, true);
}

void XMenuTracker::buttonPressed(const Point& screen)
{
    if (barButtonPressed(screen))
        return;
    int32 level = levelAt(screen);
    if (level < 0) {
        // A press outside ends the run only at its release, so the release is still taken by the
        // grab instead of reaching another window.
        m_awaitingRelease = true;
        m_chosen = 0;
        return;
    }
    m_armed = true;
    int32 row = m_menus[size_t(level)]->rowAt(screen);
    // A press on the row already highlighted changes nothing, so its open sub-menu is not closed
    // and built again.
    if (isSelectable(level, row) && row != m_menus[size_t(level)]->highlight())
        highlight(level, row, true);
}

void XMenuTracker::buttonReleased(const Point& screen, int button)
{
    if (m_awaitingRelease) {
        finish(0);
        return;
    }
    // An unarmed release belongs to the press that opened the menu. The right button counts only
    // in a popup started with it.
    if (!m_armed || (button != kLeftButton && !(button == kRightButton && m_rightButton)))
        return;
    int32 level = levelAt(screen);
    if (level < 0)
        return;
    int32 row = m_menus[size_t(level)]->rowAt(screen);
    const NativeMenuEntry* entry = entryAt(level, row);
    if (isSelectable(level, row) && !entry->subMenu)
        finish(entry->id);
}

void XMenuTracker::keyPressed(const UKeyCode& key)
{
    if (m_awaitingRelease)
        return;
    // Alt by itself or F10 leaves the bar at once, whatever levels are open.
    if (m_bar && ((key.virtualKey == UKeyCode::kAltKey && key.character == 0) || key.virtualKey == kF10Key)) {
        finish(0);
        return;
    }
    // Only a bar run can be without an open menu, since a popup run keeps its first one until end;
    // so m_bar is set here.
    if (m_menus.empty()) {
        barKeyPressed(key);
        return;
    }
    int32 level = int32(m_menus.size()) - 1;
    int32 row = m_menus.back()->highlight();
    switch (key.virtualKey) {
    case UKeyCode::kDownKey:
        moveHighlight(level, 1, false);
        return;
    case UKeyCode::kUpKey:
        moveHighlight(level, -1, false);
        return;
    case UKeyCode::kHomeKey:
        moveHighlight(level, 1, true);
        return;
    case UKeyCode::kEndKey:
        moveHighlight(level, -1, true);
        return;
    case UKeyCode::kRightKey:
        // The selectable test comes first, because entryAt returns null when no row is
        // highlighted. A row without a sub-menu moves a bar on to its next title.
        if (isSelectable(level, row) && entryAt(level, row)->subMenu)
            openSubMenu(level, true);
        else if (m_bar)
            switchBarMenu(nextBarTitle(1), true, true);
        return;
    case UKeyCode::kLeftKey:
        if (level > 0)
            closeAbove(level - 1);
        else if (m_bar)
            switchBarMenu(nextBarTitle(-1), true, true);
        return;
    case UKeyCode::kEscapeKey:
        // Escape goes back one step at a time: a sub-menu closes first, then a bar's menu with its
        // title still highlighted, and the next Escape ends the run in barKeyPressed.
        if (level > 0)
            closeAbove(level - 1);
        else if (m_bar)
            m_menus.clear();
        else
            finish(0);
        return;
    case UKeyCode::kReturnKey:
    case UKeyCode::kEnterKey:
        activate(level, row);
        return;
    default:
        if (key.character && !(key.modifiers & UKeyCode::kCtrl))
            typeMnemonic(level, key.character);
        return;
    }
}

int32 XMenuTracker::levelAt(const Point& screen) const
{
    // The deepest level is tested first, because a sub-menu overlaps its parent and lies above it.
    for (int32 level = int32(m_menus.size()) - 1; level >= 0; --level) {
        if (m_menus[size_t(level)]->screenRect().pointInside(screen))
            return level;
    }
    return -1;
}

const NativeMenuEntry* XMenuTracker::entryAt(int32 level, int32 row) const
{
    if (level < 0 || size_t(level) >= m_menus.size() || row < 0)
        return nullptr;
    MenuWindow& window = *m_menus[size_t(level)];
    // The menu may have changed since it was laid out: only rows of both count.
    size_t rows = std::min(window.layout().rows().size(), window.menu().entries().size());
    return size_t(row) < rows ? &window.menu().entries()[size_t(row)] : nullptr;
}

bool XMenuTracker::isSelectable(int32 level, int32 row) const
{
    // Row -1 and rows out of range have no entry and give false. Grayed entries pass, so they can
    // be highlighted.
    const NativeMenuEntry* entry = entryAt(level, row);
    return entry && !entry->separator;
}

void XMenuTracker::highlight(int32 level, int32 row, bool openSubMenuToo)
{
    // Deeper menus belong to the row highlighted so far, so they close before the highlight moves.
    // The level must be open, and a row of 0 or more must have an entry.
    closeAbove(level);
    m_menus[size_t(level)]->setHighlight(row);
    if (openSubMenuToo && row >= 0 && !entryAt(level, row)->grayed && entryAt(level, row)->subMenu)
        openSubMenu(level, false);
}

void XMenuTracker::moveHighlight(int32 level, int32 step, bool fromEnd)
{
    int32 count = int32(m_menus[size_t(level)]->layout().rows().size());
    // With 5 rows, starting from an end means -1 for step 1, which tries row 0 first, and 5 for
    // step -1, which tries row 4 first.
    int32 row = fromEnd ? (step > 0 ? -1 : count) : m_menus[size_t(level)]->highlight();
    // Going up with nothing highlighted has to start past the end: with 5 rows, -1 would lead to
    // row 3 instead of 4.
    if (row < 0 && step < 0)
        row = count;
    for (int32 tried = 0; tried < count; ++tried) {
        // The remainder of a negative number is negative in C++, so count is added: from row 0
        // going up among 5, -1 becomes 4. Trying count times visits each row once and ends even if
        // all are separators.
        row = ((row + step) % count + count) % count;
        if (isSelectable(level, row)) {
            highlight(level, row, false);
            return;
        }
    }
}

void XMenuTracker::openSubMenu(int32 level, bool byKeyboard)
{
    // The reference stays valid while openAt grows m_menus, because the vector moves only the
    // owning pointers.
    MenuWindow& parent = *m_menus[size_t(level)];
    int32 row = parent.highlight();
    const NativeMenuEntry* entry = entryAt(level, row);
    if (!entry || !entry->subMenu || entry->grayed || entry->subMenu->entries().empty())
        return;
    closeAbove(level);
    Rect rowRect = parent.rowRect(row);
    Rect frame = parent.screenRect();
    // One border to the left of the parent's right edge, so the two frames overlap by that border.
    Point topLeft(frame.right - MenuLayout::kBorder, rowRect.top - MenuLayout::kBorder);
    if (!openAt(*entry->subMenu, topLeft, frame))
        return;
    int32 deeper = level + 1;
    // Opened by the pointer, the sub-menu shows no highlight until a row is pointed at; the
    // keyboard needs one to start from.
    if (!byKeyboard)
        return;
    int32 preselected = entry->subMenu->getDefaultPosition();
    if (isSelectable(deeper, preselected))
        highlight(deeper, preselected, false);
    else
        moveHighlight(deeper, 1, true);
}

void XMenuTracker::closeAbove(int32 level)
{
    // The first menu always stays: with three levels open, closeAbove(0) leaves one. The deepest
    // go first.
    if (level < 0)
        level = 0;
    while (m_menus.size() > size_t(level) + 1)
        m_menus.pop_back();
}

void XMenuTracker::activate(int32 level, int32 row)
{
    const NativeMenuEntry* entry = entryAt(level, row);
    if (!entry || entry->separator || entry->grayed)
        return;
    if (entry->subMenu)
        openSubMenu(level, true);
    else
        finish(entry->id);
}

void XMenuTracker::typeMnemonic(int32 level, char16 character)
{
    char16 typed = MenuLabel::fold(character);
    const std::vector<MenuLayout::Row>& rows = m_menus[size_t(level)]->layout().rows();
    std::vector<int32> matches;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (isSelectable(level, int32(i)) && rows[i].label.mnemonic() == typed)
            matches.push_back(int32(i));
    }
    if (matches.empty())
        return;
    if (matches.size() == 1) {
        // A mnemonic found once acts like Return on its row: the highlight moves there first,
        // because openSubMenu takes its row from it.
        highlight(level, matches.front(), false);
        activate(level, matches.front());
        return;
    }
    // Rows sharing a mnemonic are visited in turn.
    int32 current = m_menus[size_t(level)]->highlight();
    // With matches 1, 4 and 7, a highlight on 4 goes to 7, one on 7 wraps to 1, and none (-1)
    // starts at 1.
    auto next = std::upper_bound(matches.begin(), matches.end(), current);
    highlight(level, next == matches.end() ? matches.front() : *next, false);
}

// The tracked bar

void XMenuTracker::barKeyPressed(const UKeyCode& key)
{
    switch (key.virtualKey) {
    case UKeyCode::kLeftKey:
        // With no menu open the arrows move only the highlight; once one is open, keyPressed opens
        // the neighbour's menu as well.
        switchBarMenu(nextBarTitle(-1), false, true);
        return;
    case UKeyCode::kRightKey:
        switchBarMenu(nextBarTitle(1), false, true);
        return;
    case UKeyCode::kDownKey:
    case UKeyCode::kUpKey:
    case UKeyCode::kReturnKey:
    case UKeyCode::kEnterKey:
        openBarMenu(true);
        return;
    case UKeyCode::kEscapeKey:
        finish(0);
        return;
    default:
        break;
    }
    if (!key.character || (key.modifiers & UKeyCode::kCtrl))
        return;
    int32 title = m_bar->titleWithMnemonic(key.character);
    if (title >= 0)
        switchBarMenu(title, true, true);
}

int32 XMenuTracker::nextBarTitle(int32 step) const
{
    const NativeMenu& bar = m_bar->menu();
    int32 count = std::min(int32(m_bar->layout().titles().size()), int32(bar.entries().size()));
    int32 title = m_barTitle;
    for (int32 tried = 0; tried < count; ++tried) {
        // Wraps as moveHighlight does and skips separators; with 4 titles, a step left from 0
        // gives 3. If no title qualifies, the current one stays.
        title = ((title + step) % count + count) % count;
        if (!bar.entries()[size_t(title)].separator)
            return title;
    }
    return m_barTitle;
}

void XMenuTracker::switchBarMenu(int32 title, bool openMenu, bool byKeyboard)
{
    // The previous title's menus go first, because the new one has to become level 0 of the stack.
    m_menus.clear();
    m_barTitle = title;
    m_bar->setHighlight(title);
    if (openMenu)
        openBarMenu(byKeyboard);
}

void XMenuTracker::openBarMenu(bool byKeyboard)
{
    // The enabling pass may change the menu's entries before it shows them.
    m_bar->announceOpening(m_barTitle);
    // Checked after the pass, which can empty the sub-menu or, when the window goes, end the run.
    if (m_done || !m_bar->opensMenu(m_barTitle))
        return;
    NativeMenu& menu = *m_bar->menu().entries()[size_t(m_barTitle)].subMenu;
    Rect title = m_bar->titleRect(m_barTitle);
    if (!openAt(menu, Point(title.left, title.bottom), Rect()) || !byKeyboard)
        return;
    int32 preselected = menu.getDefaultPosition();
    if (isSelectable(0, preselected))
        highlight(0, preselected, false);
    else
        moveHighlight(0, 1, true);
}

int32 XMenuTracker::barTitleAt(const Point& screen) const
{
    // An open menu lying over the bar takes the point, so the title beneath it does not react.
    if (!m_bar || levelAt(screen) >= 0)
        return -1;
    return m_bar->titleAt(screen);
}

bool XMenuTracker::barPointerMoved(const Point& screen)
{
    int32 title = barTitleAt(screen);
    if (title < 0)
        return false;
    // Across the bar the open menu follows the pointer.
    if (title != m_barTitle)
        switchBarMenu(title, !m_menus.empty(), false);
    // True for the current title as well, so pointerMoved does not clear the open menu's highlight
    // as if the pointer were off everything.
    return true;
}

bool XMenuTracker::barButtonPressed(const Point& screen)
{
    int32 title = barTitleAt(screen);
    if (title < 0)
        return false;
    if (title == m_barTitle && !m_menus.empty()) {
        // A press on the open title closes the bar; its release reaches no window.
        m_awaitingRelease = true;
        m_chosen = 0;
        return true;
    }
    // Reached for another title, or for the current one while no menu is open; both open the menu
    // without a highlighted row.
    switchBarMenu(title, true, false);
    return true;
}

// Only records the result, so handlers can call it while menus, grabs and the loop are in use;
// runTracking and end do the cleaning up.
void XMenuTracker::finish(int32 chosen)
{
    m_chosen = chosen;
    m_done = true;
}

} // namespace Quillmark
