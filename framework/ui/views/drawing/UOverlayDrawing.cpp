/*
 * Draws short-lived pictures over a view and remembers the rectangle they cover, so that they can
 * be taken away again. A caller gets a port from createDrawPort and draws with the label and
 * marker helpers, which report what they covered to addDirtyRect; erase later hands the joined
 * rectangle to eraseRect. The mode decides both the drawing target and the coordinates in which
 * the dirty rectangle is kept, so it must stay the same between drawing and erasing. The overlay
 * window is made for the first port that needs it and then reused.
 */
#include "ui/views/drawing/UOverlayDrawing.h"

#include "platform/system/Assert.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/text/UWrappedText.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/graphics/types/UPen.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/UOverlayWindow.h"
#include "ui/views/window/UWindow.h"

#include <limits>
#include <utility>

namespace Quillmark {

namespace {

constexpr int32 kDestroyed = 2;
// Alpha runs on a 16-bit scale: 0xCCCC of 0xFFFF is 80 % opaque, 0xB332 about 70 %.
constexpr uint16 kHaloAlpha = 0xCCCC;
constexpr uint16 kMarkerAlpha = 0xB332;

UColor withAlpha(StandardColor standard, uint16 alpha)
{
    UColor colour(standard);
    return UColor(colour.getRed(), colour.getGreen(), colour.getBlue(), alpha);
}

URect moved(const URect& rect, const UPoint& by)
{
    return URect(rect.left + by.x, rect.top + by.y, rect.right + by.x, rect.bottom + by.y);
}

// The label font: the scheme's data font of the port's view, in black.
UFont labelFont(UDrawPort& port)
{
    UScheme* scheme = port.getView() ? port.getView()->getScheme() : nullptr;
    UFont font = scheme ? scheme->getFont(UScheme::kDataFont) : UFont();
    font.setMode(0);
    font.setColor(UColor(kBlack));
    return font;
}

} // namespace

UOverlayDrawing::UOverlayDrawing() = default;

UOverlayDrawing::UOverlayDrawing(const UOverlayDrawing& other)
    : CmObject(other)
    , m_mode(other.m_mode)
    , m_overlayWindow(other.m_overlayWindow)
    , m_dirty(other.m_dirty.left, other.m_dirty.top, other.m_dirty.right, other.m_dirty.bottom)
{
}

UOverlayDrawing::~UOverlayDrawing()
{
    releaseOverlayWindow();
}

void UOverlayDrawing::setMode(int32 mode)
{
    QM_ASSERT(mode >= kIntoOverlay && mode <= kRedraw, "an overlay drawing mode is 0, 1 or 2");
    m_mode = mode;
}

void UOverlayDrawing::setOverlayWindow(UOverlayWindow* window)
{
    // Setting the same window again must not get as far as the release below, which could close it
    // when this drawing holds the last reference.
    if (window == m_overlayWindow)
        return;
    releaseOverlayWindow();
    m_overlayWindow = window;
    if (window)
        window->addDependent(this);
}

void UOverlayDrawing::releaseOverlayWindow()
{
    if (!m_overlayWindow)
        return;
    // The member gives up the window before it can close, so a destruction message that arrives
    // meanwhile finds nothing to match in notify.
    IPtr<UOverlayWindow> window = std::move(m_overlayWindow);
    window->removeDependent(this);
    // With the reference moved into window and one more, a count of 2 means nobody else
    // keeps the window.
    uint32 count = window->addRef();
    // The extra reference served only to read the count. When a copy of this drawing still shares
    // the window the count is 3, and the window stays open.
    window->release();
    if (count == 2)
        window->closeNow();
}

void UOverlayDrawing::notify(CmObject* changed, int32 message)
{
    if (message != kDestroyed || !m_overlayWindow || changed != static_cast<CmObject*>(m_overlayWindow.get()))
        return;
    // Dropping the reference is enough here: the window is already going, so it is not closed
    // again.
    m_overlayWindow = nullptr;
}

OPtr<UDrawPort> UOverlayDrawing::createDrawPort(UView* view)
{
    if (!view)
        return nullptr;
    if (m_mode != kIntoOverlay)
        return adoptRef(new UDrawPort(view));
    if (!m_overlayWindow) {
        UWindow* window = view->getWindow();
        if (!window)
            return nullptr;
        OPtr<UOverlayWindow> made = adoptRef(new UOverlayWindow(window, 0));
        made->setOpacity(kOverlayOpacity);
        made->show();
        // The drawing stores a reference of its own, so the window outlives made, whose reference
        // ends with this block.
        setOverlayWindow(made);
    }
    OPtr<UDrawPort> port = adoptRef(new UDrawPort(m_overlayWindow.get()));
    UPoint origin(0, 0);
    // Gives the view's client origin in window coordinates: (40, 30) for a view whose corner lies
    // there. The port is placed with it, so callers draw in the view's coordinates although the
    // overlay covers the window.
    view->clientToWindow(origin);
    URect visible;
    view->getVisibleRect(visible);
    port->placeOverView(origin, visible);
    return port;
}

void UOverlayDrawing::addDirtyRect(UDrawPort& port, const URect& rect)
{
    URect added(rect);
    if (m_mode == kIntoOverlay)
        port.getTransform().transform(added);
    // The first rectangle is taken as it is. Later ones widen it: (10, 10, 20, 20) joined with
    // (30, 5, 40, 15) gives (10, 5, 40, 20), so the gaps between pictures are erased too.
    if (m_dirty.isEmpty())
        m_dirty = added;
    else
        m_dirty.join(added);
}

void UOverlayDrawing::eraseRect(const URect& rect, UView* view, bool now)
{
    QM_ASSERT(view, "an overlay drawing erases over a view");
    switch (m_mode) {
    case kInvalidate:
        view->invalidate(rect);
        if (now && view->getWindow())
            view->getWindow()->redrawNow();
        return;
    case kRedraw:
        if (now)
            view->redraw(rect);
        else
            view->invalidate(rect);
        return;
    default:
        break;
    }
    // Tested before createDrawPort, which would otherwise make and show a new overlay just to
    // erase from it.
    if (!m_overlayWindow)
        return;
    if (OPtr<UDrawPort> port = createDrawPort(view))
        m_overlayWindow->erase(*port, rect);
}

void UOverlayDrawing::erase(UView* view, bool now)
{
    if (m_dirty.isEmpty())
        return;
    URect rect(m_dirty);
    if (m_mode == kIntoOverlay) {
        // The window's origin in the view's coordinates undoes the transform of addDirtyRect. For
        // a view at (40, 30) back is (-40, -30), and a dirty (50, 50, 90, 70) becomes (10, 20, 50,
        // 40).
        UPoint back(0, 0);
        view->windowToClient(back);
        rect = moved(rect, back);
    }
    eraseRect(rect, view, now);
    m_dirty = URect(0, 0, 0, 0);
}

void UOverlayDrawing::drawLabelBox(UDrawPort& port, URect& box, const UPoint& anchor)
{
    // A negative inset grows the box, and this has to come before the move, which uses the new
    // height. Text of 60 by 12 gives a box of 70 by 16; with the anchor at (100, 100) its corner
    // goes to (105, 113).
    box.inset(-kLabelMarginX, -kLabelMarginY);
    box.moveTo(Point(anchor.x + kLabelOffsetX, anchor.y - kLabelOffsetY + height(box)));
    port.setBrush(UBrush(kWhite));
    port.setPen(UPen(kBlack50));
    port.fillRect(box);
    port.drawRect(box);
}

void UOverlayDrawing::drawLabel(UDrawPort& port, const char16* text, const UPoint& anchor)
{
    // The font has to be on the port before the text is measured, or the box would get the size of
    // another font.
    port.setFont(labelFont(port));
    Rect extent;
    port.getStringExtent(text, extent);
    URect box(0, 0, width(extent), height(extent));
    drawLabelBox(port, box, anchor);
    port.drawString(text, box, 0, 0);
    // The erased area reaches 8 units beyond the box, so that strokes of the frame falling outside
    // it are cleared as well.
    box.inset(-kLabelDirtyMargin);
    addDirtyRect(port, box);
}

void UOverlayDrawing::drawTextLabel(UDrawPort& port, const char16* text, const UPoint& anchor)
{
    UFont font = labelFont(port);
    port.setFont(font);
    constexpr int32 kUnlimited = std::numeric_limits<int16>::max();
    UWrappedText measured(text, Rect(0, 0, kUnlimited, kUnlimited), font);
    // Three lines of height 14, the widest 80, give 80 by 42 here and 90 by 46 once drawLabelBox
    // has added the margins.
    URect box(0, 0, measured.maxLineWidth(), measured.countLines() * measured.getLineHeight());
    drawLabelBox(port, box, anchor);
    // Only the position shifts; the rectangle keeps the full width of the box, which exceeds the
    // widest measured line, so wrapping again does not break the lines further.
    URect textRect(moved(box, UPoint(kTextLabelIndent, 0)));
    UWrappedText lines(text, textRect, font);
    lines.draw(port, 1);
    box.inset(-kLabelDirtyMargin);
    addDirtyRect(port, box);
}

void UOverlayDrawing::drawMarker(UDrawPort& port, const URect& rect)
{
    URect wide(rect);
    // Grows the halo by one unit to the left and right only, so a bar 2 wide gets a halo 4 wide.
    // The halo is filled first, and since it contains the bar, it alone is added as dirty.
    wide.inset(-1, 0);
    port.setBrush(UBrush(withAlpha(kWhite, kHaloAlpha)));
    port.fillRect(wide);
    port.setBrush(UBrush(withAlpha(kBlack, kMarkerAlpha)));
    port.fillRect(rect);
    addDirtyRect(port, wide);
}

} // namespace Quillmark
