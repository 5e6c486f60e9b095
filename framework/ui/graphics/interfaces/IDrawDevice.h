#pragma once

#include "ui/graphics/interfaces/GraphicsTypes.h"
#include "base/core/object/FUnknown.h"

namespace Quillmark::Graphics {

class IBitmap;
class IFastLines;
class IFastRects;
class IFontFace;
class IGraphicsPath;

// Drawing on a window, a platform drawing context or a bitmap. Objects passed in must be
// of the device's own back end.
class IDrawDevice : public FUnknown {
public:
    static constexpr FUID iid { 0x6E727823, 0x381641DB, 0x901FDD22, 0x7B17F153 };

    virtual tresult drawLine(Point from, Point to) = 0;
    // mode holds DrawMode bits.
    virtual tresult drawRect(Rect rect, int32 mode) = 0;
    virtual tresult drawEllipse(Rect bounds, int32 mode) = 0;
    // The transform, which may be null, applies to this call only.
    virtual tresult drawPath(IGraphicsPath* path, int32 mode, const Transform* transform) = 0;
    // One line aligned in the rectangle by TextFlags, not clipped to it.
    virtual tresult drawString(const char16* text, Rect rect, IFontFace* face, Color color, int32 flags) = 0;
    // The source rectangle unscaled at the destination; opacity 0 to 1.
    virtual tresult drawBitmap(IBitmap* bitmap, Rect source, Point destination, double opacity) = 0;
    virtual tresult drawBitmapStretched(IBitmap* bitmap, Rect destination, double opacity) = 0;
    // Sets the rectangle to ARGB 0.
    virtual tresult clearRect(Rect rect) = 0;
    virtual tresult setAntialias(bool on) = 0;
    virtual tresult setPenColor(Color color) = 0;
    virtual tresult setPenWidth(double width) = 0;
    virtual tresult setPenStyle(const PenStyle& style) = 0;
    virtual tresult setBrushColor(Color color) = 0;
    virtual tresult setTransform(const Transform& transform) = 0;
    virtual tresult setClipRect(Rect rect) = 0;
    // Pushes pen, brush, antialiasing, transform and clip.
    virtual tresult saveState() = 0;
    // Pops and applies the last pushed state; 1 when nothing was pushed.
    virtual tresult restoreState() = 0;
    [[nodiscard]] virtual IFastLines* createFastLines() = 0;
    virtual tresult drawFastLines(IFastLines* lines) = 0;
    [[nodiscard]] virtual IFastRects* createFastRects() = 0;
    virtual tresult drawFastRects(IFastRects* rects, int32 mode) = 0;

protected:
    ~IDrawDevice() = default;
};

} // namespace Quillmark::Graphics
