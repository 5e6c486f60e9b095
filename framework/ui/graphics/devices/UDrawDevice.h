#pragma once

#include "base/objects/object/CmObject.h"

namespace Quillmark {

class CmContainer;
class Point;
class Rect;
class UBrush;
class UFont;
class UPen;
class UPolygon;
struct UFontMetrics;

// The drawing contract of the framework in integer device coordinates: pen position,
// lines, rectangles, arcs, polygons, text and a clip rectangle. Points and rectangles are
// taken as their values (UPoint and URect pass as Point and Rect).
class UDrawDevice : public CmObject {
    QM_CLASS(UDrawDevice, CmObject)
public:
    // A line from the pen position; the pen moves there.
    virtual void lineTo(const Point& point) = 0;
    virtual void moveTo(const Point& point) = 0;
    virtual void moveBy(const Point& offset) = 0;
    // One line per whole group x1, y1, x2, y2 of the count values. A port maps the values
    // in place.
    virtual void drawLines(int32* coordinates, int32 count) = 0;
    // To fully transparent.
    virtual void clearRect(const Rect& rect) = 0;
    virtual void drawRect(const Rect& rect) = 0;
    virtual void fillRect(const Rect& rect) = 0;
    // Radius -1 is a tenth of the width.
    virtual void drawRoundRect(const Rect& rect, int32 radius) = 0;
    virtual void fillRoundRect(const Rect& rect, int32 radius) = 0;
    // Every URect of the container, outlined or filled. A port maps them in place.
    virtual void drawRectList(CmContainer& rects, bool fill) = 0;
    // Pie slices of the ellipse in rect; angles in radians, clockwise from 3 o'clock.
    virtual void drawArc(const Rect& rect, float startAngle, float sweep) = 0;
    virtual void fillArc(const Rect& rect, float startAngle, float sweep) = 0;
    virtual void drawPolygon(const UPolygon& polygon) = 0;
    virtual void fillPolygon(const UPolygon& polygon) = 0;
    virtual void drawPolyline(const UPolygon& polygon) = 0;
    // A solid pen of width 1 in a standard colour.
    virtual void setPenColor(int32 standardColor) = 0;
    virtual void setPen(const UPen& pen) = 0;
    virtual const UPen& getPen() = 0;
    virtual void setBrushColor(int32 standardColor) = 0;
    virtual void setBrush(const UBrush& brush) = 0;
    virtual const UBrush& getBrush() = 0;
    virtual void setFont(const UFont& font) = 0;
    virtual UFont& getFont() = 0;
    // The point is the left end of the text's baseline.
    virtual void drawStringAt(const char16* text, const Point& point) = 0;
    // Aligned by flags: 0x1 left, else 0x2 right, else centred; 0x10 top, else 0x20
    // bottom, else centred; margin narrows the rectangle on the left and the right.
    virtual void drawString(const char16* text, const Rect& rect, int32 flags, int32 margin) = 0;
    virtual void drawChar(char16 character, const Point& point) = 0;
    virtual int32 getStringWidth(const char16* text) = 0;
    virtual void getStringExtent(const char16* text, Rect& extent) = 0;
    virtual void getFontMetrics(UFontMetrics& metrics) = 0;
    virtual void setClipRect(const Rect& rect) = 0;
    virtual void getClipRect(Rect& rect) = 0;
};

} // namespace Quillmark
