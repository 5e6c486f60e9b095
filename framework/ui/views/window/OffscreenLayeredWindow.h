#pragma once

#include "ui/views/window/IRedrawCollector.h"
#include "ui/views/window/OffscreenWindow.h"

namespace Quillmark {

// The platform window of an overlay (a layered window): it has no place of its own on the
// screen. Its back buffer is its layer, with per-pixel alpha; a finished drawing is
// composited into the back buffer of the window it lies over, at its place there and
// with its owner's opacity, over the parent's clean pixels: the pixels under the layer are
// kept from before the first composite and put back before each composite and on hiding,
// so erasing the layer never makes the parent paint. With the owner's attribute "collectRedraw" the drawings
// until the next idle pass are composited once, in that pass.
class OffscreenLayeredWindow : public OffscreenWindow, public IRedrawCollector {
    QM_CLASS(OffscreenLayeredWindow, OffscreenWindow)
    QM_REFCOUNT_METHODS(OffscreenWindow)
public:
    // The attribute of the owner that collects redraws into the idle pass.
    static constexpr const char8* kCollectRedraw = "collectRedraw";

    // Lies over parent (null for none: nothing is composited).
    OffscreenLayeredWindow(UWindow* owner, OffscreenWindow* parent);
    ~OffscreenLayeredWindow() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    // "Idle": composites a collected drawing.
    int32 handleMessage(FMessage& message) override;

    // IPlatformWindow
    void show(bool visible) override;
    // Draws the area at once and composites it; a hidden layer waits until it is shown.
    void invalidate(const Rect& rect) override;
    // Without a background of the owner the area becomes transparent.
    void eraseRect(const Rect* rect) override;
    // The layer, a UBitmap of the client size; null while the size is empty.
    void* getLayeredDC() override;

    // IRedrawCollector
    void redraw(void* layer) override;

    bool isRedrawPending() const { return m_redrawPending; }

protected:
    // An owner that is a view of a tree (an overlay view, no window by type) keeps its
    // frame in its parent's coordinates: it is not told the layer's place.
    void updateOwnerFrame() override;

private:
    // Draws the layer over the parent's back buffer.
    void updateLayered();
    // The layer's place in the parent's client area.
    Rect placeInParent() const;
    // Puts the parent's clean pixels back under the layer; false when none are kept (or
    // the parent has painted since).
    bool restoreUnder();
    // Keeps the parent's pixels under the layer.
    void keepUnder();

    OPtr<UBitmap> m_under;
    Rect m_underPlace;
    uint32 m_underPaintCount = 0;

    bool m_redrawPending = false;
};

} // namespace Quillmark
