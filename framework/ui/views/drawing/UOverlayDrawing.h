#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"

namespace Quillmark {

class UDrawPort;
class UOverlayWindow;
class UView;

// Transient drawing over a view (labels, markers, drag feedback) that is not part of it.
// kIntoOverlay draws into an overlay window over the view's window (shown at 80 %
// opacity), so erasing only clears the overlay's pixels; kInvalidate and kRedraw draw
// into the view's window and erase by letting the view repaint, later or at once.
//
// A cycle: erase the previous picture, createDrawPort, draw (then addDirtyRect, or a
// helper that adds what it drew), release the port. The drawing holds a reference to its
// overlay window and closes it when it holds the last one.
class UOverlayDrawing : public CmObject {
    QM_CLASS(UOverlayDrawing, CmObject)
public:
    enum Mode : int32 {
        kIntoOverlay = 0,
        kInvalidate = 1,
        kRedraw = 2,
    };
    static constexpr float kOverlayOpacity = 0.8F;
    // Label margins and the distance of a label from its anchor.
    static constexpr int32 kLabelMarginX = 5;
    static constexpr int32 kLabelMarginY = 2;
    static constexpr int32 kLabelOffsetX = 5;
    static constexpr int32 kLabelOffsetY = 3;
    static constexpr int32 kLabelDirtyMargin = 8;
    static constexpr int32 kTextLabelIndent = 4;

    UOverlayDrawing();
    // Shares the overlay window (a reference of its own, not its dependent).
    UOverlayDrawing(const UOverlayDrawing& other);
    UOverlayDrawing& operator=(const UOverlayDrawing&) = delete;
    ~UOverlayDrawing() override;

    [[nodiscard]] CmObject* clone() const override { return new UOverlayDrawing(*this); }

    int32 getMode() const { return m_mode; }
    void setMode(int32 mode);
    UOverlayWindow* getOverlayWindow() const { return m_overlayWindow; }
    void setOverlayWindow(UOverlayWindow* window);
    // Window coordinates in kIntoOverlay, else the view's.
    const URect& getDirtyRect() const { return m_dirty; }

    // The destruction (2) of the overlay window.
    void notify(CmObject* changed, int32 message) override;

    // A new port with the view's client coordinates; null for no view.
    OPtr<UDrawPort> createDrawPort(UView* view);
    // rect in the port's coordinates.
    void addDirtyRect(UDrawPort& port, const URect& rect);
    // rect in the view's coordinates.
    void eraseRect(const URect& rect, UView* view, bool now);
    // Erases everything drawn since the last erase.
    void erase(UView* view, bool now);

    // A one-line label below and right of anchor.
    void drawLabel(UDrawPort& port, const char16* text, const UPoint& anchor);
    // drawLabel for wrapped text of several lines.
    void drawTextLabel(UDrawPort& port, const char16* text, const UPoint& anchor);
    // A dark bar on a light halo.
    void drawMarker(UDrawPort& port, const URect& rect);

private:
    // Frames box (the text's size) as a label at anchor on port, after the font is set;
    // the box becomes the label's.
    void drawLabelBox(UDrawPort& port, URect& box, const UPoint& anchor);
    void releaseOverlayWindow();

    int32 m_mode = kInvalidate;
    IPtr<UOverlayWindow> m_overlayWindow;
    URect m_dirty;
};

} // namespace Quillmark
