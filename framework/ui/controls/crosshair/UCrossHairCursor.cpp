/*
 * Keeps a cross-hair on a view by invalidating the bands around its lines and painting them when
 * the view's repaint calls draw. The methods that change the state do so before they call
 * invalidateBands, which may repaint at once, so draw has to find the state that is meant to be
 * seen. A move of a visible cursor takes two passes: one with the cursor marked hidden, to clear
 * the old bands, and one at the new position. The geometry is computed afresh from m_position,
 * m_maskWidth and the view's visible rectangle.
 */
#include "ui/controls/crosshair/UCrossHairCursor.h"

#include "ui/controls/crosshair/UCrossHairSettings.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

// v rounded to an even number toward zero, and away from zero.
int32 evenTowardZero(int32 v)
{
    // Integer division drops the fraction, so 7 gives 6 and -7 gives -6.
    return v / 2 * 2;
}

int32 evenAwayFromZero(int32 v)
{
    // A negative odd number has the remainder -1, hence the test against 0: 7 gives 8 and -7 gives
    // -8.
    return v % 2 == 0 ? v : v + (v > 0 ? 1 : -1);
}

} // namespace

bool UCrossHairCursor::Bands::overlaps(const URect& r) const
{
    // A band that is empty can't match, whatever the other rectangle is.
    return (!horizontal.isEmpty() && horizontal.rectOverlap(r)) || (!vertical.isEmpty() && vertical.rectOverlap(r));
}

UCrossHairCursor::UCrossHairCursor(UView* view, int32 lineFlags)
    : m_view(view)
    , m_lineFlags(lineFlags)
{
    QM_ASSERT(view, "a cross-hair belongs to a view");
}

// Copies the settings into the cursor but invalidates nothing, so a visible cursor takes on the
// new look only as it is next repainted. A line excluded by the constructor's flags stays excluded
// even when the settings show it.
void UCrossHairCursor::applySettings()
{
    m_pen.setColor(UColor(UCrossHairSettings::getLineColor()));
    m_pen.setStyle(UCrossHairSettings::getLineStyle());
    UColor mask(UCrossHairSettings::getMaskColor());
    mask.set(mask.getRed(), mask.getGreen(), mask.getBlue(), kMaskAlpha);
    m_brush.setColor(mask);
    m_maskWidth = UCrossHairSettings::getMaskWidth();
    if (!UCrossHairSettings::isVerticalShown())
        m_lineFlags |= kNoVertical;
    if (!UCrossHairSettings::isHorizontalShown())
        m_lineFlags |= kNoHorizontal;
}

void UCrossHairCursor::show()
{
    if (m_visible)
        return;
    // Set before invalidating, because an immediate repaint runs draw, which returns early for a
    // hidden cursor.
    m_visible = true;
    invalidateBands(0);
}

void UCrossHairCursor::hide()
{
    if (!m_visible)
        return;
    m_visible = false;
    invalidateBands(kNoRepaint);
}

void UCrossHairCursor::moveTo(const UPoint& point)
{
    if (point.x == m_position.x && point.y == m_position.y)
        return;
    // A line is kept when its own coordinate is unchanged: from (10, 20) to (15, 20) y stays, so
    // only the vertical band is repainted. The kNo and kKeep flags share their bit values, which
    // lets m_lineFlags be merged in directly.
    int32 keep = (point.y == m_position.y ? kKeepHorizontal : 0) | (point.x == m_position.x ? kKeepVertical : 0) | m_lineFlags;
    bool wasVisible = m_visible;
    if (wasVisible) {
        // The old bands repaint now; that repaint draws the piece of the kept line.
        m_visible = false;
        // Lets draw through although the cursor is marked hidden. It is cleared right after the
        // repaint, so that other repaints of a hidden cursor draw nothing.
        m_eraseMask = keep;
        invalidateBands(keep);
        m_eraseMask = 0;
    }
    // Changed only after the old bands are done, since getBands and drawKeptLine work from the old
    // position until then. A hidden cursor just records the point.
    m_position = point;
    if (wasVisible) {
        m_visible = true;
        invalidateBands(keep);
    }
}

