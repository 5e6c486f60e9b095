/*
 * Draws lines, rectangles, ellipses, paths, text and images on a Cairo image surface that shares
 * its memory with the target bitmap. Pen, brush, antialiasing and transform are kept in fields and
 * loaded into the Cairo context when a draw needs them, while setClipRect and restoreState push
 * the clip at once. Solid horizontal and vertical aliased lines become whole-pixel rectangles, and
 * the remaining shapes go through Cairo paths. Opaque spans and unscaled images may bypass Cairo
 * and be written into the bitmap's memory, between a flush of the surface and a mark of the
 * changed rectangle as dirty. Path-based draws leave the context's path empty, which the next path
 * and applyClip depend on.
 */
#include "ui/graphics/cairo/devices/CairoDrawDevice.h"

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "ui/graphics/cairo/CairoProcessState.h"
#include "ui/graphics/cairo/bitmaps/CairoBitmap.h"
#include "ui/graphics/cairo/devices/CairoFastLines.h"
#include "ui/graphics/cairo/devices/CairoFastRects.h"
#include "ui/graphics/cairo/devices/LineEnds.h"
#include "ui/graphics/cairo/fonts/CairoFontFace.h"
#include "ui/graphics/cairo/paths/CairoGraphicsPath.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace Quillmark::Graphics {

namespace {

// Stands in when the pen style has no positive miter limit; the same value as Cairo's own default.
constexpr double kDefaultMiterLimit = 10;

double channel(Color color, int32 shift)
{
    // Colours are 0xAARRGGBB, and Cairo wants components from 0 to 1: for 0xFF336699 a shift of 8
    // picks 0x66, and 102 / 255 gives 0.4.
    return double((color >> shift) & 0xFF) / 255.0;
}

cairo_matrix_t cairoMatrix(const Transform& t)
{
    // Cairo takes the coefficients in the same order, so a point maps to x * m11 + y * m21 + dx
    // and x * m12 + y * m22 + dy.
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, t.m11, t.m12, t.m21, t.m22, t.dx, t.dy);
    return matrix;
}

// The second transform applied after the first.
Transform combined(const Transform& first, const Transform& then)
{
    // The order matters: scaling by 2 and then moving by 10 takes x = 3 to 16, while moving first
    // and scaling after takes it to 26.
    return {
        first.m11 * then.m11 + first.m12 * then.m21,
        first.m11 * then.m12 + first.m12 * then.m22,
        first.m21 * then.m11 + first.m22 * then.m21,
        first.m21 * then.m12 + first.m22 * then.m22,
        first.dx * then.m11 + first.dy * then.m21 + then.dx,
        first.dx * then.m12 + first.dy * then.m22 + then.dy,
    };
}

bool sameStyle(const PenStyle& a, const PenStyle& b)
{
    if (a.cap != b.cap || a.join != b.join || a.miterLimit != b.miterLimit || a.dashOffset != b.dashOffset
        || a.dashCount != b.dashCount)
        return false;
    // Entries past the dash count are ignored, so two solid styles match whatever their dash
    // arrays hold. The count is capped to keep the comparison inside the arrays.
    return std::equal(a.dashes, a.dashes + std::min(a.dashCount, PenStyle::kMaxDashes), b.dashes);
}

bool isWhole(double value)
{
    // NaN is never whole, as it compares unequal to itself. An infinity does pass, so a value
    // still has to be limited in range before it is converted to int32.
    return value == std::trunc(value);
}

// Two pixels as the eight bytes they are stored in, and as eight 16-bit components.
using PixelPairBytes = uint8 __attribute__((vector_size(8)));
using PixelPairLanes = uint16 __attribute__((vector_size(16)));

// Two premultiplied pixels s over two d as Cairo's OVER operator computes each component:
// s + d * (255 - alpha of s) / 255, the product rounded, the sum saturated.
PixelPairBytes pixelPairOver(PixelPairBytes sourceBytes, PixelPairBytes targetBytes)
{
    // The alpha byte of a pixel stored as a native 32-bit word.
    constexpr int32 a = std::endian::native == std::endian::little ? 3 : 0;
    // The bytes are widened because the products need 16 bits: the largest, 255 * 255 + 0x80 =
    // 65153, still fits, and so does the later sum with its own upper byte.
    const PixelPairLanes s = __builtin_convertvector(sourceBytes, PixelPairLanes);
    const PixelPairLanes d = __builtin_convertvector(targetBytes, PixelPairLanes);
    // Each pixel's alpha is spread over its own four lanes, so the alpha component is composed by
    // the same formula as the colours.
    const PixelPairLanes alpha = { s[a], s[a], s[a], s[a], s[4 + a], s[4 + a], s[4 + a], s[4 + a] };
    // Adding 0x80 and then the upper byte divides by 255 with rounding, without a division. For d
    // = 200 and alpha = 128 the product is 25400 + 128 = 25528; adding 25528 >> 8 = 99 gives
    // 25627, and its upper byte is 100, the rounded 99.6.
    const PixelPairLanes product = d * (0xFF - alpha) + 0x80;
    PixelPairLanes sum = s + ((product + (product >> 8)) >> 8);
    // A lane comparison yields 0xFFFF where it holds and 0 elsewhere, so it serves as a mask. Sums
    // pass 255 when a component exceeds its own alpha: 200 with alpha 100 over 255 makes 200 + 155
    // = 355, which narrowing to a byte would turn into 99 instead of 255.
    const auto above = PixelPairLanes(sum > 0xFF);
    sum = (sum & ~above) | (above & 0xFF);
    return __builtin_convertvector(sum, PixelPairBytes);
}

