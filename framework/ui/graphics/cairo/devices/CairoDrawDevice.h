#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "ui/graphics/interfaces/IDrawDevice.h"
#include "ui/graphics/interfaces/IGraphicsDeviceStatus.h"
#include "ui/graphics/interfaces/IWindowSurface.h"

#include <span>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace Quillmark::Graphics {

class CairoBitmap;
struct LineEnds;

// The draw device of the Cairo back end, drawing into the pixels of a Cairo bitmap.
//
// Aliased lines and rectangle outlines are drawn as the other platform's devices draw
// them, pixel for pixel: whole coordinates are pixel centres, a horizontal or vertical
// line covers whole pixels up to the one before its rounded end, and outlines are spans
// of whole pixels, so that aliased drawing (the scheme drawers, 1-bit displays) is
// exact. Slanted and dashed aliased lines are stroked without antialiasing. Ellipses and
// paths are always antialiased. The clip is a rectangle of whole device pixels.
//
// Pen and brush colours are fields of the device; saveState keeps pen width and style,
// brush colour, antialiasing, transform and clip, and restoreState brings them back and
// keeps the pen colour.
//
// A device made for a window draws into the window's back buffer and answers its status:
// the target is lost once the window has replaced the buffer it was made on.
class CairoDrawDevice : public FObject, public IDrawDevice, public IGraphicsDeviceStatus {
    QM_CLASS(CairoDrawDevice, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // A device on the bitmap's pixels with one reference for the caller, or null when the
    // bitmap has none. The device keeps the bitmap.
    [[nodiscard]] static CairoDrawDevice* create(CairoBitmap* bitmap);
    // A device on the window's back buffer with one reference for the caller, or null
    // when the window has no buffer of this back end. The device keeps the window.
    [[nodiscard]] static CairoDrawDevice* createForWindow(IWindowSurface* window);
    CairoDrawDevice(const CairoDrawDevice&) = delete;
    CairoDrawDevice& operator=(const CairoDrawDevice&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    tresult drawLine(Point from, Point to) override;
    // With a fill part, a brush of alpha 0 draws nothing, the outline included, and
    // answers 1.
    tresult drawRect(Rect rect, int32 mode) override;
    tresult drawEllipse(Rect bounds, int32 mode) override;
    tresult drawPath(IGraphicsPath* path, int32 mode, const Transform* transform) override;
    tresult drawString(const char16* text, Rect rect, IFontFace* face, Color color, int32 flags) override;
    tresult drawBitmap(IBitmap* bitmap, Rect source, Point destination, double opacity) override;
    tresult drawBitmapStretched(IBitmap* bitmap, Rect destination, double opacity) override;
    tresult clearRect(Rect rect) override;
    tresult setAntialias(bool on) override;
    tresult setPenColor(Color color) override;
    tresult setPenWidth(double width) override;
    tresult setPenStyle(const PenStyle& style) override;
    tresult setBrushColor(Color color) override;
    // The new transform applies first, then the current one.
    tresult setTransform(const Transform& transform) override;
    // A rectangle with a negative extent clips everything away.
    tresult setClipRect(Rect rect) override;
    tresult saveState() override;
    tresult restoreState() override;
    [[nodiscard]] IFastLines* createFastLines() override;
    tresult drawFastLines(IFastLines* lines) override;
    [[nodiscard]] IFastRects* createFastRects() override;
    tresult drawFastRects(IFastRects* rects, int32 mode) override;

    // IGraphicsDeviceStatus, answered by window devices only.
    int32 getStatus() override;
    void beginDraw() override;

    // The part of a bitmap of the size that drawBitmapStretched draws into the
    // destination: the whole bitmap, less one edge pixel on each side of an axis of more
    // than two pixels that is enlarged.
    static Rect stretchSource(Point bitmapSize, Rect destination);

private:
    struct State {
        double penWidth;
        PenStyle penStyle;
        Color brushColor;
        bool antialias;
        Rect clip;
        bool clipped;
        Transform transform;
    };

    CairoDrawDevice(CairoBitmap* bitmap, cairo_surface_t* surface, cairo_t* context);
    // Makes an opaque target opaque again, as its alpha bytes may have been cleared.
    ~CairoDrawDevice() override;

    int32 penPixels() const;
    bool isDashed() const { return m_penStyle.dashCount != 0; }
    void applyTransform() const;
    void setSource(Color color) const;
    void applyStroke(bool antialias) const;
    void applyClip() const;
    // The current path filled with the brush, then stroked with the pen, antialiased.
    void strokeAndFill(int32 mode);
    // Segments as this device draws them: one stroked path when antialiased, else the
    // solid horizontal and vertical ones as pixel spans and the others stroked aliased.
    void drawSegments(std::span<const LineEnds> segments, bool antialias, bool connected);
    // A new path in the current transform, to be drawn in the colour.
    void startPath(Color color) const;
    // The pixels that a solid horizontal or vertical segment covers; empty when none.
    Rect spanOf(const LineEnds& ends) const;
    // Fills the spans of the solid horizontal and vertical segments with the pen.
    void fillSpans(std::span<const LineEnds> segments);
    // Whether spans are put into the target by hand, as Cairo's aliased fill would paint
    // them: an opaque pen and a transform that at most moves by whole pixels, so that each
    // pixel a span covers takes the pen's colour.
    bool putsSpansByHand() const;
    void putSpans(std::span<const LineEnds> segments);
    void addOutlineSpans(Rect rect) const;
    // Adds the rectangle to the path as this device fills or outlines it.
    void addFill(Rect rect) const;
    void addOutline(Rect rect) const;
    // Draws the outlines added.
    void finishOutline();
    tresult drawImage(IBitmap* bitmap, Rect source, Rect destination, double opacity);
    // Lays the image's pixels over the target's by hand, as Cairo's OVER operator does,
    // where a draw needs no more: not scaled, at whole pixels, unclipped, a transform that at
    // most moves by whole pixels, full opacity, another bitmap than the target. False, with
    // nothing drawn, for any other draw.
    bool blendOver(const CairoBitmap& image, Rect source, Rect destination, double opacity);

    IPtr<CairoBitmap> m_target;
    IPtr<IWindowSurface> m_window;
    cairo_surface_t* m_surface;
    cairo_t* m_context;
    Color m_penColor = 0xFF000000;
    double m_penWidth = 1;
    PenStyle m_penStyle;
    Color m_brushColor = 0xFF000000;
    bool m_antialias = false;
    Rect m_clip;
    bool m_clipped = false;
    Transform m_transform;
    std::vector<State> m_saved;
};

} // namespace Quillmark::Graphics
