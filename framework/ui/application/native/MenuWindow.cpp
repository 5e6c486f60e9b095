#include "ui/application/native/MenuWindow.h"

#include "ui/application/native/MenuPainter.h"
#include "ui/application/native/NativeMenu.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/devices/UOffscreen.h"

#include <algorithm>

namespace Quillmark {

MenuWindow::MenuWindow(NativeMenu& menu, MenuPainter& painter)
    : m_menu(menu)
    , m_painter(painter)
    , m_layout(menu, painter.font(), painter.boldFont())
    , m_size(m_layout.size())
{
}

MenuWindow::~MenuWindow() = default;

bool MenuWindow::show(platform::XConnection& connection, const Point& topLeft, const Point& limit, InputHandler input)
{
    // A menu longer than the screen shows what fits; the back buffer never grows beyond.
    m_size = Point(std::min(m_size.x, std::max(limit.x, 1)), std::min(m_size.y, std::max(limit.y, 1)));
    m_origin = topLeft;
    platform::XWindow::Spec spec { topLeft.x, topLeft.y, m_size.x, m_size.y };
    spec.overrideRedirect = true;
    m_xWindow = platform::XWindow::create(connection, spec);
    if (!m_xWindow)
        return false;
    m_input = std::move(input);
    m_xWindow->setWindowType("_NET_WM_WINDOW_TYPE_POPUP_MENU");
    m_xWindow->setHandler(this);
    m_buffer = adoptRef(new UBitmap(m_size, 0));
    repaint();
    m_xWindow->show(true);
    m_xWindow->raise();
    return true;
}

Rect MenuWindow::screenRect() const
{
    return Rect(m_origin.x, m_origin.y, m_origin.x + m_size.x, m_origin.y + m_size.y);
}

void MenuWindow::setHighlight(int32 row)
{
    if (row < -1 || row >= int32(m_layout.rows().size()))
        row = -1;
    if (row == m_highlight)
        return;
    m_highlight = row;
    repaint();
    upload(Rect(0, 0, m_size.x, m_size.y));
}

int32 MenuWindow::rowAt(const Point& screen) const
{
    if (!screenRect().pointInside(screen))
        return -1;
    return m_layout.rowAt(Point(screen.x - m_origin.x, screen.y - m_origin.y));
}

Rect MenuWindow::rowRect(int32 row) const
{
    if (row < 0 || row >= int32(m_layout.rows().size()))
        return Rect();
    const Rect& rect = m_layout.rows()[size_t(row)].rect;
    return Rect(rect.left + m_origin.x, rect.top + m_origin.y, rect.right + m_origin.x, rect.bottom + m_origin.y);
}

void MenuWindow::handleXEvent(const platform::XEvent& event)
{
    if (event.kind == platform::XEvent::Kind::Expose) {
        upload(Rect(event.x, event.y, event.x + event.width, event.y + event.height));
        return;
    }
    // The handler may close this window: it runs from a copy.
    if (InputHandler input = m_input)
        input(event);
}

void MenuWindow::repaint()
{
    if (!m_buffer || !m_buffer->isValid())
        return;
    UOffscreen device(m_buffer);
    m_painter.paint(device, m_menu, m_layout, m_highlight);
}

void MenuWindow::upload(const Rect& rect)
{
    if (!m_xWindow || !m_buffer || !m_buffer->isValid())
        return;
    BitmapPixelAccess access(m_buffer->getImage(), 0);
    if (!access.row(0))
        return;
    m_xWindow->putImage(access.row(0), access.rowBytes(), access.width(), access.height(), rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top);
    m_xWindow->connection().flush();
}

} // namespace Quillmark
