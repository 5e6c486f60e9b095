#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"
#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Framework drawing for code outside the framework: each operation goes to one framework
// draw device. Colours are 0xAARRGGBB; an opacity (0..1) replaces the colour's alpha.
// Objects handed in (fonts, polygons, bitmaps) of a kind an operation does not take are
// ignored, and without a device nothing is drawn. UI thread only.
class IHostDrawContext : public FUnknown {
public:
    static constexpr FUID iid { 0xC2E0503B, 0x2162487B, 0xAE0B1DEF, 0x5C41B8B8 };

    // Modes of the shape operations.
    enum ShapeMode : int32 {
        kOutline = 0,
        kFilled = 1,
        kFilledAndOutlined = 2,
    };

    virtual void setPen(uint32 argb, int32 width, float opacity) = 0;
    virtual void setBrush(uint32 argb, float opacity) = 0;
    // A null or empty face name keeps the current font's face.
    virtual void setFont(const char16* faceName, int32 size, int32 style, float opacity) = 0;
    // A UFont becomes the font.
    virtual void setFontObject(FUnknown* font) = 0;
    // The current font in that colour, alpha included.
    virtual void setFontColor(uint32 argb) = 0;
    virtual void drawLine(const Point& from, const Point& to) = 0;
    virtual void drawRect(const Rect& rect, int32 mode) = 0;
    virtual void drawEllipse(const Rect& rect, int32 mode) = 0;
    // A UHostPolygon's points.
    virtual void drawPolygon(FUnknown* polygon, int32 mode) = 0;
    virtual void drawPolyline(FUnknown* polygon) = 0;
    // The draw device's flags and margin (UDrawDevice::drawString).
    virtual void drawString(const char16* text, const Rect& rect, int32 flags, int32 margin) = 0;
    // Nothing is written without a device.
    virtual void getStringWidth(const char16* text, int32& width) = 0;
    // A UBitmap or a back end's bitmap.
    virtual void drawBitmap(FUnknown* bitmap, const Rect& source, const Rect& destination) = 0;
    virtual void drawBitmapAt(FUnknown* bitmap, const Point& point) = 0;
    virtual void setClipRect(const Rect& rect) = 0;
    // Zeros without a device.
    virtual void getClipRect(Rect& rect) = 0;
    // Only on a view's port in a window with a platform window: the area moves by delta and
    // what it uncovers is invalidated.
    virtual void scrollRect(const Rect& rect, const Point& delta) = 0;
    virtual void drawBitmapAlpha(FUnknown* bitmap, const Rect& source, const Rect& destination, int32 alpha) = 0;

protected:
    ~IHostDrawContext() = default;
};

} // namespace Quillmark