void UCrossHairCursor::getBands(Bands& bands)
{
    URect visible;
    m_view->getVisibleRect(visible);
    int32 m = m_maskWidth;
    // With a mask width of 2 and x = 100 the band runs from 98 to 104, wider than the fill in
    // drawLines, which runs from 99 to 102.
    bands.vertical = URect(m_position.x - m, visible.top, m_position.x + 2 * m, visible.bottom);
    bands.horizontal = m_lineFlags & kNoHorizontal
        ? URect(0, 0, 0, 0)
        : URect(visible.left, m_position.y - m, visible.right, m_position.y + 2 * m);
}

// A line that is never drawn is never invalidated either.
void UCrossHairCursor::invalidateBands(int32 mask)
{
    Bands bands;
    getBands(bands);
    UWindow* window = m_view->getWindow();
    mask |= m_lineFlags;
    if (!(mask & kKeepHorizontal) && !bands.horizontal.isEmpty()) {
        m_view->invalidate(bands.horizontal);
        if (window && !(mask & kNoRepaint))
            window->redrawNow();
    }
    if (!(mask & kKeepVertical) && !bands.vertical.isEmpty()) {
        m_view->invalidate(bands.vertical);
        if (window && !(mask & kNoRepaint))
            window->redrawNow();
    }
}

void UCrossHairCursor::draw(const URect& update)
{
    if (!m_visible && m_eraseMask == 0)
        return;
    Bands bands;
    getBands(bands);
    if (!bands.overlaps(update))
        return;
    UDrawPort port(m_view);
    port.setPen(m_pen);
    port.setBrush(m_brush);
    drawLines(port);
}

void UCrossHairCursor::drawLines(UDrawPort& port)
{
    Bands bands;
    getBands(bands);
    // A hidden cursor gets here from draw only during the first pass of a move.
    if (!m_visible) {
        drawKeptLine(port, bands);
        return;
    }
    int32 m = m_maskWidth;
    int32 x = m_position.x;
    int32 y = m_position.y;
    const URect& v = bands.vertical;
    const URect& h = bands.horizontal;
    bool vertical = !(m_lineFlags & kNoVertical);
    bool horizontal = !(m_lineFlags & kNoHorizontal);
    // Both masks before either line, so that no mask covers a line.
    if (vertical)
        port.fillRect(URect(x - m + 1, v.top, x + m, v.bottom));
    if (horizontal)
        port.fillRect(URect(h.left + 1, y - m + 1, h.right, y + m));
    if (vertical) {
        port.moveTo(Point(x, v.top));
        port.lineTo(Point(x, v.bottom));
    }
    if (horizontal) {
        port.moveTo(Point(h.left, y));
        port.lineTo(Point(h.right, y));
    }
}

// In the repaint of the old bands of a move: the piece of the kept line that crosses them.
void UCrossHairCursor::drawKeptLine(UDrawPort& port, const Bands& bands)
{
    int32 m = m_maskWidth;
    int32 x = m_position.x;
    int32 y = m_position.y;
    if ((m_eraseMask & kKeepHorizontal) && !(m_lineFlags & kNoHorizontal)) {
        // Both ends start one pixel outside the band and are then made even: a band from 98 to 104
        // gives 96 to 106. For negative coordinates the rounding takes back at most that one
        // pixel, so the piece still spans the band.
        int32 a = evenTowardZero(bands.vertical.left - 1);
        int32 b = evenAwayFromZero(bands.vertical.right + 1);
        port.fillRect(URect(a, y - m + 1, b, y + m));
        port.moveTo(Point(a, y));
        port.lineTo(Point(b, y));
    }
    if ((m_eraseMask & kKeepVertical) && !(m_lineFlags & kNoVertical)) {
        int32 a = evenTowardZero(bands.horizontal.top - 1);
        int32 b = evenAwayFromZero(bands.horizontal.bottom + 1);
        port.fillRect(URect(x - m + 1, a, x + m, b));
        port.moveTo(Point(x, a));
        port.lineTo(Point(x, b));
    }
}

} // namespace Quillmark
