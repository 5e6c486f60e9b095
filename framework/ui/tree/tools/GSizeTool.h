#pragma once

#include "ui/graphics/types/URect.h"
#include "ui/tree/tools/GTool.h"

namespace Quillmark {

// Drags an edge of the object under the press (selecting it alone first) with a size
// manipulator. Its cursor is "size-vertical" over an object when the edge set, narrowed by
// the press point where it holds both edges of one direction, names a single edge, and
// "arrow" otherwise (a corner, or no object).
class GSizeTool : public GTool {
    QM_CLASS(GSizeTool, GTool)
public:
    // edges: GSizeManipulator's edge set, passed on unchanged.
    GSizeTool(GViewer* viewer, int32 edges);
    GSizeTool(const GSizeTool& other) = default;
    GSizeTool& operator=(const GSizeTool&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GSizeTool(*this); }

    GManipulator* createManipulator(GViewer* viewer, const UPoint& point) override;
    UCursor* getCursor(const UPoint& point) override;
    const char16* getTitle() override;
    UBitmap* getIcon() override;
    const char8* getName() override { return "Size Tool"; }

    int32 getEdges() const { return m_edges; }
    // The single edge the cursor shows at point over rect, 0 for none, two bits for a corner.
    int32 effectiveEdge(const UPoint& point, const URect& rect) const;

private:
    int32 m_edges;
};

} // namespace Quillmark