// Whether every one of count pixels has full alpha; stops at the first four pixels, or the
// last one, that have not.
bool isOpaque(const uint8* pixels, int32 count)
{
    constexpr uint32 kAlpha = 0xFF000000u;
    int32 index = 0;
    for (; index + 4 <= count; index += 4) {
        uint32 quad[4];
        std::memcpy(quad, pixels + 4 * index, sizeof(quad));
        // The combined word keeps a full alpha byte only if all four pixels have one, so one
        // comparison decides for the four.
        if ((quad[0] & quad[1] & quad[2] & quad[3] & kAlpha) != kAlpha)
            return false;
    }
    for (; index < count; ++index) {
        uint32 pixel = 0;
        std::memcpy(&pixel, pixels + 4 * index, sizeof(pixel));
        if ((pixel & kAlpha) != kAlpha)
            return false;
    }
    return true;
}

// Lays count pixels over as many of the target's: a row that is opaque throughout is put in
// place whole, two clear pixels leave the target as it is.
void blendRow(const uint8* from, uint8* to, int32 count)
{
    // With alpha 255 the OVER formula leaves nothing of the target, so a plain copy gives the same
    // bytes. The copy needs rows that do not overlap; blendOver turns away an image that is the
    // target itself.
    if (isOpaque(from, count)) {
        std::memcpy(to, from, size_t(4 * count));
        return;
    }
    // Handles a pair with 8 bytes or a single pixel with 4. For the single one the other half of
    // both vectors stays zero, and just the given number of bytes is read and written, so nothing
    // past the row's end is touched.
    const auto overAt = [from, to](int32 index, size_t bytes) {
        uint64 sourceWord = 0;
        std::memcpy(&sourceWord, from + 4 * index, bytes);
        // All-zero source pixels would give back the target unchanged. The test covers the whole
        // word, as a pixel with alpha 0 but non-zero colour bytes still adds to the target.
        if (sourceWord == 0)
            return;
        PixelPairBytes source {};
        PixelPairBytes target {};
        std::memcpy(&source, &sourceWord, sizeof(source));
        std::memcpy(&target, to + 4 * index, bytes);
        const PixelPairBytes result = pixelPairOver(source, target);
        std::memcpy(to + 4 * index, &result, bytes);
    };
    int32 index = 0;
    for (; index + 2 <= count; index += 2)
        overAt(index, 8);
    // The last pixel of an odd count is laid over alone.
    if (index < count)
        overAt(index, 4);
}

// The part [first, last) of the axis that a draw at offset (target place minus source
// place) touches, within the destination, the source of size sourceSize and the target of
// size targetSize.
void drawnSpan(double destination, double length, double offset, int32 sourceSize, int32 targetSize, int32& first,
    int32& last)
{
    // With destination 5, length 10, offset 2, a source of 8 and a target of 100 the span is [5,
    // 10), filled from source pixels 3 to 7. Capping first at the target size and last at 0 keeps
    // both in int32 range; no overlap shows as first >= last.
    first = int32(std::min(std::max({ destination, offset, 0.0 }), double(targetSize)));
    last = int32(std::max(std::min({ destination + length, offset + sourceSize, double(targetSize) }), 0.0));
}

} // namespace

