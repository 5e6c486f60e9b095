#pragma once

#include "base/objects/object/CmObject.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UPen.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"

namespace Quillmark {

class UDrawPort;
class UView;

// A vertical and a horizontal line through a point of a view, each on a translucent band
// (the mask), drawn by the view's own repaint: a move invalidates only the bands that
// change and the view repaints them, so nothing is saved, restored or drawn in XOR. The
// owner forwards its draw (draw) and mouse events (moveTo, show, hide) and calls
// applySettings to take the settings of UCrossHairSettings.
//
// The view is borrowed: it, or its owner, holds the cursor.
class UCrossHairCursor : public CmObject {
public:
    // Line flags: lines never drawn.
    static constexpr int32 kNoHorizontal = 0x1;
    static constexpr int32 kNoVertical = 0x2;
    // The masks of invalidateBands: bands left alone, and no repaint at once.
    static constexpr int32 kKeepHorizontal = 0x1;
    static constexpr int32 kKeepVertical = 0x2;
    static constexpr int32 kNoRepaint = 0x4;
    // The band always covers at this alpha, whatever the mask colour's.
    static constexpr uint16 kMaskAlpha = 0xCCCC;

    // The two bands, in the view's client coordinates.
    struct Bands {
        URect horizontal;
        URect vertical;
        // Touching edges count.
        bool overlaps(const URect& r) const;
    };

    UCrossHairCursor(UView* view, int32 lineFlags);

    virtual void applySettings();
    virtual void show();
    // Invalidates without a repaint at once.
    virtual void hide();
    // point in the view's client coordinates.
    virtual void moveTo(const UPoint& point);
    // Draws into the view when update meets a band.
    virtual void draw(const URect& update);
    virtual void getBands(Bands& bands);
    virtual void invalidateBands(int32 mask);

    // Fills the bands and draws the lines with the port's pen and brush.
    void drawLines(UDrawPort& port);

    bool isVisible() const { return m_visible; }
    const UPoint& getPosition() const { return m_position; }
    int32 getLineFlags() const { return m_lineFlags; }
    const UPen& getPen() const { return m_pen; }
    const UBrush& getBrush() const { return m_brush; }
    int32 getMaskWidth() const { return m_maskWidth; }

private:
    void drawKeptLine(UDrawPort& port, const Bands& bands);

    UPoint m_position;
    UView* m_view;
    bool m_visible = false;
    int32 m_eraseMask = 0;
    int32 m_lineFlags;
    UPen m_pen;
    UBrush m_brush { kWhite };
    int32 m_maskWidth = 0;
};

} // namespace Quillmark
