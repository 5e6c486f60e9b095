#pragma once

#include "ui/graphics/interfaces/IGraphicsPath.h"
#include "base/core/object/FObject.h"

#include <cairo.h>

#include <limits>
#include <vector>

namespace Quillmark::Graphics {

// A path of the Cairo back end, kept in Cairo's own path form (moves, lines, curves and
// closes) so that a device appends it to its context as it stands. It is filled with the
// even-odd rule.
class CairoGraphicsPath : public FObject, public IGraphicsPath {
    QM_CLASS(CairoGraphicsPath, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // The rule a device fills the path's figures with.
    static constexpr cairo_fill_rule_t kFillRule = CAIRO_FILL_RULE_EVEN_ODD;

    CairoGraphicsPath() = default;
    CairoGraphicsPath(const CairoGraphicsPath&) = delete;
    CairoGraphicsPath& operator=(const CairoGraphicsPath&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    IPathSink* openSink() override;
    // The box of the path's points and curves, from their own coordinates (exact, where
    // Cairo's extents come on its 1/256 grid); 1 for an empty path.
    tresult getBounds(Rect& bounds) override;

    // The path of this back end behind an interface, or null for any other object.
    static CairoGraphicsPath* fromInterface(FUnknown* object);

    void moveTo(Point point);
    void lineTo(Point point);
    void curveTo(Point c1, Point c2, Point end);
    void closeFigure();

    // The path as Cairo reads it; valid until the path changes.
    cairo_path_t asCairoPath();
    const std::vector<cairo_path_data_t>& data() const { return m_data; }

private:
    // The box that getBounds grows over the path's points and curves.
    struct PathBox {
        double left = std::numeric_limits<double>::infinity();
        double top = std::numeric_limits<double>::infinity();
        double right = -std::numeric_limits<double>::infinity();
        double bottom = -std::numeric_limits<double>::infinity();

        void add(Point point);
        void addCurve(Point start, Point c1, Point c2, Point end);
    };

    ~CairoGraphicsPath() override = default;

    void addElement(cairo_path_data_type_t type, std::initializer_list<Point> points);

    std::vector<cairo_path_data_t> m_data;
};

} // namespace Quillmark::Graphics
