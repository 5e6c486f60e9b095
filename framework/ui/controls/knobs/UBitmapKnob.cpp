/*
 * Paints the value's point of a UKnob with bitmaps: drawFace lays down a cut-out of the
 * background, and drawIndicator moves or turns the handle over it. The turned handle is a cache: a
 * changed value or a new size drops it, and the next drawIndicator makes it again. The constructor
 * and onSize both take the radius from radiusFor, which keeps the drag geometry of UKnob and the
 * drawn handle on the same circle.
 */
#include "ui/controls/knobs/UBitmapKnob.h"

#include "base/core/string/String.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/UScheme.h"

#include <algorithm>

namespace Quillmark {

namespace {

// The scheme font of the value text.
constexpr int32 kKnobValueFont = 6;

bool haveSameSize(UBitmap* a, UBitmap* b)
{
    return a && b && a->getWidth() == b->getWidth() && a->getHeight() == b->getHeight();
}

} // namespace

UBitmapKnob::UBitmapKnob(const URect& frame, uint32 style, UValue* value, UBitmap* handle, UBitmap* background,
    const Point& offset)
    : UKnob(frame, style, value)
    , m_handle(handle)
    , m_background(background)
    , m_offset(offset)
{
    // Without a handle the radius stays at the half width set by UKnob, and m_sameSize stays
    // false.
    if (!handle)
        return;
    m_handleRadius = handle->getHeight() / 2;
    setRadius(radiusFor(frame.right - frame.left));
    m_sameSize = haveSameSize(handle, background);
    if (hasStyle(kRotateHandle))
        m_turnedHandle = makeTurnedHandle();
}

UBitmapKnob::UBitmapKnob(const UBitmapKnob& other)
    : UKnob(other)
    , m_turnedHandle(other.m_turnedHandle)
    , m_handle(other.m_handle)
    , m_background(other.m_background)
    , m_offset(other.m_offset)
    , m_handleRadius(other.m_handleRadius)
    , m_sameSize(other.m_sameSize)
{
}

void UBitmapKnob::notify(CmObject* sender, int32 message)
{
    // Dropped before the base class reacts, so a redraw that follows cannot show the old angle.
    // Several changes between two draws cost one rotation.
    if (message == UValue::kChanged && sender == getValueObject() && turnsHandle())
        releaseTurnedHandle();
    UKnob::notify(sender, message);
}

void UBitmapKnob::releaseTurnedHandle()
{
    m_turnedHandle = nullptr;
}

// The handle's top-left corner sits on the circle when there is an offset.
int32 UBitmapKnob::radiusFor(int32 width)
{
    UBitmap* handle = m_handle.getSource();
    if (!handle || m_offset == Point(0, 0))
        return width / 2;
    // For width 60 and a handle 20 high the radius is 20. The value's points then lie between 0
    // and 40, so a handle drawn with its top-left corner there ends at 60 at the latest.
    return (width - handle->getHeight()) / 2;
}

// The circle follows the new width too, so that drags keep turning around its centre.
void UBitmapKnob::onSize(const URect& oldClient)
{
    if (hasStyle(kSizable)) {
        setBitmapSize(Point(getWidth(), getWidth()));
        setRadius(radiusFor(getWidth()));
    }
    UKnob::onSize(oldClient);
}

void UBitmapKnob::setBitmapSize(const Point& size)
{
    // The handle is scaled only when it is turned and as large as the background; otherwise it
    // keeps its size while the background grows or shrinks. The turned copy was made from the old
    // size and has to go first.
    if (m_sameSize && hasStyle(kRotateHandle)) {
        releaseTurnedHandle();
        m_handle.setSize(size);
    }
    m_background.setSize(size);
}

// Drawing

void UBitmapKnob::drawFace(UDrawPort& port, bool force)
{
    UBitmap* background = m_background.getBitmap();
    if (!background || (hasStyle(kShaped) && !force))
        return;
    int32 width = getWidth();
    int32 height = getHeight();
    // The cut-out has the size of the view, so the offset selects a part of the background without
    // scaling it.
    Rect source(m_offset.x, m_offset.y, m_offset.x + width, m_offset.y + height);
    port.drawBitmap(background, source, Rect(0, 0, width, height), 0);
}

void UBitmapKnob::eraseIndicator(UDrawPort& port, bool force)
{
    UBitmap* background = m_background.getBitmap();
    if (!background || (hasStyle(kShaped) && !force))
        return;
    UBitmap* handle = m_handle.getBitmap();
    Point last = getLastIndicatorPoint();
    if (!handle || last.x == -1) {
        drawFace(port, force);
        return;
    }
    Rect under(last.x, last.y, last.x + handle->getWidth() + 1, last.y + handle->getHeight() + 1);
    Rect source = under;
    // The source keeps the target's size and is shifted by the same offset as in drawFace, so the
    // restored piece lines up with the face around it.
    source.moveTo(Point(last.x + m_offset.x, last.y + m_offset.y));
    port.drawBitmap(background, source, under, 0);
}

void UBitmapKnob::drawIndicator(UDrawPort& port, const Point& point)
{
    UBitmap* handle = m_handle.getBitmap();
    if (!handle) {
        UKnob::drawIndicator(port, point);
    } else if (!hasStyle(kRotateHandle)) {
        drawHandleAt(handle, port, point);
        setLastIndicatorPoint(point);
    } else {
        if (!m_turnedHandle)
            m_turnedHandle = makeTurnedHandle();
        if (UBitmap* turned = m_turnedHandle.get()) {
            // A turned handle as large as the background covers the whole view; a smaller one is
            // both turned and moved to the value's point.
            if (m_sameSize)
                port.drawBitmap(turned, Rect(0, 0, turned->getWidth(), turned->getHeight()),
                    Rect(0, 0, getWidth(), getHeight()), 0);
            else
                drawHandleAt(turned, port, point);
        }
        setLastIndicatorPoint(point);
    }
    if (hasStyle(kShowValue))
        drawValueText(port);
}

void UBitmapKnob::drawHandleAt(UBitmap* bitmap, UDrawPort& port, const Point& point)
{
    if (m_offset != Point(0, 0)) {
        port.drawBitmapAt(bitmap, point, 0);
        return;
    }
    int32 radius = getRadius();
    // A knob too small for a circle keeps the handle at the centre.
    float factor = radius > 0 ? float(radius - m_handleRadius) / float(radius) : 0;
    Point centre(getWidth() / 2, getHeight() / 2);
    // The point is pulled towards the centre by the factor. In a view of 60 by 60 with radius 30
    // and a 20 by 20 handle of radius 10, the factor is 2/3: the point (30, 0) at twelve o'clock
    // gives a handle centre of (30, 10) and a top-left corner of (20, 0), so the handle just
    // touches the edge.
    Point topLeft(int32(float(point.x - centre.x) * factor) + centre.x - bitmap->getWidth() / 2,
        int32(float(point.y - centre.y) * factor) + centre.y - bitmap->getHeight() / 2);
    port.drawBitmapAt(bitmap, topLeft, 0);
}

// A handle drawn upright points to half past seven at the minimum, to twelve at the middle
// and to half past four at the maximum; the angle counts counter-clockwise.
OPtr<UBitmap> UBitmapKnob::makeTurnedHandle()
{
    UBitmap* handle = m_handle.getBitmap();
    if (!handle)
        return nullptr;
    // Position 0 gives 135 degrees, 0.5 gives 0, and 1 gives -135, which the next step turns into
    // 225.
    float degrees = 135 - 270 * displayPosition();
    if (degrees < 0)
        degrees += 360;
    degrees = std::clamp(degrees, 0.0f, 360.0f);
    return adoptRef(handle->rotatedCopy(degrees, false));
}

void UBitmapKnob::drawValueText(UDrawPort& port)
{
    UScheme* scheme = getScheme();
    if (!scheme)
        return;
    UFont font(scheme->getFont(kKnobValueFont));
    font.setColor(UColor(kWhite));
    port.setFont(font);
    String text;
    getValueObject()->toText(text);
    port.drawString(text.wideText(), Rect(2, 1, getWidth(), getHeight()), 0, 0);
}

} // namespace Quillmark
