/*
 * Translates integer drawing calls into floating-point shapes for one shared back end, keeping its
 * own copy of pen, brush, font, clip and pen position. Setters store a value first and then
 * forward it, so the getters answer even without a back end. Shapes go out directly, in batches
 * where the back end offers them, or as paths built through the graphics factory. Text passes
 * through the process-wide hook before it is drawn, and the same hook takes over width and extent
 * measuring. The hook and the ellipse switch are plain statics shared by all devices.
 */
#include "ui/graphics/devices/UPhysicalDrawDevice.h"

#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmContainer.h"
#include "base/objects/containers/CmIterator.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/ITextDrawHook.h"
#include "ui/graphics/interfaces/IDrawDevice.h"
#include "ui/graphics/interfaces/IFastLines.h"
#include "ui/graphics/interfaces/IFastRects.h"
#include "ui/graphics/interfaces/IFontFace.h"
#include "ui/graphics/interfaces/IGraphicsFactory.h"
#include "ui/graphics/interfaces/IGraphicsPath.h"
#include "ui/graphics/interfaces/IPathSink.h"
#include "ui/graphics/selection/GraphicsFactorySelection.h"
#include "ui/graphics/shapes/ShapePaths.h"
#include "ui/graphics/types/UPolygon.h"

#include <memory>
#include <utility>

