/*
 * Forwards drawing calls to a device after mapping them from port coordinates, by scale and then
 * offset. The constructor for a view saves the device's clip, moves the origin and limits drawing
 * to the view's visible part; the destructor puts the saved clip back. m_savedClip is in device
 * coordinates while m_visible is in port coordinates, so m_visible is worked out again whenever
 * the origin moves between client and frame. Without a device the calls do nothing or give
 * defaults.
 */
#include "ui/views/drawing/UDrawPort.h"

#include "base/objects/containers/CmContainer.h"
#include "base/objects/containers/CmIterator.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UPen.h"
#include "ui/graphics/types/UPolygon.h"
#include "ui/views/drawing/UScreen.h"
#include "ui/views/view/RectCut.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/UWindow.h"
#include <memory>

namespace Quillmark {

namespace {

int32 scaled(int32 value, int32 factor)
{
    return factor == 1 ? value : value * factor;
}

} // namespace

UDrawPort::UDrawPort(UView* view)
    : m_view(view)
{
    UPoint origin;
    m_device = view ? view->getDrawDevice(origin) : OPtr<UDrawDevice>();
    if (!m_device)
        return;
    // The offset must be set before limitTo, which maps through it, and the clip must be saved
    // before limitTo replaces it.
    m_transform.translate(origin);
    m_device->getClipRect(m_savedClip);
    URect visible;
    view->getVisibleRect(visible);
    limitTo(visible);
}

// The view must not be null here. The screen device takes its area in window coordinates, so the
// offset is set before rect is mapped: with an offset of (30, 20), the rectangle (0, 0, 10, 10)
// becomes (30, 20, 40, 30).
UDrawPort::UDrawPort(UView* view, const URect& rect)
    : m_view(view)
{
    UPoint origin;
    view->addWindowOffset(origin);
    m_transform.translate(origin);
    URect area(map(rect));
    m_device = adoptRef<UDrawDevice>(new UScreen(view->getWindow(), nullptr, &area));
}

// Both ports draw through the same device and hold the same saved clip, so destroying either one
// puts that clip back for both. The transforms are separate: moving one port's origin leaves the
// other's alone.
UDrawPort::UDrawPort(const UDrawPort& other)
    : UDrawDevice(other)
    , m_view(other.m_view)
    , m_flags(other.m_flags)
    , m_savedClip(other.m_savedClip)
    , m_visible(other.m_visible)
    , m_device(other.m_device)
{
    m_transform.translate(other.m_transform.getOffset());
    m_transform.scale(other.m_transform.getScale());
}

UDrawPort::~UDrawPort()
{
    if (m_device)
        m_device->setClipRect(m_savedClip);
}

// With scale 2 and offset (10, 5), the point (3, 4) becomes (16, 13).
Point UDrawPort::map(const Point& point) const
{
    Point offset = m_transform.getOffset();
    Point scale = m_transform.getScale();
    return Point(scaled(point.x, scale.x) + offset.x, scaled(point.y, scale.y) + offset.y);
}

Rect UDrawPort::map(const Rect& rect) const
{
    Point topLeft = map(Point(rect.left, rect.top));
    Point bottomRight = map(Point(rect.right, rect.bottom));
    return Rect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void UDrawPort::placeOverView(const Point& origin, const Rect& visible)
{
    m_transform.translate(origin);
    // Stored so that later setClipRect calls stay inside the view's visible part. The saved clip
    // is not changed and still returns when the port is destroyed.
    m_visible = visible;
    if (m_device)
        m_device->setClipRect(map(visible));
}

void UDrawPort::limitTo(const Rect& visible)
{
    // A copy is converted, since m_savedClip must stay in device coordinates for the destructor.
    // With offset (80, 90), a saved clip of (100, 100, 200, 200) is (20, 10, 120, 110) in the
    // port; a visible part of (0, 0, 100, 50) is cut to (20, 10, 100, 50).
    Rect saved = m_savedClip;
    m_transform.inverseTransform(saved);
    m_visible = cutTo(visible, saved);
    setClipRect(m_visible);
}

// Lines and positions

void UDrawPort::lineTo(const Point& point)
{
    if (m_device)
        m_device->lineTo(map(point));
}

void UDrawPort::moveTo(const Point& point)
{
    if (m_device)
        m_device->moveTo(map(point));
}

void UDrawPort::moveBy(const Point& offset)
{
    if (!m_device)
        return;
    Point scale = m_transform.getScale();
    // Adding the offset here would shift the pen by the view's origin at each relative move.
    m_device->moveBy(Point(scaled(offset.x, scale.x), scaled(offset.y, scale.y)));
}

void UDrawPort::drawLines(int32* coordinates, int32 count)
{
    if (!m_device || !coordinates)
        return;
    // count is the number of values, not of points: four values are two points. The array keeps
    // the mapped values, so passing it in again would map them twice.
    for (int32 index = 0; index + 1 < count; index += 2) {
        Point point = map(Point(coordinates[index], coordinates[index + 1]));
        coordinates[index] = point.x;
        coordinates[index + 1] = point.y;
    }
    m_device->drawLines(coordinates, count);
}

// Shapes

void UDrawPort::clearRect(const Rect& rect)
{
    if (m_device)
        m_device->clearRect(map(rect));
}

void UDrawPort::drawRect(const Rect& rect)
{
    if (m_device)
        m_device->drawRect(map(rect));
}

void UDrawPort::fillRect(const Rect& rect)
{
    if (m_device)
        m_device->fillRect(map(rect));
}

void UDrawPort::drawRoundRect(const Rect& rect, int32 radius)
{
    if (m_device)
        m_device->drawRoundRect(map(rect), radius);
}

void UDrawPort::fillRoundRect(const Rect& rect, int32 radius)
{
    if (m_device)
        m_device->fillRoundRect(map(rect), radius);
}

void UDrawPort::drawRectList(CmContainer& rects, bool fill)
{
    if (!m_device)
        return;
    std::unique_ptr<CmIterator> iterator = rects.newIterator();
    for (CmObject* item = iterator->next(); item; item = iterator->next()) {
        // Items of other types stay in the list unmapped. The rectangles keep their device
        // coordinates after the call, so the caller must set them anew before reusing the list.
        if (item->isTypeOf("URect", true)) {
            auto& rect = static_cast<URect&>(*item);
            rect = map(rect);
        }
    }
    m_device->drawRectList(rects, fill);
}

void UDrawPort::drawArc(const Rect& rect, float startAngle, float sweep)
{
    if (m_device)
        m_device->drawArc(map(rect), startAngle, sweep);
}

void UDrawPort::fillArc(const Rect& rect, float startAngle, float sweep)
{
    if (m_device)
        m_device->fillArc(map(rect), startAngle, sweep);
}

namespace {

// The caller's polygon is const and may be drawn again, so the shift is made on a copy.
UPolygon movedCopy(const UPolygon& polygon, const Point& offset)
{
    UPolygon copy(polygon);
    copy.offset(offset.x, offset.y);
    return copy;
}

} // namespace

void UDrawPort::drawPolygon(const UPolygon& polygon)
{
    if (m_device)
        m_device->drawPolygon(movedCopy(polygon, m_transform.getOffset()));
}

void UDrawPort::fillPolygon(const UPolygon& polygon)
{
    if (m_device)
        m_device->fillPolygon(movedCopy(polygon, m_transform.getOffset()));
}

void UDrawPort::drawPolyline(const UPolygon& polygon)
{
    if (m_device)
        m_device->drawPolyline(movedCopy(polygon, m_transform.getOffset()));
}

// Pen, brush and font

void UDrawPort::setPenColor(int32 standardColor)
{
    if (m_device)
        m_device->setPenColor(standardColor);
}

void UDrawPort::setPen(const UPen& pen)
{
    if (m_device)
        m_device->setPen(pen);
}

const UPen& UDrawPort::getPen()
{
    // Static because a reference is returned, which must outlive the call.
    static const UPen none;
    return m_device ? m_device->getPen() : none;
}

void UDrawPort::setBrushColor(int32 standardColor)
{
    if (m_device)
        m_device->setBrushColor(standardColor);
}

void UDrawPort::setBrush(const UBrush& brush)
{
    if (m_device)
        m_device->setBrush(brush);
}

const UBrush& UDrawPort::getBrush()
{
    static const UBrush none;
    return m_device ? m_device->getBrush() : none;
}

void UDrawPort::setFont(const UFont& font)
{
    if (!m_device)
        return;
    UFont copy(font);
    int32 scale = m_transform.getScale().y;
    // With a vertical scale of 2, a font of size 12 reaches the device as 24, and getFont then
    // answers the device's font, with size 24.
    if (scale != 1)
        copy.setSize(font.getSize() * scale);
    m_device->setFont(copy);
}

UFont& UDrawPort::getFont()
{
    // A port without a device has no font of its own; callers get a default they may change.
    static UFont none;
    return m_device ? m_device->getFont() : none;
}

// Text

void UDrawPort::drawStringAt(const char16* text, const Point& point)
{
    if (m_device)
        m_device->drawStringAt(text, map(point));
}

void UDrawPort::drawString(const char16* text, const Rect& rect, int32 flags, int32 margin)
{
    if (m_device)
        m_device->drawString(text, map(rect), flags, margin);
}

void UDrawPort::drawChar(char16 character, const Point& point)
{
    if (m_device)
        m_device->drawChar(character, map(point));
}

int32 UDrawPort::getStringWidth(const char16* text)
{
    return m_device ? m_device->getStringWidth(text) : 0;
}

void UDrawPort::getStringExtent(const char16* text, Rect& extent)
{
    if (m_device)
        m_device->getStringExtent(text, extent);
    else
        extent = Rect();
}

void UDrawPort::getFontMetrics(UFontMetrics& metrics)
{
    // Without a device, metrics stays as the caller passed it.
    if (m_device)
        m_device->getFontMetrics(metrics);
}

// Bitmaps

void UDrawPort::drawBitmap(UBitmap* bitmap, const Rect& source, const Rect& destination, int16 mode)
{
    // The source rectangle lies in the bitmap's own coordinates, so only the destination is
    // mapped.
    if (m_device)
        m_device->drawBitmap(bitmap, source, map(destination), mode);
}

void UDrawPort::drawBitmapAt(UBitmap* bitmap, const Point& point, int16 mode)
{
    if (m_device)
        m_device->drawBitmapAt(bitmap, map(point), mode);
}

void UDrawPort::drawBitmapAlpha(UBitmap* bitmap, const Rect& source, const Rect& destination, uint8 opacity)
{
    if (m_device)
        m_device->drawBitmapAlpha(bitmap, source, map(destination), opacity);
}

// Clip and coordinates

void UDrawPort::setClipRect(const Rect& rect)
{
    // The cut is made in port coordinates, before mapping. With a visible area of (0, 0, 50, 50),
    // a request for (40, 40, 80, 80) becomes (40, 40, 50, 50).
    if (m_device)
        m_device->setClipRect(map(cutTo(rect, m_visible)));
}

void UDrawPort::getClipRect(Rect& rect)
{
    if (!m_device) {
        rect = Rect();
        return;
    }
    m_device->getClipRect(rect);
    // The rectangle arrives in device coordinates and is converted in place.
    m_transform.inverseTransform(rect);
}

// Undoes the shift of attachToView with the opposite one; the flag ensures that it is undone once
// only. This relies on the client rectangle being the same in both calls.
void UDrawPort::resetState()
{
    if (!(m_flags & kFrameCoordinates) || !m_device)
        return;
    m_flags &= ~kFrameCoordinates;
    const URect& client = m_view->getClientRect();
    m_transform.translate(Point(client.left, client.top));
    URect visible;
    m_view->getVisibleRect(visible);
    // Starts again from the saved clip, so a clip the caller set in frame coordinates is replaced.
    limitTo(visible);
}

void UDrawPort::attachToView()
{
    if ((m_flags & kFrameCoordinates) || !m_device)
        return;
    m_flags |= kFrameCoordinates;
    const URect& client = m_view->getClientRect();
    // With the client area at (4, 4) in the frame, the origin moves back by 4 each way, and what
    // was port (0, 0) is now port (4, 4).
    m_transform.translate(Point(-client.left, -client.top));
    URect visible;
    // The frame's visible part takes in the borders, which the client's visible rectangle would
    // clip away.
    m_view->getVisibleFrameRect(visible);
    limitTo(visible);
}

} // namespace Quillmark
