/*
 * Shows a short text in a popup that closes itself after a while. The constructor does the layout
 * once: it wraps the text, takes the window size from the lines and places the window. show()
 * stamps the time and turns idle calls on, and onIdle() measures against that stamp.
 */
#include "ui/views/window/UToolTipWindow.h"

#include "base/runtime/idle/IIdleClock.h"
#include "ui/graphics/interfaces/GraphicsTypes.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/text/UWrappedText.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/PlatformScreen.h"

#include <limits>

namespace Quillmark {

UToolTipWindow::UToolTipWindow(const char16* text, const UPoint& where)
    : UWindow(nullptr, kNoActivate, nullptr)
    , m_text(text ? text : u"")
    , m_back(kWhite)
    , m_fore(kBlack)
{
    if (UScheme* scheme = getScheme()) {
        m_back = scheme->getColor(UScheme::kTooltipBack);
        m_fore = scheme->getColor(UScheme::kTooltipFore);
    }
    setBackground(UBrush(m_back));
    // The margin comes off both sides before wrapping and is added back to the size: a monitor
    // 1920 wide gives 960, so lines wrap at 954.
    int32 width = wrapWidthAt(where) - 2 * kTextMargin;
    UWrappedText lines(m_text.wideText(), Rect(0, 0, width, std::numeric_limits<int16>::max()), UFont());
    UPoint size(lines.maxLineWidth() + 2 * kTextMargin, lines.countLines() * lines.getLineHeight() + 2 * kTextMargin);
    setClientSize(size);
    setPosition(where);
}

int32 UToolTipWindow::wrapWidthAt(const UPoint& point)
{
    Rect monitor;
    int32 index = PlatformScreen::findMonitor(point);
    if (index < 0 || !PlatformScreen::getMonitorRect(index, monitor, false))
        return kWrapWidthOffMonitors;
    return (monitor.right - monitor.left) / 2;
}

Rect UToolTipWindow::textRect() const
{
    Rect rect(0, 0, getWidth(), getHeight());
    rect.inset(kTextMargin);
    return rect;
}

uint32 UToolTipWindow::currentTick()
{
    IViewEventController* controller = viewEventController();
    // The stamp is compared with the ticks onIdle() gets, so the controller's count is preferred
    // to the system clock.
    return controller ? controller->getTickCount() : uint32(IIdleClock::system().ticks());
}

bool UToolTipWindow::show()
{
    // Stamped before idle calls are enabled, or the first one would measure from an old value and
    // could close the tip at once.
    m_shownAt = currentTick();
    setIdleEnabled(true);
    return UWindow::show();
}

bool UToolTipWindow::draw(const URect& update)
{
    {
        UDrawPort port(this);
        port.setBrush(UBrush(m_back));
        port.fillRect(Rect(0, 0, getWidth(), getHeight()));
        UFont font;
        font.setColor(m_fore);
        UWrappedText::drawWrappedText(port, m_text.wideText(), textRect(), font, Graphics::kAlignLeft);
    }
    // The block above ends the port's life before the base class draws.
    return UView::draw(update);
}

void UToolTipWindow::onIdle(const uint32* tick)
{
    // The unsigned difference survives a wrap of the counter: shown at 0xFFFFFF00 and asked at
    // 0x00000100, it is 512.
    if (tick && int32(*tick - m_shownAt) >= kHideAfter)
        closeNow();
}

} // namespace Quillmark