namespace Quillmark {

namespace {

bool s_fillEllipseWithOutline = false;
ITextDrawHook* s_textDrawHook = nullptr;

Graphics::Rect backEndRect(const Rect& rect)
{
    // The back end takes left, top, width and height: (10, 20, 30, 25) becomes 10, 20, 20, 5.
    // Converting to double before subtracting keeps extreme edges from overflowing int32.
    return { double(rect.left), double(rect.top), double(rect.right) - rect.left, double(rect.bottom) - rect.top };
}

// The outline of rect on pixel centres: one pixel smaller on the right and bottom.
Graphics::Rect outlineRect(const Rect& rect)
{
    // For (0, 0, 10, 5) this gives 0.5, 0.5, 9, 4, so a pen of width 1 covers columns 0 to 9 and
    // rows 0 to 4, the same pixels a fill would.
    Graphics::Rect outline = backEndRect(rect);
    return { outline.left + 0.5, outline.top + 0.5, outline.width - 1, outline.height - 1 };
}

// Text flags of drawString to the back end's.
int32 backEndTextFlags(int32 flags)
{
    // Left wins over right and top over bottom when both bits are set; an axis without a bit adds
    // nothing, which means centred. So 0x21 becomes kAlignLeft with kAlignBottom.
    int32 result = 0;
    if (flags & 0x1)
        result |= Graphics::kAlignLeft;
    else if (flags & 0x2)
        result |= Graphics::kAlignRight;
    if (flags & 0x10)
        result |= Graphics::kAlignTop;
    else if (flags & 0x20)
        result |= Graphics::kAlignBottom;
    return result;
}

} // namespace

ITextDrawHook* ITextDrawHook::get()
{
    return s_textDrawHook;
}

ITextDrawHook* ITextDrawHook::set(ITextDrawHook* hook)
{
    // Handing back the previous hook lets an installer put it back when it leaves.
    return std::exchange(s_textDrawHook, hook);
}

UPhysicalDrawDevice::UPhysicalDrawDevice()
    : m_clip(-kNoClip, -kNoClip, kNoClip, kNoClip)
{
}

// The copy shares the back end but not the stored values: a setter called on either device changes
// the back end for both, while the other's getters still answer their old values.
UPhysicalDrawDevice::UPhysicalDrawDevice(const UPhysicalDrawDevice& other)
    : UDrawDevice(other)
    , m_view(other.m_view)
    , m_clip(other.m_clip)
    , m_pen(other.m_pen)
    , m_font(other.m_font)
    , m_penPosition(other.m_penPosition)
    , m_backEnd(other.m_backEnd)
{
    // The brush's copy constructor leaves antialiasing off; a device copy keeps it.
    m_brush = other.m_brush;
}

UPhysicalDrawDevice::~UPhysicalDrawDevice() = default;

void UPhysicalDrawDevice::adoptBackEnd(Graphics::IDrawDevice* backEnd)
{
    // Nothing stored so far is sent to the new back end; pen, brush and clip reach it only with
    // the next call of their setters or of resetState.
    m_backEnd = adoptRef(backEnd);
}

void UPhysicalDrawDevice::setFillEllipseWithOutline(bool on)
{
    s_fillEllipseWithOutline = on;
}

bool UPhysicalDrawDevice::isFillEllipseWithOutline()
{
    return s_fillEllipseWithOutline;
}

double UPhysicalDrawDevice::lineOffset() const
{
    // A line of odd width must run through pixel centres to cover whole pixels: width 3 at x 10 is
    // centred on 10.5 and covers 9 to 12, while width 2 stays on 10 and covers 9 to 11.
    return m_pen.getWidth() % 2 != 0 ? 0.5 : 0.0;
}

void UPhysicalDrawDevice::lineTo(const Point& point)
{
    if (!m_backEnd)
        return;
    double offset = lineOffset();
    Graphics::Point from { m_penPosition.x + offset, m_penPosition.y + offset };
    Graphics::Point to { point.x + offset, point.y + offset };
    // The pen follows only a line that was drawn. After a failure it stays, so the next line
    // starts from the old position.
    if (m_backEnd->drawLine(from, to) == kResultOk)
        m_penPosition = point;
}

void UPhysicalDrawDevice::moveTo(const Point& point)
{
    m_penPosition = point;
}

void UPhysicalDrawDevice::moveBy(const Point& offset)
{
    m_penPosition.x += offset.x;
    m_penPosition.y += offset.y;
}

void UPhysicalDrawDevice::drawLines(int32* coordinates, int32 count)
{
    if (!m_backEnd || !coordinates)
        return;
    double offset = lineOffset();
    // The batch is optional: without one, each line goes to the back end by itself in the loop.
    OPtr<Graphics::IFastLines> batch = adoptRef(m_backEnd->createFastLines());
    // A trailing incomplete group is ignored: a count of 10 draws two lines and leaves the last
    // two values unread.
    for (int32 index = 0; index + 4 <= count; index += 4) {
        Graphics::Point from { coordinates[index] + offset, coordinates[index + 1] + offset };
        Graphics::Point to { coordinates[index + 2] + offset, coordinates[index + 3] + offset };
        if (batch)
            batch->addLine(from, to);
        else
            m_backEnd->drawLine(from, to);
    }
    if (batch)
        m_backEnd->drawFastLines(batch.get());
}

void UPhysicalDrawDevice::clearRect(const Rect& rect)
{
    if (m_backEnd)
        m_backEnd->clearRect(backEndRect(rect));
}

void UPhysicalDrawDevice::drawRect(const Rect& rect)
{
    // An empty rectangle has to be stopped here, since outlineRect takes one pixel off each side
    // and would turn a width of 0 into -1.
    if (m_backEnd && !rect.isEmpty())
        m_backEnd->drawRect(outlineRect(rect), Graphics::kDrawOutline);
}

void UPhysicalDrawDevice::fillRect(const Rect& rect)
{
    if (m_backEnd && !rect.isEmpty())
        m_backEnd->drawRect(backEndRect(rect), Graphics::kDrawFill);
}

void UPhysicalDrawDevice::drawRoundShape(const Rect& rect, int32 radius, const UColor& color, int32 width,
    int32 mode)
{
    if (!m_backEnd || rect.isEmpty())
        return;
    OPtr<Graphics::IGraphicsPath> path = adoptRef(Graphics::createRoundRectPath(rect, radius));
    if (!path)
        return;
    // The pen is swapped through setPen, so that the back end follows both changes and gets the
    // kept pen's antialiasing back. The temporary pen is complete before m_pen is overwritten, so
    // color may refer to the colour inside m_pen.
    UPen kept(m_pen);
    setPen(UPen(color, width, true));
    m_backEnd->drawPath(path.get(), mode, nullptr);
    setPen(kept);
}

void UPhysicalDrawDevice::drawRoundRect(const Rect& rect, int32 radius)
{
    drawRoundShape(rect, radius, m_pen.getColor(), m_pen.getWidth(), Graphics::kDrawOutline);
}

void UPhysicalDrawDevice::fillRoundRect(const Rect& rect, int32 radius)
{
    // The outline takes the brush's colour at width 1, so the border blends with the filled area
    // whatever pen is set.
    drawRoundShape(rect, radius, m_brush.getColor(), 1, Graphics::kDrawOutline | Graphics::kDrawFill);
}

void UPhysicalDrawDevice::drawRectList(CmContainer& rects, bool fill)
{
    if (!m_backEnd)
        return;
    int32 mode = fill ? Graphics::kDrawFill : Graphics::kDrawOutline;
    OPtr<Graphics::IFastRects> batch = adoptRef(m_backEnd->createFastRects());
    std::unique_ptr<CmIterator> iterator = rects.newIterator();
    for (CmObject* item = iterator->next(); item; item = iterator->next()) {
        // The type test guards the cast below; items of other types are skipped.
        if (!item->isTypeOf("URect", true))
            continue;
        const auto& rect = static_cast<const URect&>(*item);
        Graphics::Rect shape = fill ? backEndRect(rect) : outlineRect(rect);
        if (batch)
            batch->addRect(shape);
        else
            m_backEnd->drawRect(shape, mode);
    }
    // The mode is given once for the whole batch, which is why one call either outlines or fills
    // all rectangles.
    if (batch)
        m_backEnd->drawFastRects(batch.get(), mode);
}

void UPhysicalDrawDevice::drawArcShape(const Rect& rect, float startAngle, float sweep, bool fill)
{
    if (!m_backEnd)
        return;
    // The comparison is exact: only a sweep equal to kFullCircle becomes an ellipse. A sweep of
    // 6.28 or a negative full turn goes through the arc path, where the outline switch has no
    // effect.
    if (sweep == kFullCircle) {
        int32 mode = !fill             ? Graphics::kDrawOutline
            : s_fillEllipseWithOutline ? Graphics::kDrawOutline | Graphics::kDrawFill
                                       : Graphics::kDrawFill;
        m_backEnd->drawEllipse(backEndRect(rect), mode);
        return;
    }
    OPtr<Graphics::IGraphicsPath> path = adoptRef(Graphics::createArcPath(rect, startAngle, sweep));
    if (path)
        m_backEnd->drawPath(path.get(), fill ? Graphics::kDrawFill : Graphics::kDrawOutline, nullptr);
}

void UPhysicalDrawDevice::drawArc(const Rect& rect, float startAngle, float sweep)
{
    drawArcShape(rect, startAngle, sweep, false);
}

void UPhysicalDrawDevice::fillArc(const Rect& rect, float startAngle, float sweep)
{
    // A slice without sweep has no area to fill; drawArc has no such check and passes a zero sweep
    // on.
    if (sweep == 0.0f)
        return;
    drawArcShape(rect, startAngle, sweep, true);
}

Graphics::IGraphicsPath* UPhysicalDrawDevice::polygonPath(const UPolygon& polygon, bool filled, bool closed)
{
    Graphics::IGraphicsFactory* factory = Graphics::getGraphicsFactory(true);
    // The loop below starts at the second point, so the first one must exist before points[0] and
    // points[1] are read.
    if (!factory || polygon.pointCount() == 0)
        return nullptr;
    OPtr<Graphics::IGraphicsPath> path = adoptRef(factory->createPath());
    OPtr<Graphics::IPathSink> sink = path ? adoptRef(path->openSink()) : OPtr<Graphics::IPathSink>();
    if (!sink)
        return nullptr;
    const double* points = polygon.getPoints();
    sink->beginFigure({ points[0] + 0.5, points[1] + 0.5 }, filled);
    // The values alternate x and y, and index steps over them, not over points: with three points,
    // six values, it takes 2 and 4. A single point gives a figure without lines.
    for (int32 index = 2; index + 1 < polygon.count(); index += 2)
        sink->addLine({ points[index] + 0.5, points[index + 1] + 0.5 });
    sink->endFigure(closed);
    // The caller owns the returned reference and has to adopt it, as drawPolygonPath does.
    return path.take();
}

void UPhysicalDrawDevice::drawPolygonPath(const UPolygon& polygon, bool filled, bool closed, int32 mode,
    bool antialias)
{
    if (!m_backEnd)
        return;
    OPtr<Graphics::IGraphicsPath> path = adoptRef(polygonPath(polygon, filled, closed));
    if (!path)
        return;
    // Fills and open polylines are always drawn antialiased; a closed outline uses whatever the
    // back end has set at that moment.
    bool forced = filled || !closed;
    if (forced)
        m_backEnd->setAntialias(true);
    m_backEnd->drawPath(path.get(), mode, nullptr);
    // The antialias argument is the setting of the pen or brush behind the call, so the switch
    // goes back off only when that one has it off.
    if (forced && !antialias)
        m_backEnd->setAntialias(false);
}

void UPhysicalDrawDevice::drawPolygon(const UPolygon& polygon)
{
    drawPolygonPath(polygon, false, true, Graphics::kDrawOutline, m_pen.isAntialias());
}

void UPhysicalDrawDevice::fillPolygon(const UPolygon& polygon)
{
    drawPolygonPath(polygon, true, true, Graphics::kDrawFill, m_brush.isAntialias());
}

void UPhysicalDrawDevice::drawPolyline(const UPolygon& polygon)
{
    drawPolygonPath(polygon, false, false, Graphics::kDrawOutline, m_pen.isAntialias());
}

void UPhysicalDrawDevice::setPenColor(int32 standardColor)
{
    setPen(UPen(static_cast<StandardColor>(standardColor)));
}

void UPhysicalDrawDevice::setPen(const UPen& pen)
{
    m_pen = pen;
    if (!m_backEnd)
        return;
    m_backEnd->setPenColor(pen.getColor().getArgb());
    m_backEnd->setPenWidth(pen.getWidth());
    m_backEnd->setPenStyle(pen.effectiveStrokeStyle());
    // Pen and brush share the back end's single antialias switch, so whichever was set last
    // decides for both.
    m_backEnd->setAntialias(pen.isAntialias());
}

void UPhysicalDrawDevice::setBrushColor(int32 standardColor)
{
    setBrush(UBrush(static_cast<StandardColor>(standardColor)));
}

void UPhysicalDrawDevice::setBrush(const UBrush& brush)
{
    m_brush = brush;
    if (!m_backEnd)
        return;
    m_backEnd->setBrushColor(brush.getColor().getArgb());
    m_backEnd->setAntialias(brush.isAntialias());
}

void UPhysicalDrawDevice::drawString(const char16* text, const Rect& rect, int32 flags, int32 margin)
{
    // The hook is asked before the checks, so it sees the text even without a back end, and a null
    // answer from it suppresses the drawing. A hook that draws text on this device from mapText
    // gets called again.
    if (ITextDrawHook* hook = ITextDrawHook::get())
        text = hook->mapText(*this, text, rect);
    if (!m_backEnd || !text)
        return;
    Graphics::Rect area = backEndRect(rect);
    // The margin comes off both sides: a rectangle from 0 to 100 with margin 5 leaves left 5 and
    // width 90.
    area.left += margin;
    area.width -= 2.0 * margin;
    m_backEnd->drawString(text, area, m_font.getFontFace(), m_font.getColor().getArgb(), backEndTextFlags(flags));
}

void UPhysicalDrawDevice::drawStringAt(const char16* text, const Point& point)
{
    if (ITextDrawHook* hook = ITextDrawHook::get())
        text = hook->mapText(*this, text, Rect(point.x, point.y, point.x + 1, point.y + 1));
    // A face is needed here because the baseline is placed with its metrics; a missing back end,
    // text or face ends the call.
    Graphics::IFontFace* face = m_backEnd && text ? m_font.getFontFace() : nullptr;
    if (!face)
        return;
    // These stand in when the face gives no metrics, making a text box 10 pixels high.
    int32 ascent = 7;
    int32 descent = 3;
    Graphics::FontMetrics metrics;
    if (face->getMetrics(metrics) == kResultOk) {
        ascent = UFontMetrics::wholePixels(metrics.ascent);
        descent = UFontMetrics::wholePixels(metrics.descent);
    }
    // The back end aligns text in a box, so the top is raised by the ascent to put the baseline on
    // the point: y 50 with ascent 7 and descent 3 gives top 43 and height 10. The width is that of
    // the mapped text.
    Graphics::Rect area { double(point.x), double(point.y) - ascent, double(m_font.getStringWidth(text)),
        double(ascent) + descent };
    m_backEnd->drawString(text, area, face, m_font.getColor().getArgb(), Graphics::kAlignLeft | Graphics::kAlignTop);
}

void UPhysicalDrawDevice::drawChar(char16 character, const Point& point)
{
    // The terminating 0 makes the character a string, so it takes the same way through the hook
    // and the baseline placement.
    const char16 text[2] = { character, 0 };
    drawStringAt(text, point);
}

int32 UPhysicalDrawDevice::getStringWidth(const char16* text)
{
    // The hook replaces the measuring completely and gets the font, not the device; if it asked
    // this device for the width, the call would recurse. Neither way needs a back end.
    if (ITextDrawHook* hook = ITextDrawHook::get())
        return hook->measureWidth(m_font, text);
    return m_font.getStringWidth(text);
}

void UPhysicalDrawDevice::getStringExtent(const char16* text, Rect& extent)
{
    if (ITextDrawHook* hook = ITextDrawHook::get()) {
        hook->measureExtent(m_font, text, extent);
        return;
    }
    m_font.getStringExtent(text, extent);
}

void UPhysicalDrawDevice::getFontMetrics(UFontMetrics& metrics)
{
    // The hook has no say in the metrics; they come from the font even while one is installed.
    m_font.getFontMetrics(metrics);
}

void UPhysicalDrawDevice::drawBitmap(UBitmap* bitmap, const Rect& source, const Rect& destination, int16 mode)
{
    if (bitmap)
        bitmap->draw(*this, source, destination, mode);
}

void UPhysicalDrawDevice::drawBitmapAt(UBitmap* bitmap, const Point& point, int16 mode)
{
    if (!bitmap)
        return;
    int32 width = bitmap->getWidth();
    int32 height = bitmap->getHeight();
    // Source and destination have the same size, so nothing is scaled: a 16 by 16 bitmap at (5, 5)
    // fills (5, 5, 21, 21).
    drawBitmap(bitmap, Rect(0, 0, width, height), Rect(point.x, point.y, point.x + width, point.y + height), mode);
}

void UPhysicalDrawDevice::drawBitmapAlpha(UBitmap* bitmap, const Rect& source, const Rect& destination, uint8 opacity)
{
    // Opacity 0 to 255 becomes a factor from 0 to 1; 128 gives about 0.502.
    if (bitmap)
        bitmap->drawAlpha(*this, source, destination, opacity / 255.0);
}

void UPhysicalDrawDevice::setClipRect(const Rect& rect)
{
    m_clip = rect;
    // The greater edge is pulled back to the smaller one: left 10 with right 4 is stored as 4 and
    // 4, so getClipRect never answers a negative size.
    if (m_clip.right < m_clip.left)
        m_clip.left = m_clip.right;
    if (m_clip.bottom < m_clip.top)
        m_clip.top = m_clip.bottom;
    if (m_backEnd)
        m_backEnd->setClipRect(backEndRect(rect));
}

void UPhysicalDrawDevice::resetState()
{
    // Going through the setters brings the back end into line too. The pen comes after the brush,
    // so its antialiasing is the one in force afterwards. Font and pen position are kept.
    setBrushColor(kWhite);
    setPen(UPen(kBlack));
    setClipRect(Rect(-kNoClip, -kNoClip, kNoClip, kNoClip));
}

void UPhysicalDrawDevice::saveState()
{
    if (m_backEnd)
        m_backEnd->saveState();
}

void UPhysicalDrawDevice::restoreState()
{
    if (m_backEnd)
        m_backEnd->restoreState();
}

} // namespace Quillmark
