/*
 * Translates the drawing calls of outside code into calls on a UDrawDevice. Plain colours,
 * opacities and sizes become UPen, UBrush and UFont values, while objects passed as FUnknown are
 * first resolved to framework classes and ignored when they are something else. Pen, brush, font
 * and clip live in the device, not here, so a set call affects the draw calls that follow it, and
 * others drawing on the same device share that state.
 */
#include "ui/views/host/HostDrawContext.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/interfaces/IBitmap.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UPen.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/host/HostObjects.h"
#include "ui/views/host/UHostPolygon.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/UWindow.h"

#include <numbers>

namespace Quillmark {

namespace {

// Colour components go up to 65535 here, so an opacity of 0.5 becomes 32767 after the cast drops
// the fraction.
constexpr double kFullAlpha = 65535;
constexpr float kFullCircle = float(2 * std::numbers::pi);

// The colour with the alpha of the opacity.
UColor colourWithOpacity(uint32 argb, float opacity)
{
    UColor colour(argb);
    // The opacity replaces any alpha that argb carried. It must lie between 0 and 1, since nothing
    // clamps it before the cast.
    return colour.set(colour.getRed(), colour.getGreen(), colour.getBlue(), uint16(double(opacity) * kFullAlpha));
}

// A UBitmap, or a back end's bitmap wrapped for the call; null for anything else.
IPtr<UBitmap> bitmapOf(FUnknown* face)
{
    // A framework bitmap is tried first, so that it is used directly and no wrapper is made.
    if (IPtr<UBitmap> bitmap = frameworkObjectOf<UBitmap>(face, "UBitmap"))
        return bitmap;
    OPtr<Graphics::IBitmap> image = adoptRef(queryInterfaceOf<Graphics::IBitmap>(face));
    if (!image)
        return IPtr<UBitmap>();
    // The wrapper lives as long as the returned pointer, which the callers hold until their draw
    // call is over.
    return IPtr<UBitmap>(adoptRef(new UBitmap(image.get())));
}

} // namespace

HostDrawContext::HostDrawContext(UDrawDevice* device)
    : m_device(device)
{
}

tresult HostDrawContext::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostDrawContext>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void HostDrawContext::setPen(uint32 argb, int32 width, float opacity)
{
    if (!m_device)
        return;
    UPen pen(colourWithOpacity(argb, opacity));
    pen.setWidth(width);
    m_device->setPen(pen);
}

void HostDrawContext::setBrush(uint32 argb, float opacity)
{
    if (m_device)
        m_device->setBrush(UBrush(colourWithOpacity(argb, opacity)));
}

void HostDrawContext::setFont(const char16* faceName, int32 size, int32 style, float opacity)
{
    if (!m_device)
        return;
    // Starting from the device's current font keeps what the arguments do not replace: the face
    // when faceName is null or empty, and the colour's red, green and blue.
    UFont font(m_device->getFont());
    if (faceName && *faceName)
        font.setFace(faceName);
    font.setSize(size);
    font.setStyle(uint16(style));
    UColor colour(font.getColor());
    font.setColor(colour.set(colour.getRed(), colour.getGreen(), colour.getBlue(), uint16(double(opacity) * kFullAlpha)));
    m_device->setFont(font);
}

void HostDrawContext::setFontObject(FUnknown* face)
{
    IPtr<UFont> font = frameworkObjectOf<UFont>(face, "UFont");
    if (m_device && font)
        m_device->setFont(*font);
}

void HostDrawContext::setFontColor(uint32 argb)
{
    if (!m_device)
        return;
    UFont font(m_device->getFont());
    // Sets the whole colour, so an opacity given to setFont earlier does not survive; call setFont
    // afterwards to apply one.
    font.setColor(UColor(argb));
    m_device->setFont(font);
}

void HostDrawContext::drawLine(const Point& from, const Point& to)
{
    if (!m_device)
        return;
    // lineTo starts at the device's current position, so moveTo has to come first.
    m_device->moveTo(from);
    m_device->lineTo(to);
}

void HostDrawContext::drawRect(const Rect& rect, int32 mode)
{
    if (!m_device)
        return;
    // The fill comes before the outline, which would otherwise be partly painted over. A mode that
    // is none of the three draws nothing.
    if (mode == kFilled || mode == kFilledAndOutlined)
        m_device->fillRect(rect);
    if (mode == kOutline || mode == kFilledAndOutlined)
        m_device->drawRect(rect);
}

void HostDrawContext::drawEllipse(const Rect& rect, int32 mode)
{
    if (!m_device)
        return;
    // An ellipse is an arc that sweeps the full circle, 2 pi in radians, from angle 0.
    if (mode == kFilled || mode == kFilledAndOutlined)
        m_device->fillArc(rect, 0, kFullCircle);
    if (mode == kOutline || mode == kFilledAndOutlined)
        m_device->drawArc(rect, 0, kFullCircle);
}

void HostDrawContext::drawPolygon(FUnknown* face, int32 mode)
{
    IPtr<UHostPolygon> polygon = frameworkObjectOf<UHostPolygon>(face, "UHostPolygon");
    if (!m_device || !polygon)
        return;
    if (mode == kFilled || mode == kFilledAndOutlined)
        m_device->fillPolygon(polygon->getPolygon());
    if (mode == kOutline || mode == kFilledAndOutlined)
        m_device->drawPolygon(polygon->getPolygon());
}

void HostDrawContext::drawPolyline(FUnknown* face)
{
    IPtr<UHostPolygon> polygon = frameworkObjectOf<UHostPolygon>(face, "UHostPolygon");
    if (m_device && polygon)
        m_device->drawPolyline(polygon->getPolygon());
}

void HostDrawContext::drawString(const char16* text, const Rect& rect, int32 flags, int32 margin)
{
    if (m_device)
        m_device->drawString(text, rect, flags, margin);
}

void HostDrawContext::getStringWidth(const char16* text, int32& width)
{
    // Without a device width keeps the caller's value, so callers should initialise it.
    if (m_device)
        width = m_device->getStringWidth(text);
}

void HostDrawContext::drawBitmap(FUnknown* face, const Rect& source, const Rect& destination)
{
    IPtr<UBitmap> bitmap = bitmapOf(face);
    if (m_device && bitmap)
        m_device->drawBitmap(bitmap.get(), source, destination, 0);
}

void HostDrawContext::drawBitmapAt(FUnknown* face, const Point& point)
{
    IPtr<UBitmap> bitmap = bitmapOf(face);
    if (m_device && bitmap)
        m_device->drawBitmapAt(bitmap.get(), point, 0);
}

void HostDrawContext::setClipRect(const Rect& rect)
{
    if (m_device)
        m_device->setClipRect(rect);
}

void HostDrawContext::getClipRect(Rect& rect)
{
    // Reset first, so that the caller gets a default rectangle when there is no device.
    rect = Rect();
    if (m_device)
        m_device->getClipRect(rect);
}

void HostDrawContext::scrollRect(const Rect& rect, const Point& delta)
{
    // Scrolling moves pixels of a platform window, so it needs a port on a view; for an offscreen
    // the call does nothing. The type test also makes the static_cast below valid.
    if (!m_device || !m_device->isTypeOf("UDrawPort", true))
        return;
    UView* view = static_cast<UDrawPort*>(m_device.get())->getView();
    UWindow* window = view ? view->getWindow() : nullptr;
    IPlatformWindow* platform = window ? window->getPlatformWindow() : nullptr;
    if (!platform)
        return;
    UPoint offset;
    view->addWindowOffset(offset);
    // The platform window expects window coordinates: with the view at (10, 20), the rectangle 0,
    // 0, 50, 30 becomes 10, 20, 60, 50. The delta is a distance and needs no offset.
    platform->scroll(Rect(rect.left + offset.x, rect.top + offset.y, rect.right + offset.x, rect.bottom + offset.y),
        delta.x, delta.y);
}

void HostDrawContext::drawBitmapAlpha(FUnknown* face, const Rect& source, const Rect& destination, int32 alpha)
{
    IPtr<UBitmap> bitmap = bitmapOf(face);
    // This alpha is an integer from 0 to 255, unlike the 0 to 1 opacity of pens and brushes; the
    // cast keeps just the low eight bits.
    if (m_device && bitmap)
        m_device->drawBitmapAlpha(bitmap.get(), source, destination, uint8(alpha));
}

} // namespace Quillmark
