#pragma once

#include "base/core/object/IPtr.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UPen.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"

namespace Quillmark {

class IDeviceView;

namespace Graphics {
class IDrawDevice;
class IGraphicsPath;
}

// The draw device that keeps the drawing state (pen position, pen, brush, font, clip) and
// turns every operation into calls on one back-end device. Odd-width lines and every
// outlined rectangle and polygon are moved onto pixel centres; fills use the integer
// coordinates. Without a back end every drawing call does nothing, while the setters
// still store their values and the pen still moves. Copies share the back end.
class UPhysicalDrawDevice : public UDrawDevice {
    QM_CLASS(UPhysicalDrawDevice, UDrawDevice)
public:
    // The clip that means none: (-kNoClip, -kNoClip, kNoClip, kNoClip).
    static constexpr int32 kNoClip = 30000;
    // The single-precision sweep of a whole ellipse.
    static constexpr float kFullCircle = 6.2831855f;

    UPhysicalDrawDevice();
    UPhysicalDrawDevice(const UPhysicalDrawDevice& other);
    UPhysicalDrawDevice& operator=(const UPhysicalDrawDevice&) = delete;
    ~UPhysicalDrawDevice() override;

    void lineTo(const Point& point) override;
    void moveTo(const Point& point) override;
    void moveBy(const Point& offset) override;
    void drawLines(int32* coordinates, int32 count) override;
    void clearRect(const Rect& rect) override;
    void drawRect(const Rect& rect) override;
    void fillRect(const Rect& rect) override;
    void drawRoundRect(const Rect& rect, int32 radius) override;
    void fillRoundRect(const Rect& rect, int32 radius) override;
    void drawRectList(CmContainer& rects, bool fill) override;
    void drawArc(const Rect& rect, float startAngle, float sweep) override;
    void fillArc(const Rect& rect, float startAngle, float sweep) override;
    void drawPolygon(const UPolygon& polygon) override;
    void fillPolygon(const UPolygon& polygon) override;
    void drawPolyline(const UPolygon& polygon) override;
    void setPenColor(int32 standardColor) override;
    void setPen(const UPen& pen) override;
    const UPen& getPen() override { return m_pen; }
    void setBrushColor(int32 standardColor) override;
    void setBrush(const UBrush& brush) override;
    const UBrush& getBrush() override { return m_brush; }
    void setFont(const UFont& font) override { m_font = font; }
    UFont& getFont() override { return m_font; }
    void drawStringAt(const char16* text, const Point& point) override;
    void drawString(const char16* text, const Rect& rect, int32 flags, int32 margin) override;
    void drawChar(char16 character, const Point& point) override;
    int32 getStringWidth(const char16* text) override;
    void getStringExtent(const char16* text, Rect& extent) override;
    void getFontMetrics(UFontMetrics& metrics) override;
    // Through the bitmap's own drawing; a null bitmap draws nothing.
    void drawBitmap(UBitmap* bitmap, const Rect& source, const Rect& destination, int16 mode) override;
    void drawBitmapAt(UBitmap* bitmap, const Point& point, int16 mode) override;
    void drawBitmapAlpha(UBitmap* bitmap, const Rect& source, const Rect& destination, uint8 opacity) override;
    // A reversed rectangle is stored empty; the back end gets it as it is.
    void setClipRect(const Rect& rect) override;
    void getClipRect(Rect& rect) override { rect = m_clip; }

    // White brush, black solid pen of width 1, no clip.
    virtual void resetState();
    // The view told of this device, or null.
    virtual IDeviceView* getView() { return m_view; }
    // The back end's own state only; the device's pen, brush, font and clip stay.
    virtual void saveState();
    virtual void restoreState();

    const Point& getPenPosition() const { return m_penPosition; }
    // Borrowed; null without one.
    Graphics::IDrawDevice* getBackEnd() const { return m_backEnd.get(); }

    // While set, a whole-circle fillArc also strokes the outline.
    static void setFillEllipseWithOutline(bool on);
    static bool isFillEllipseWithOutline();

protected:
    // Takes over the caller's reference.
    void adoptBackEnd(Graphics::IDrawDevice* backEnd);

    IDeviceView* m_view = nullptr;

private:
    // 0.5 for odd pen widths, else 0.
    double lineOffset() const;
    // The path with a temporary solid antialiased pen, then the kept pen again.
    void drawRoundShape(const Rect& rect, int32 radius, const UColor& color, int32 width, int32 mode);
    void drawArcShape(const Rect& rect, float startAngle, float sweep, bool fill);
    // The polygon's points on pixel centres as one figure; null without factory or path.
    Graphics::IGraphicsPath* polygonPath(const UPolygon& polygon, bool filled, bool closed);
    void drawPolygonPath(const UPolygon& polygon, bool filled, bool closed, int32 mode, bool antialias);

    URect m_clip;
    UBrush m_brush;
    UPen m_pen;
    UFont m_font;
    UPoint m_penPosition;
    IPtr<Graphics::IDrawDevice> m_backEnd;
};

} // namespace Quillmark
