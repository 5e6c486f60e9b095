#pragma once

#include "base/core/string/String.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UPen.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/dragdrop/UDragFeedback.h"
#include "ui/views/drawing/UOverlayDrawing.h"

namespace Quillmark {

// Drag feedback that writes lines of text in framed boxes beside the pointer, straight
// into the target view (erased by redrawing the view's area at once). Subclasses set the
// text for the package and the pointer in updateText; lines are separated by line feeds,
// lose their surrounding white space, and empty ones are left out. The block stands above
// and right of the pointer (offset 2, -2), but never above or left of the view.
class UDragTextFeedback : public UDragFeedback {
public:
    static constexpr int32 kOffsetX = 2;
    static constexpr int32 kOffsetY = -2;
    // drawString's margin inside a box.
    static constexpr int32 kTextMargin = 1;

    // The font, box brush and frame pen of the application's default scheme (its small
    // label font and list selection colours), or the defaults without one.
    UDragTextFeedback();

    // Sets the text for the pointer now; it is drawn at the next move.
    void show(UDragPack* pack, UView* view) override;
    // Erases the text.
    void hide(UDragPack* pack, UView* view) override;
    // Erases the text, sets it anew for the pointer in the view (point is not used) and
    // draws it there.
    void move(UDragPack* pack, UView* view, const UPoint& point) override;

    // Sets the text; does nothing here.
    virtual void updateText(UDragPack* pack, UView* view, const UPoint& point);

    const String& getText() const { return m_text; }
    void setText(const String& text) { m_text = text; }
    // The union of the boxes drawn last, in the view's coordinates; empty when none are.
    const URect& getDrawnArea() const { return m_drawnArea; }

protected:
    String m_text;
    UFont m_font;
    UBrush m_brush;
    UPen m_pen;
    int32 m_inset = 0;
    int32 m_alignment = Graphics::kAlignLeft;
    UPoint m_offset { kOffsetX, kOffsetY };

private:
    void erase(UView* view);
    void draw(UView* view, const UPoint& point);

    UOverlayDrawing m_overlay;
    URect m_drawnArea;
};

} // namespace Quillmark