CairoDrawDevice* CairoDrawDevice::create(CairoBitmap* bitmap)
{
    if (!bitmap || !bitmap->pixels() || bitmap->width() <= 0 || bitmap->height() <= 0)
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(bitmap->pixels(), CAIRO_FORMAT_ARGB32,
        bitmap->width(), bitmap->height(), bitmap->rowBytes());
    // Cairo reports failure through an object in an error state, not through a null pointer, so
    // the status has to be asked for and the failed object still has to be destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* context = cairo_create(surface);
    if (cairo_status(context) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(context);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // The references to surface and context pass to the device, whose destructor gives them up.
    return new CairoDrawDevice(bitmap, surface, context);
}

CairoDrawDevice* CairoDrawDevice::createForWindow(IWindowSurface* window)
{
    CairoDrawDevice* device = window ? create(CairoBitmap::fromInterface(window->getBackBuffer())) : nullptr;
    // The window is set after construction. Its presence is what makes queryInterface answer the
    // status interface and lets getStatus find the current back buffer.
    if (device)
        device->m_window = window;
    return device;
}

CairoDrawDevice::CairoDrawDevice(CairoBitmap* bitmap, cairo_surface_t* surface, cairo_t* context)
    : m_target(bitmap)
    , m_surface(surface)
    , m_context(context)
{
    // Zero means no limit of its own: applyStroke then takes kDefaultMiterLimit. beginDraw sets up
    // the same value.
    m_penStyle.miterLimit = 0;
}

CairoDrawDevice::~CairoDrawDevice()
{
    // The context goes first, as it holds its own reference to the surface. The flush finishes any
    // drawing that Cairo still holds back, before the bitmap is worked on without Cairo.
    cairo_destroy(m_context);
    cairo_surface_flush(m_surface);
    cairo_surface_destroy(m_surface);
    if (!m_target->hasAlpha()) {
        m_target->makeOpaque();
        m_target->setAlpha(true);
    }
}

tresult CairoDrawDevice::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IDrawDevice>(iid, this, obj))
        return kResultOk;
    // The class derives from the interface in every case, but a device without a window has no
    // status to give, so the request goes on to the base class.
    if (m_window && answerInterface<IGraphicsDeviceStatus>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

int32 CairoDrawDevice::getStatus()
{
    // The test is for identity: the target held since creation must still be the buffer the window
    // hands out. Without a window the buffer is null, which never equals the target, so the answer
    // is kTargetLost.
    CairoBitmap* buffer = m_window ? CairoBitmap::fromInterface(m_window->getBackBuffer()) : nullptr;
    return buffer == m_target.get() ? kResultOk : kTargetLost;
}

void CairoDrawDevice::beginDraw()
{
    m_penColor = 0xFF000000;
    m_penWidth = 1;
    m_penStyle = PenStyle();
    m_penStyle.miterLimit = 0;
    m_brushColor = 0xFF000000;
    m_antialias = false;
    m_clip = Rect();
    m_clipped = false;
    m_transform = Transform();
    // States left over from an earlier round of drawing are dropped, so a restoreState without a
    // saveState after this call answers kResultFalse.
    m_saved.clear();
}

int32 CairoDrawDevice::penPixels() const
{
    // Spans need whole pixels and at least one: a width of 2.9 gives 2, and 0.5, zero or a
    // negative width gives 1. Strokes use the width unrounded.
    return std::max(1, static_cast<int32>(m_penWidth));
}

void CairoDrawDevice::applyTransform() const
{
    // Replaces the context's matrix instead of multiplying into it, so repeated calls do no harm.
    // Path-based draws have to call it first, because applyClip leaves the identity matrix behind.
    cairo_matrix_t matrix = cairoMatrix(m_transform);
    cairo_set_matrix(m_context, &matrix);
}

void CairoDrawDevice::setSource(Color color) const
{
    // The components are passed as they are, not multiplied by alpha; Cairo does that itself.
    cairo_set_source_rgba(m_context, channel(color, 16), channel(color, 8), channel(color, 0), channel(color, 24));
}

void CairoDrawDevice::applyStroke(bool antialias) const
{
    // Loads every stroke setting anew, since an earlier stroke or fill may have left others in the
    // context. The width is in user units, so the matrix in force at the stroke scales the pen.
    cairo_set_antialias(m_context, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(m_context, m_penWidth);
    static constexpr cairo_line_cap_t caps[] = { CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE };
    static constexpr cairo_line_join_t joins[] = { CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_BEVEL };
    // Cap and join index the tables, so values outside 0 to 2 fall back to butt caps and mitred
    // joins.
    cairo_set_line_cap(m_context, m_penStyle.cap >= 0 && m_penStyle.cap <= 2 ? caps[m_penStyle.cap] : caps[0]);
    cairo_set_line_join(m_context, m_penStyle.join >= 0 && m_penStyle.join <= 2 ? joins[m_penStyle.join] : joins[0]);
    cairo_set_miter_limit(m_context, m_penStyle.miterLimit > 0 ? m_penStyle.miterLimit : kDefaultMiterLimit);
    uint32 count = std::min(m_penStyle.dashCount, PenStyle::kMaxDashes);
    // Dash lengths count in pen widths, as on the other platform.
    double dashes[PenStyle::kMaxDashes];
    for (uint32 i = 0; i < count; ++i)
        dashes[i] = m_penStyle.dashes[i] * m_penWidth;
    // With a pen 3 wide, dashes of 2 and 1 become 6 and 3 units, and an offset of 1 becomes 3. A
    // count of zero switches dashing off, which also clears the pattern of an earlier stroke.
    cairo_set_dash(m_context, dashes, static_cast<int>(count), m_penStyle.dashOffset * m_penWidth);
}

void CairoDrawDevice::applyClip() const
{
    // cairo_clip can only narrow the clip in force, so without the reset a new rectangle could
    // never reach beyond the last one.
    cairo_reset_clip(m_context);
    if (!m_clipped)
        return;
    // The clip is given in device pixels, so the device's transform must not move it.
    cairo_identity_matrix(m_context);
    auto left = std::trunc(m_clip.left);
    auto top = std::trunc(m_clip.top);
    // The edges are truncated, not the extent: left 1.6 and width 2.6 end at 4.2, giving pixels 1
    // to 3 and a width of 3, where a truncated width would be 2. putSpans repeats this rounding
    // and has to change along with it.
    double width = std::max(0.0, std::trunc(m_clip.left + m_clip.width) - left);
    double height = std::max(0.0, std::trunc(m_clip.top + m_clip.height) - top);
    cairo_rectangle(m_context, left, top, width, height);
    cairo_clip(m_context);
}

void CairoDrawDevice::strokeAndFill(int32 mode)
{
    // The fill comes first so that the outline lies over its edge. Both calls preserve the path,
    // as the stroke needs it after the fill, and it is dropped at the end so that it does not leak
    // into the next draw.
    if (mode & kDrawFill) {
        setSource(m_brushColor);
        cairo_set_antialias(m_context, CAIRO_ANTIALIAS_DEFAULT);
        cairo_fill_preserve(m_context);
    }
    if (mode & kDrawOutline) {
        setSource(m_penColor);
        applyStroke(true);
        cairo_stroke_preserve(m_context);
    }
    cairo_new_path(m_context);
}

Rect CairoDrawDevice::spanOf(const LineEnds& ends) const
{
    // A horizontal line from x 2 to 6.4 at y 10 with a pen of 3 gives left 2, top 10 - 1 = 9,
    // width 7 - 2 = 5 and height 3: columns 2 to 6, rows 9 to 11. An end lying before the start,
    // such as x 6 to 2, gives width 0.
    int32 width = penPixels();
    int32 half = width / 2;
    if (ends.isHorizontal()) {
        double right = std::floor(ends.x2) + 1;
        return { ends.x1, ends.y1 - half, std::max(0.0, right - ends.x1), double(width) };
    }
    double bottom = std::floor(ends.y2) + 1;
    return { ends.x1 - half, ends.y1, double(width), std::max(0.0, bottom - ends.y1) };
}

bool CairoDrawDevice::putsSpansByHand() const
{
    // Writing by hand replaces pixels and does not blend, hence the demand for full pen alpha.
    // Scaling, rotation or a fractional move would need Cairo to decide which pixels are covered.
    const Transform& t = m_transform;
    return (m_penColor >> 24) == 0xFF && t.m11 == 1 && t.m12 == 0 && t.m21 == 0 && t.m22 == 1 && isWhole(t.dx)
        && isWhole(t.dy);
}

void CairoDrawDevice::putSpans(std::span<const LineEnds> segments)
{
    // The pixels the device may touch: the target's, within the clip as applyClip sets it.
    double left = 0;
    double top = 0;
    double right = m_target->width();
    double bottom = m_target->height();
    // Direct writes bypass Cairo's clip, so the limits are narrowed here instead.
    if (m_clipped) {
        left = std::max(left, std::trunc(m_clip.left));
        top = std::max(top, std::trunc(m_clip.top));
        right = std::min(right, std::trunc(m_clip.left + m_clip.width));
        bottom = std::min(bottom, std::trunc(m_clip.top + m_clip.height));
    }
    // With full alpha the premultiplied pixel equals the colour itself, so the value can be stored
    // as Cairo's native 32-bit ARGB word.
    const uint32 pixel = m_penColor;
    bool flushed = false;
    for (const LineEnds& ends : segments) {
        // Slanted segments are left for drawSegments, which strokes them after the spans.
        if (!ends.isHorizontal() && !ends.isVertical())
            continue;
        Rect span = spanOf(ends);
        const double spanLeft = span.left + m_transform.dx;
        const double spanTop = span.top + m_transform.dy;
        // A coordinate that is not a number draws nothing: it fails both comparisons.
        const double x0 = std::max(spanLeft, left);
        const double x1 = std::min(spanLeft + span.width, right);
        const double y0 = std::max(spanTop, top);
        const double y1 = std::min(spanTop + span.height, bottom);
        if (!(x0 < x1) || !(y0 < y1))
            continue;
        // Cairo must finish its pending drawing before the memory is written. One flush does for
        // the whole batch, and none happens when no span is visible.
        if (!flushed)
            cairo_surface_flush(m_surface);
        flushed = true;
        for (auto y = int32(y0); y < int32(y1); ++y) {
            uint8* row = m_target->row(y);
            for (auto x = int32(x0); x < int32(x1); ++x)
                std::memcpy(row + 4 * x, &pixel, sizeof(pixel));
        }
        // Tells Cairo which pixels changed behind its back, so that it does not go on with
        // outdated contents. The rectangle is in surface pixels, as the limits above already
        // include the transform.
        cairo_surface_mark_dirty_rectangle(m_surface, int32(x0), int32(y0), int32(x1 - x0), int32(y1 - y0));
    }
}

void CairoDrawDevice::fillSpans(std::span<const LineEnds> segments)
{
    if (putsSpansByHand()) {
        putSpans(segments);
        return;
    }
    // A fill of no spans would still cost cairo a pass, once per slanted line.
    bool spans = false;
    for (const LineEnds& ends : segments) {
        if (!ends.isHorizontal() && !ends.isVertical())
            continue;
        Rect span = spanOf(ends);
        if (span.width > 0 && span.height > 0) {
            if (!spans)
                startPath(m_penColor);
            cairo_rectangle(m_context, span.left, span.top, span.width, span.height);
            spans = true;
        }
    }
    if (!spans)
        return;
    // All spans are filled in one go, so pixels where they overlap are blended once, which shows
    // with a translucent pen. putSpans can write them one by one because its pen is opaque.
    cairo_set_antialias(m_context, CAIRO_ANTIALIAS_NONE);
    cairo_fill(m_context);
}

void CairoDrawDevice::startPath(Color color) const
{
    applyTransform();
    setSource(color);
    cairo_new_path(m_context);
}

void CairoDrawDevice::drawSegments(std::span<const LineEnds> segments, bool antialias, bool connected)
{
    if (segments.empty())
        return;
    if (antialias) {
        startPath(m_penColor);
        for (size_t i = 0; i < segments.size(); ++i) {
            const LineEnds& ends = segments[i];
            // Connected segments continue the same subpath, so Cairo puts the pen's joins between
            // them; a gap between one end and the next start is bridged by a line. Otherwise each
            // segment starts afresh and gets its own caps.
            if (connected && i > 0)
                cairo_line_to(m_context, ends.x1, ends.y1);
            else
                cairo_move_to(m_context, ends.x1, ends.y1);
            cairo_line_to(m_context, ends.x2, ends.y2);
        }
        applyStroke(true);
        cairo_stroke(m_context);
        return;
    }
    // Spans cannot show a dash pattern, so with a dashed pen every segment is stroked. With a
    // solid one the spans are drawn first and just the slanted rest is stroked. Connected segments
    // get no joins here, as each has its own move.
    bool dashed = isDashed();
    if (!dashed)
        fillSpans(segments);
    bool slanted = false;
    for (const LineEnds& ends : segments) {
        if (!dashed && (ends.isHorizontal() || ends.isVertical()))
            continue;
        if (!slanted)
            startPath(m_penColor);
        // Whole coordinates mean pixel centres here but pixel edges in Cairo. Without the half
        // pixel a line of width 1 at y = 3 would straddle rows 2 and 3; with it, it covers row 3.
        cairo_move_to(m_context, ends.x1 + 0.5, ends.y1 + 0.5);
        cairo_line_to(m_context, ends.x2 + 0.5, ends.y2 + 0.5);
        slanted = true;
    }
    if (!slanted)
        return;
    applyStroke(false);
    cairo_stroke(m_context);
}

tresult CairoDrawDevice::drawLine(Point from, Point to)
{
    LineEnds ends = LineEnds::align(m_antialias, isDashed(), static_cast<int32>(m_penWidth), from, to);
    drawSegments(std::span<const LineEnds>(&ends, 1), m_antialias, false);
    return kResultOk;
}

void CairoDrawDevice::addOutlineSpans(Rect rect) const
{
    double left = std::floor(rect.left);
    double top = std::floor(rect.top);
    double right = std::floor(rect.left + rect.width);
    double bottom = std::floor(rect.top + rect.height);
    // A negative extent adds nothing, but a zero one still passes and leaves an outline as thick
    // as the pen.
    if (right < left || bottom < top)
        return;
    int32 width = penPixels();
    int32 half = width / 2;
    // The far edge is a pixel of its own: left 2 and width 10 with a pen of 1 cover columns 2 to
    // 12, so across is 11. The four bars overlap at the corners, which does not show because
    // finishOutline fills them together.
    double across = right - left + width;
    double down = bottom - top + width;
    cairo_rectangle(m_context, left - half, top - half, across, width);
    cairo_rectangle(m_context, left - half, bottom - half, across, width);
    cairo_rectangle(m_context, left - half, top - half, width, down);
    cairo_rectangle(m_context, right - half, top - half, width, down);
}

void CairoDrawDevice::addFill(Rect rect) const
{
    if (m_antialias) {
        cairo_rectangle(m_context, rect.left, rect.top, rect.width, rect.height);
        return;
    }
    // The width counts from the floored left edge and is rounded up: left 2.7 and width 3.2 give
    // ceil(2 + 3.2) - 2 = 4, columns 2 to 5.
    double left = std::floor(rect.left);
    double top = std::floor(rect.top);
    double width = std::ceil(left + rect.width) - left;
    double height = std::ceil(top + rect.height) - top;
    if (width > 0 && height > 0)
        cairo_rectangle(m_context, left, top, width, height);
}

void CairoDrawDevice::addOutline(Rect rect) const
{
    // finishOutline makes the same test and fills what was added here as bars. The two must agree,
    // with antialiasing and pen style unchanged in between, or bars would be stroked and plain
    // rectangles filled.
    if (!m_antialias && !isDashed()) {
        addOutlineSpans(rect);
        return;
    }
    if (m_antialias) {
        cairo_rectangle(m_context, rect.left, rect.top, rect.width, rect.height);
        return;
    }
    cairo_rectangle(m_context, std::floor(rect.left) + 0.5, std::floor(rect.top) + 0.5, rect.width, rect.height);
}

void CairoDrawDevice::finishOutline()
{
    setSource(m_penColor);
    if (!m_antialias && !isDashed()) {
        cairo_set_antialias(m_context, CAIRO_ANTIALIAS_NONE);
        cairo_fill(m_context);
        return;
    }
    applyStroke(m_antialias);
    cairo_stroke(m_context);
}

tresult CairoDrawDevice::drawRect(Rect rect, int32 mode)
{
    if ((mode & kDrawFill) && (m_brushColor >> 24) == 0)
        return kResultFalse;
    applyTransform();
    cairo_new_path(m_context);
    // Fill and outline are built as separate paths, as the two round their edges differently.
    // cairo_fill empties the path, so the outline starts from nothing.
    if (mode & kDrawFill) {
        cairo_set_antialias(m_context, m_antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
        addFill(rect);
        setSource(m_brushColor);
        cairo_fill(m_context);
    }
    if (mode & kDrawOutline) {
        addOutline(rect);
        finishOutline();
    }
    return kResultOk;
}

tresult CairoDrawDevice::drawEllipse(Rect bounds, int32 mode)
{
    // A zero extent must not reach cairo_scale: it would make the matrix non-invertible and put
    // the context into a lasting error state.
    if (bounds.width <= 0 || bounds.height <= 0)
        return kResultOk;
    applyTransform();
    // The ellipse is a unit circle under a scaled matrix. cairo_restore brings back the matrix but
    // keeps the path, so the stroke has an even width instead of one stretched with the circle.
    cairo_save(m_context);
    cairo_translate(m_context, bounds.left + bounds.width / 2, bounds.top + bounds.height / 2);
    cairo_scale(m_context, bounds.width / 2, bounds.height / 2);
    cairo_new_path(m_context);
    cairo_arc(m_context, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(m_context);
    strokeAndFill(mode);
    return kResultOk;
}

tresult CairoDrawDevice::drawPath(IGraphicsPath* path, int32 mode, const Transform* transform)
{
    CairoGraphicsPath* own = CairoGraphicsPath::fromInterface(path);
    if (!own)
        return kInvalidArgument;
    // A given transform takes the place of the device's for the path's points; it is not combined
    // with it.
    if (transform) {
        cairo_matrix_t matrix = cairoMatrix(*transform);
        cairo_set_matrix(m_context, &matrix);
    } else {
        applyTransform();
    }
    cairo_new_path(m_context);
    cairo_path_t data = own->asCairoPath();
    cairo_append_path(m_context, &data);
    // The points were fixed in device space when they were appended, so changing the matrix now
    // affects just the pen, which follows the device's own transform.
    applyTransform();
    strokeAndFill(mode);
    return kResultOk;
}

tresult CairoDrawDevice::drawString(const char16* text, Rect rect, IFontFace* face, Color color, int32 flags)
{
    CairoFontFace* own = CairoFontFace::fromInterface(face);
    if (!own || !text)
        return kInvalidArgument;
    // The text is laid out as the faces measure it, on the back end's shared context;
    // Cairo's matrix places the glyphs.
    PangoLayout* layout = CairoProcessState::layoutOf(own->getDescription(), text);
    if (!layout)
        return kResultUnexpected;
    applyTransform();
    PangoRectangle logical {};
    pango_layout_get_extents(layout, nullptr, &logical);
    // Pango measures in units of 1 / PANGO_SCALE. For text 40 wide in a rectangle at 10 of width
    // 100, right alignment starts at 110 - 40.5 = 69.5 and centring, used when neither flag is
    // set, at 10 + 30 = 40. The right flag wins over the left one.
    double width = double(logical.width) / PANGO_SCALE;
    double left = rect.left;
    if (flags & kAlignRight)
        left = rect.left + rect.width - (width + 0.5);
    else if (!(flags & kAlignLeft))
        left = rect.left + (rect.width - width) * 0.5;
    double top = rect.top;
    if (!(flags & kAlignTop)) {
        FontMetrics metrics;
        own->getMetrics(metrics);
        // The height comes from the font and not from the text, so strings in one face share a
        // baseline. Ascent 11.2 and descent 3.1 give 12 + 4 = 16, and centring in a height of 30
        // moves the text down by 7.
        double height = std::ceil(metrics.ascent) + std::ceil(metrics.descent);
        top = (flags & kAlignBottom) ? rect.top + rect.height - height : rect.top + (rect.height - height) * 0.5;
    }
    setSource(color);
    cairo_move_to(m_context, left, top);
    pango_cairo_show_layout(m_context, layout);
    // The move leaves a current point behind, which must not become part of the next path.
    cairo_new_path(m_context);
    return kResultOk;
}

Rect CairoDrawDevice::stretchSource(Point bitmapSize, Rect destination)
{
    // An axis of one or two pixels has no inner part: it stretches whole.
    Rect source { 0, 0, std::trunc(bitmapSize.x), std::trunc(bitmapSize.y) };
    // Each axis is judged alone: a bitmap of 10 by 3 drawn at 50 by 3 uses columns 1 to 8, eight
    // of them, but all three rows, as the height is not enlarged.
    if (source.width > 2 && source.width < std::trunc(destination.width)) {
        source.left = 1;
        source.width -= 2;
    }
    if (source.height > 2 && source.height < std::trunc(destination.height)) {
        source.top = 1;
        source.height -= 2;
    }
    return source;
}

bool CairoDrawDevice::blendOver(const CairoBitmap& image, Rect source, Rect destination, double opacity)
{
    // The opacity test is written so that NaN fails it too. Any clip is declined, even one that
    // would not cut into the image, because the rows are copied without looking at it.
    const Transform& t = m_transform;
    if (!(opacity >= 1) || m_clipped || &image == m_target.get() || t.m11 != 1 || t.m12 != 0 || t.m21 != 0
        || t.m22 != 1)
        return false;
    if (source.width != destination.width || source.height != destination.height)
        return false;
    for (double value : { t.dx, t.dy, source.left, source.top, source.width, source.height, destination.left,
             destination.top }) {
        if (!isWhole(value))
            return false;
    }
    // The target's pixel where the draw starts; a source pixel lies offset from its place.
    const double left = destination.left + t.dx;
    const double top = destination.top + t.dy;
    // Beyond these limits image and target no longer meet, so clamping changes no visible result
    // and keeps the offset within int32. With the draw starting at 5 from source column 3 the
    // offset is 2, and target column 7 takes source column 5.
    const auto offsetX = int32(std::clamp(left - source.left, -double(image.width()), double(m_target->width())));
    const auto offsetY = int32(std::clamp(top - source.top, -double(image.height()), double(m_target->height())));
    int32 x0 = 0;
    int32 x1 = 0;
    int32 y0 = 0;
    int32 y1 = 0;
    drawnSpan(left, destination.width, offsetX, image.width(), m_target->width(), x0, x1);
    drawnSpan(top, destination.height, offsetY, image.height(), m_target->height(), y0, y1);
    // Nothing is visible, but the draw counts as done; false would send drawImage through Cairo
    // for no effect.
    if (x0 >= x1 || y0 >= y1)
        return true;
    cairo_surface_flush(m_surface);
    for (int32 y = y0; y < y1; ++y)
        blendRow(image.row(y - offsetY) + 4 * (x0 - offsetX), m_target->row(y) + 4 * x0, x1 - x0);
    cairo_surface_mark_dirty_rectangle(m_surface, x0, y0, x1 - x0, y1 - y0);
    return true;
}

tresult CairoDrawDevice::drawImage(IBitmap* bitmap, Rect source, Rect destination, double opacity)
{
    CairoBitmap* image = CairoBitmap::fromInterface(bitmap);
    if (!image || !image->pixels())
        return kResultFalse;
    // Zero extents must stop here, since the scale below divides by the source size and Cairo
    // rejects a scale of zero.
    if (source.width <= 0 || source.height <= 0 || destination.width <= 0 || destination.height <= 0)
        return kResultOk;
    if (blendOver(*image, source, destination, opacity))
        return kResultOk;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(image->pixels(), CAIRO_FORMAT_ARGB32,
        image->width(), image->height(), image->rowBytes());
    applyTransform();
    // Clip, matrix and source pattern are changed just for this image. The restore also drops the
    // pattern, so the context keeps no hold on a surface that points into the image's pixels.
    cairo_save(m_context);
    cairo_rectangle(m_context, destination.left, destination.top, destination.width, destination.height);
    cairo_clip(m_context);
    // The origin moves to the destination's corner and the source's corner is shifted onto it. A
    // source 8 wide starting at 1 and drawn 40 wide is scaled by 5, with source column 1 at the
    // left edge.
    cairo_translate(m_context, destination.left, destination.top);
    cairo_scale(m_context, destination.width / source.width, destination.height / source.height);
    cairo_set_source_surface(m_context, surface, -source.left, -source.top);
    cairo_pattern_set_filter(cairo_get_source(m_context), CAIRO_FILTER_GOOD);
    // A source inside the image keeps its edge pixels out to the destination's edges: without
    // it the filter blends them with the transparent outside, and an image one pixel wide
    // stretched over a bar is drawn faded across all of it. A source beyond the image still
    // draws nothing there.
    if (source.left >= 0 && source.top >= 0 && source.left + source.width <= image->width()
        && source.top + source.height <= image->height())
        cairo_pattern_set_extend(cairo_get_source(m_context), CAIRO_EXTEND_PAD);
    cairo_paint_with_alpha(m_context, std::clamp(opacity, 0.0, 1.0));
    cairo_restore(m_context);
    cairo_surface_destroy(surface);
    return kResultOk;
}

tresult CairoDrawDevice::drawBitmap(IBitmap* bitmap, Rect source, Point destination, double opacity)
{
    // Truncating first and reusing the size for the target keeps the scale at exactly 1 and the
    // places whole, which blendOver asks for.
    Rect whole { std::trunc(source.left), std::trunc(source.top), std::trunc(source.width), std::trunc(source.height) };
    Rect target { std::trunc(destination.x), std::trunc(destination.y), whole.width, whole.height };
    return drawImage(bitmap, whole, target, opacity);
}

tresult CairoDrawDevice::drawBitmapStretched(IBitmap* bitmap, Rect destination, double opacity)
{
    CairoBitmap* image = CairoBitmap::fromInterface(bitmap);
    if (!image)
        return kResultFalse;
    Rect target { std::trunc(destination.left), std::trunc(destination.top), std::trunc(destination.width),
        std::trunc(destination.height) };
    return drawImage(bitmap, stretchSource(image->getSize(), target), target, opacity);
}

tresult CairoDrawDevice::clearRect(Rect rect)
{
    applyTransform();
    cairo_save(m_context);
    // CLEAR sets the covered pixels to zero whatever the source colour is. With antialiasing off
    // no edge pixel is cleared in part, and the restore brings back the normal operator.
    cairo_set_operator(m_context, CAIRO_OPERATOR_CLEAR);
    cairo_set_antialias(m_context, CAIRO_ANTIALIAS_NONE);
    auto left = std::trunc(rect.left);
    auto top = std::trunc(rect.top);
    cairo_rectangle(m_context, left, top, std::trunc(rect.left + rect.width) - left, std::trunc(rect.top + rect.height) - top);
    cairo_fill(m_context);
    cairo_restore(m_context);
    return kResultOk;
}

tresult CairoDrawDevice::setAntialias(bool on)
{
    m_antialias = on;
    return kResultOk;
}

tresult CairoDrawDevice::setPenColor(Color color)
{
    m_penColor = color;
    return kResultOk;
}

tresult CairoDrawDevice::setPenWidth(double width)
{
    m_penWidth = width;
    return kResultOk;
}

tresult CairoDrawDevice::setPenStyle(const PenStyle& style)
{
    if (!sameStyle(style, m_penStyle))
        m_penStyle = style;
    return kResultOk;
}

tresult CairoDrawDevice::setBrushColor(Color color)
{
    m_brushColor = color;
    return kResultOk;
}

tresult CairoDrawDevice::setTransform(const Transform& transform)
{
    // Transforms accumulate. A caller gets back to an earlier one through saveState and
    // restoreState; beginDraw starts over with a default one.
    m_transform = combined(transform, m_transform);
    return kResultOk;
}

tresult CairoDrawDevice::setClipRect(Rect rect)
{
    // The rectangle replaces the clip before it and does not intersect with it. It is stored
    // unrounded, and applyClip and putSpans truncate it alike.
    m_clip = rect;
    m_clipped = true;
    if (rect.width < 0 || rect.height < 0)
        m_clip = { rect.left, rect.top, 0, 0 };
    applyClip();
    return kResultOk;
}

tresult CairoDrawDevice::saveState()
{
    // The values are listed in the order of State's fields, which has to be kept when a field is
    // added.
    m_saved.push_back({ m_penWidth, m_penStyle, m_brushColor, m_antialias, m_clip, m_clipped, m_transform });
    return kResultOk;
}

tresult CairoDrawDevice::restoreState()
{
    if (m_saved.empty())
        return kResultFalse;
    // A reference into the stack, so the entry can be popped only after its values are copied out.
    const State& state = m_saved.back();
    m_penWidth = state.penWidth;
    m_penStyle = state.penStyle;
    m_brushColor = state.brushColor;
    m_antialias = state.antialias;
    m_transform = state.transform;
    m_clip = state.clip;
    m_clipped = state.clipped;
    m_saved.pop_back();
    // The clip is the one restored value that lives in the context between draws; the others are
    // loaded at the next draw.
    applyClip();
    return kResultOk;
}

IFastLines* CairoDrawDevice::createFastLines()
{
    // The batch receives antialiasing and pen width as they are now, and drawFastLines asks the
    // batch whether to antialias. Colour, dashes and the thickness drawn come from the device at
    // that later time.
    return new CairoFastLines(m_antialias, static_cast<int32>(m_penWidth));
}

tresult CairoDrawDevice::drawFastLines(IFastLines* lines)
{
    CairoFastLines* batch = CairoFastLines::fromInterface(lines);
    if (!batch)
        return kInvalidArgument;
    drawSegments(batch->segments(), batch->isAntialias(), batch->isConnected());
    return kResultOk;
}

IFastRects* CairoDrawDevice::createFastRects()
{
    return new CairoFastRects;
}

tresult CairoDrawDevice::drawFastRects(IFastRects* rects, int32 mode)
{
    CairoFastRects* batch = CairoFastRects::fromInterface(rects);
    if (!batch)
        return kInvalidArgument;
    if (batch->rects().empty())
        return kResultOk;
    applyTransform();
    cairo_new_path(m_context);
    if (mode & kDrawFill) {
        // The rectangles share one path and one fill, so overlapping ones of positive size are
        // painted once even with a translucent brush, and every outline lies over every fill.
        for (const Rect& rect : batch->rects())
            addFill(rect);
        setSource(m_brushColor);
        cairo_fill(m_context);
    }
    if (mode & kDrawOutline) {
        for (const Rect& rect : batch->rects())
            addOutline(rect);
        finishOutline();
    }
    return kResultOk;
}

} // namespace Quillmark::Graphics
