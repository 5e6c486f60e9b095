#pragma once

#include "base/core/object/IPtr.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/types/URect.h"
#include "ui/graphics/types/UTransform2D.h"

namespace Quillmark {

class UView;

// The draw device a view draws through for one drawing pass: it maps the view's client
// coordinates into those of the device that the view's window or offscreen owns, keeps
// the device's clip inside the part of the view that is visible, and forwards every call.
// Pen, brush, font and clip live in the device; destroying the port puts back the clip
// the device had when the port was made.
//
// A port for a view that finds no device draws nothing and answers defaults.
class UDrawPort : public UDrawDevice {
    QM_CLASS(UDrawPort, UDrawDevice)
public:
    // Port coordinates are the view's client coordinates.
    explicit UDrawPort(UView* view);
    // A port straight onto the view's window through a new screen device limited to rect
    // (client coordinates). Its visible area is empty, so setClipRect clips everything away.
    UDrawPort(UView* view, const URect& rect);
    // Holds a reference of its own to the device.
    UDrawPort(const UDrawPort& other);
    UDrawPort& operator=(const UDrawPort&) = delete;
    ~UDrawPort() override;

    [[nodiscard]] CmObject* clone() const override { return new UDrawPort(*this); }

    UView* getView() const { return m_view; }
    // Borrowed; null without one.
    UDrawDevice* getDevice() const { return m_device.get(); }
    // The port's own transform: changing it changes the mapping.
    UTransform2D& getTransform() { return m_transform; }

    void lineTo(const Point& point) override;
    void moveTo(const Point& point) override;
    // The distance is scaled, not offset.
    void moveBy(const Point& offset) override;
    // Maps the caller's values in place.
    void drawLines(int32* coordinates, int32 count) override;
    void clearRect(const Rect& rect) override;
    void drawRect(const Rect& rect) override;
    void fillRect(const Rect& rect) override;
    void drawRoundRect(const Rect& rect, int32 radius) override;
    void fillRoundRect(const Rect& rect, int32 radius) override;
    // Maps the caller's rectangles in place.
    void drawRectList(CmContainer& rects, bool fill) override;
    void drawArc(const Rect& rect, float startAngle, float sweep) override;
    void fillArc(const Rect& rect, float startAngle, float sweep) override;
    // Polygons are drawn as copies moved by the offset; they are not scaled.
    void drawPolygon(const UPolygon& polygon) override;
    void fillPolygon(const UPolygon& polygon) override;
    void drawPolyline(const UPolygon& polygon) override;
    void setPenColor(int32 standardColor) override;
    void setPen(const UPen& pen) override;
    const UPen& getPen() override;
    void setBrushColor(int32 standardColor) override;
    void setBrush(const UBrush& brush) override;
    const UBrush& getBrush() override;
    // The device gets a copy whose size is multiplied by the vertical scale factor.
    void setFont(const UFont& font) override;
    UFont& getFont() override;
    void drawStringAt(const char16* text, const Point& point) override;
    void drawString(const char16* text, const Rect& rect, int32 flags, int32 margin) override;
    void drawChar(char16 character, const Point& point) override;
    // Measurements are the device's, in device units.
    int32 getStringWidth(const char16* text) override;
    void getStringExtent(const char16* text, Rect& extent) override;
    void getFontMetrics(UFontMetrics& metrics) override;
    void drawBitmap(UBitmap* bitmap, const Rect& source, const Rect& destination, int16 mode) override;
    void drawBitmapAt(UBitmap* bitmap, const Point& point, int16 mode) override;
    void drawBitmapAlpha(UBitmap* bitmap, const Rect& source, const Rect& destination, uint8 opacity) override;
    // Never wider than the visible area; an empty cut becomes a clip of no size.
    void setClipRect(const Rect& rect) override;
    // The device's clip in port coordinates.
    void getClipRect(Rect& rect) override;

    // For a port on an overlay window that lies over a view: port coordinates become the
    // view's client coordinates (origin is the view's client origin in the overlay's
    // coordinates) and the port draws only on visible, the view's visible part.
    void placeOverView(const Point& origin, const Rect& visible);

    // Back to client coordinates after attachToView; otherwise nothing.
    virtual void resetState();
    // Into frame coordinates, port (0, 0) at the frame's top left, for drawing borders;
    // nothing when already there.
    virtual void attachToView();

private:
    static constexpr uint32 kFrameCoordinates = 0x1;

    Point map(const Point& point) const;
    Rect map(const Rect& rect) const;
    // visible cut to the saved clip in port coordinates, then made the clip.
    void limitTo(const Rect& visible);

    UView* m_view = nullptr;
    uint32 m_flags = 0;
    URect m_savedClip;
    URect m_visible;
    UTransform2D m_transform;
    IPtr<UDrawDevice> m_device;
};

} // namespace Quillmark
