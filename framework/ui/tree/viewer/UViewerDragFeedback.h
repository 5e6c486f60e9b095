#pragma once

#include "base/core/string/String.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/dragdrop/UDragFeedback.h"
#include "ui/views/drawing/UOverlayDrawing.h"

namespace Quillmark {

class GViewer;

// The feedback a viewer shows while a drag is over it: the outline of the dragged objects
// where they would land (for a drag from the viewer itself, the selection's rectangle; from
// elsewhere, the viewer's rectangle for the package), a label just above and right of the
// pointer (the viewer's acceptsDragEnter text) and, with kShowsCrossHair, the viewer's
// cross-hair at the drop position. It draws into the viewer and erases by letting the
// viewer repaint, so a scroll only moves it. Made by the viewer, owned by the package.
class UViewerDragFeedback : public UDragFeedback {
public:
    static constexpr int32 kShowsCrossHair = 0x1;
    // The label's margins and its distance from the pointer.
    static constexpr int32 kLabelMarginX = 5;
    static constexpr int32 kLabelMarginY = 2;
    static constexpr int32 kLabelOffsetX = 5;
    static constexpr int32 kLabelOffsetY = 3;
    // What the drawn area grows by around an outline.
    static constexpr int32 kOutlineMargin = 2;
    // The scheme font of the label.
    static constexpr int32 kLabelFont = 5;

    // For a drag from viewer: gives the package the selection's rectangle and measures the
    // grab offset; for one from elsewhere the grab offset is the foreign outline's size.
    UViewerDragFeedback(GViewer* viewer, UDragPack* package);

    void show(UDragPack* package, UView* view) override;
    void hide(UDragPack* package, UView* view) override;
    void move(UDragPack* package, UView* view, const UPoint& point) override;
    bool hideWhileScrolling() override { return m_drawing.getOverlayWindow() != nullptr; }

    // The outline at the drop position; with draw also drawn and joined into the drawn area.
    virtual void outline(UDragPack* package, URect& rect, bool draw);
    // pointer in screen coordinates; true when the position differs from the stored one.
    virtual bool dropPosition(UDragPack* package, const UPoint& pointer, UPoint& position);

    // False without a label.
    bool labelRect(URect& rect);
    void drawLabel(UDragPack* package, UView* view, bool draw);

    const UPoint& getGrabOffset() const { return m_grabOffset; }
    const UPoint& getPointerOffset() const { return m_pointerOffset; }
    const UPoint& getDropPosition() const { return m_dropPosition; }
    const URect& getDrawnArea() const { return m_drawnArea; }
    int32 getFlags() const { return m_flags; }
    void setFlags(int32 flags) { m_flags = flags; }

private:
    bool isOwnDrag(UDragPack* package) const;
    bool freeVertical() const;
    void clipToVisible(URect& rect) const;
    // The label text for the pointer at the label anchor; empty when the viewer gives none.
    void updateLabel(UDragPack* package);
    void joinLabel();

    GViewer* m_viewer;
    UPoint m_pointerOffset;
    UPoint m_grabOffset;
    UPoint m_dropPosition;
    UPoint m_labelAnchor;
    URect m_drawnArea;
    URect m_viewerFrame;
    String m_label;
    int32 m_flags = 0;
    UOverlayDrawing m_drawing;
};

} // namespace Quillmark
