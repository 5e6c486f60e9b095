/*
 * Draws a menu bar into a bitmap, copies it to a strip window above the client area and turns
 * presses and keys into tracking runs. A change of layout, highlight or size goes through repaint,
 * which fills the buffer, and then upload, which copies it. Titles and menu entries are matched by
 * index, so lookups check their index against the current counts. After detach has cleared the
 * window, handle and strip, painting, opening and posting do nothing.
 */
#include "ui/application/native/XMenuBar.h"

#include "platform/loop/EventLoop.h"
#include "platform/input/KeyEvent.h"
#include "platform/x11/XWindow.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/native/NativeMenu.h"
#include "ui/application/native/XMenuTracker.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/views/window/IWindowMenuBar.h"
#include "ui/views/window/UWindow.h"
#include "ui/views/window/WindowMessageProcedure.h"
#include "ui/views/window/XcbWindow.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>
#include <memory>

namespace Quillmark {

namespace {

constexpr int kBarPressButton = 1;

// The framework window behind a platform handle; null once it went.
UWindow* barWindowOf(void* handle)
{
    XcbWindow* window = handle ? XcbWindow::fromHandle(handle) : nullptr;
    return window ? window->getOwner() : nullptr;
}

// The frame window carries the controller's bar; other windows their own.
bool isFrameWindowWithoutBar(UWindow& window)
{
    UDesktop* desktop = UDesktop::instance();
    return desktop && desktop->getFrameWindow() == &window && !window.getMenuBar();
}

IWindowMenuBar* controllerBar()
{
    UController* controller = UController::instance();
    return controller ? controller->getMenuBar() : nullptr;
}

} // namespace

// The tracker and the menu are kept by reference and read at each layout and painting, so a menu
// has to be dropped through the tracker's forgetBar before it goes.
XMenuBar::XMenuBar(XMenuTracker& tracker, NativeMenu& bar, XcbWindow& window)
    : m_tracker(tracker)
    , m_bar(bar)
    , m_window(&window)
    , m_handle(window.getSystemHandle())
    , m_painter(tracker.scheme())
{
}

XMenuBar::~XMenuBar()
{
    detach();
}

bool XMenuBar::attach()
{
    if (!m_window)
        return false;
    m_layout = MenuBarLayout(m_bar, m_painter.font());
    m_strip = m_window->setStrip(MenuBarLayout::height(m_painter.font()), this);
    if (!m_strip)
        return false;
    repaint();
    upload();
    return true;
}

void XMenuBar::detach()
{
    // windowGone clears m_strip beforehand, so a strip that goes with its window is not taken off
    // a second time.
    if (m_window && m_strip)
        m_window->setStrip(0, nullptr);
    m_window = nullptr;
    m_handle = nullptr;
    m_strip = nullptr;
}

void XMenuBar::redraw()
{
    if (!m_window)
        return;
    m_layout = MenuBarLayout(m_bar, m_painter.font());
    // The menu may have lost titles: a highlight of 4 with 3 titles left becomes -1.
    if (m_highlight >= int32(m_layout.titles().size()))
        m_highlight = -1;
    repaint();
    upload();
}

Rect XMenuBar::screenRect() const
{
    if (!m_window)
        return Rect();
    Rect frame = m_window->getFrame();
    return Rect(frame.left, frame.top, frame.left + m_size.x, frame.top + m_size.y);
}

Rect XMenuBar::titleRect(int32 title) const
{
    if (title < 0 || title >= int32(m_layout.titles().size()))
        return Rect();
    const Rect& rect = m_layout.titles()[size_t(title)].rect;
    Rect strip = screenRect();
    return Rect(rect.left + strip.left, rect.top + strip.top, rect.right + strip.left, rect.bottom + strip.top);
}

int32 XMenuBar::titleAt(const Point& screen) const
{
    Rect strip = screenRect();
    if (!strip.pointInside(screen))
        return -1;
    // The layout counts from the strip's corner: with the strip at (100, 50), the screen point
    // (130, 60) is looked up as (30, 10).
    return m_layout.titleAt(Point(screen.x - strip.left, screen.y - strip.top));
}

int32 XMenuBar::titleWithMnemonic(char16 character) const
{
    if (!m_window)
        return -1;
    char16 typed = MenuLabel::fold(character);
    const std::vector<MenuBarLayout::Title>& titles = m_layout.titles();
    // The menu may have changed since the last layout, so only indexes present in both lists are
    // compared.
    size_t count = std::min(titles.size(), m_bar.entries().size());
    for (size_t i = 0; i < count; ++i) {
        if (typed && !m_bar.entries()[i].separator && titles[i].label.mnemonic() == typed)
            return int32(i);
    }
    return -1;
}

bool XMenuBar::opensMenu(int32 title) const
{
    if (!m_window || title < 0 || title >= int32(m_bar.entries().size()))
        return false;
    const NativeMenuEntry& entry = m_bar.entries()[size_t(title)];
    return !entry.separator && !entry.grayed && entry.subMenu && !entry.subMenu->entries().empty();
}

void XMenuBar::setHighlight(int32 title)
{
    if (title < -1 || title >= int32(m_layout.titles().size()))
        title = -1;
    if (title == m_highlight)
        return;
    m_highlight = title;
    repaint();
    upload();
}

void XMenuBar::announceOpening(int32 title)
{
    // Looked up from the handle at each call, because the framework window may have gone
    // meanwhile.
    UWindow* window = barWindowOf(m_handle);
    if (!window || title < 0 || title >= int32(m_bar.entries().size()))
        return;
    void* subMenu = m_bar.entries()[size_t(title)].subMenu;
    if (!isFrameWindowWithoutBar(*window)) {
        WindowMessageProcedure::menuSelected(window, &m_bar, subMenu);
        return;
    }
    if (IPtr<IWindowMenuBar> bar = controllerBar())
        bar->menuSelected(&m_bar, subMenu);
}

void XMenuBar::postCommand(int32 id)
{
    // The timer may fire after this bar is destroyed, so it captures the plain handle instead of
    // this object and looks the window up again.
    void* handle = m_handle;
    // 0 is what a tracking run yields when nothing was chosen.
    if (!handle || id == 0)
        return;
    platform::EventLoop& loop = platform::EventLoop::current();
    // The timer's id is known only once addTimer returns, so the callback reads it through shared
    // storage. It removes its own timer first, which makes it run once.
    auto source = std::make_shared<platform::EventLoop::SourceId>();
    *source = loop.addTimer(1, [&loop, source, handle, id] {
        loop.remove(*source);
        UWindow* window = barWindowOf(handle);
        if (!window)
            return;
        if (!isFrameWindowWithoutBar(*window)) {
            WindowMessageProcedure::menuCommand(window, id, 0);
            return;
        }
        IPtr<IWindowMenuBar> bar = controllerBar();
        if (!bar)
            return;
        window->activate();
        bar->runCommand(id);
    });
}

void XMenuBar::handleXEvent(const platform::XEvent& event)
{
    using Kind = platform::XEvent::Kind;
    switch (event.kind) {
    case Kind::Expose:
        upload();
        return;
    case Kind::Configure:
        // A Configure event that keeps the size leaves the buffer valid, so nothing is drawn
        // again.
        if (event.width != m_size.x || event.height != m_size.y) {
            repaint();
            upload();
        }
        return;
    default:
        break;
    }
    // While the bar is tracked its strip holds the grab: the tracker takes the input.
    if (m_tracker.isTracking()) {
        m_tracker.input(event);
        return;
    }
    // A window that a modal window disabled takes no clicks, on its bar neither.
    if (event.kind != Kind::ButtonPress || event.button != kBarPressButton || !m_window || !m_window->isEnabled())
        return;
    // The event's coordinates are already the strip's own, so they go to the layout without the
    // conversion titleAt makes.
    int32 title = m_layout.titleAt(Point(event.x, event.y));
    if (title >= 0)
        track(title, true, false);
}

bool XMenuBar::keyNotTaken(const platform::KeyEvent& key)
{
    using Key = platform::KeyEvent;
    if (m_tracker.isTracking() || m_layout.titles().empty() || !m_window || !m_window->isEnabled())
        return false;
    // F10 alone highlights the first title without opening its menu; with Shift, Alt or Control it
    // is not handled here.
    if (key.keysym == XKB_KEY_F10 && !(key.modifiers & (Key::kShift | Key::kAlt | Key::kControl))) {
        track(0, false, true);
        return true;
    }
    // Alt with Control is AltGr, which types characters.
    if (!(key.modifiers & Key::kAlt) || (key.modifiers & Key::kControl))
        return false;
    // A character above 0xFFFF does not fit char16, and cutting it could hit a wrong mnemonic:
    // 0x10041 would turn into 0x41, the letter A.
    uint32 character = key.baseCharacter ? key.baseCharacter : key.character;
    int32 title = character <= 0xFFFF ? titleWithMnemonic(char16(character)) : -1;
    if (title < 0)
        return false;
    track(title, true, true);
    return true;
}

void XMenuBar::windowGone()
{
    // The tracker is told first, while it can still compare this bar with the tracked one; that
    // ends a running loop.
    m_tracker.barGone(*this);
    // The strip's X window goes with the window.
    m_strip = nullptr;
    detach();
}

void XMenuBar::track(int32 title, bool openMenu, bool byKeyboard)
{
    // The tracker keeps the bar while it tracks and posts the chosen command; this object
    // may be gone when it returns.
    m_tracker.trackBar(*this, title, openMenu, byKeyboard);
}

void XMenuBar::repaint()
{
    if (!m_window)
        return;
    Point size(std::max(m_window->getFrame().right - m_window->getFrame().left, 1),
        MenuBarLayout::height(m_painter.font()));
    // The buffer is kept as long as the size stays the same, so a mere highlight change allocates
    // nothing. The width is at least 1, even for an empty frame.
    if (!m_buffer || !(size == m_size)) {
        m_size = size;
        m_buffer = adoptRef(new UBitmap(m_size, 0));
    }
    if (!m_buffer->isValid())
        return;
    UOffscreen device(m_buffer);
    m_painter.paintBar(device, m_bar, m_layout, m_size, m_highlight);
}

void XMenuBar::upload()
{
    if (!m_strip || !m_buffer || !m_buffer->isValid())
        return;
    BitmapPixelAccess access(m_buffer->getImage(), 0);
    if (!access.row(0))
        return;
    m_strip->putImage(access.row(0), access.rowBytes(), access.width(), access.height(), 0, 0, access.width(),
        access.height());
    // Requests are buffered on the connection; flushing makes the change visible without waiting
    // for later traffic.
    m_strip->connection().flush();
}

} // namespace Quillmark
