#include "ui/tree/tools/GSizeTool.h"

#include "base/objects/text/TranslatableText.h"
#include "ui/tree/manipulators/GSizeManipulator.h"
#include "ui/tree/selection/GSelection.h"
#include "ui/tree/viewer/GViewer.h"
#include "ui/views/cursor/UCursor.h"

namespace Quillmark {

namespace {

constexpr int32 kLeft = GSizeManipulator::kLeft;
constexpr int32 kTop = GSizeManipulator::kTop;
constexpr int32 kRight = GSizeManipulator::kRight;
constexpr int32 kBottom = GSizeManipulator::kBottom;
constexpr int32 kSizeToolFlags = 0x1;

TranslatableText g_sizeTitle { u"Size Objects" };

// The edge of a pair that the point is nearer to, the one edge set, or 0.
int32 narrow(int32 edges, int32 low, int32 high, int32 at, int32 from, int32 to)
{
    if ((edges & low) && (edges & high))
        return at < from + (to - from) / 2 ? low : high;
    return edges & (low | high);
}

}

GSizeTool::GSizeTool(GViewer* viewer, int32 edges)
    : GTool(viewer)
    , m_edges(edges)
{
    m_flags = kSizeToolFlags;
}

const char16* GSizeTool::getTitle()
{
    return g_sizeTitle.get();
}

UBitmap* GSizeTool::getIcon()
{
    return skinBitmap("bmTrimIcon");
}

int32 GSizeTool::effectiveEdge(const UPoint& point, const URect& rect) const
{
    for (int32 single : { kLeft, kTop, kRight, kBottom }) {
        if (m_edges == single)
            return single;
    }
    return narrow(m_edges, kLeft, kRight, point.x, rect.left, rect.right)
        | narrow(m_edges, kTop, kBottom, point.y, rect.top, rect.bottom);
}

UCursor* GSizeTool::getCursor(const UPoint& point)
{
    const char8* name = "arrow";
    CmObject* object = m_viewer ? m_viewer->getObjectAt(point) : nullptr;
    URect rect;
    if (object && m_viewer->getObjectRect(object, rect)) {
        int32 edge = effectiveEdge(point, rect);
        if (edge == kLeft || edge == kTop || edge == kRight || edge == kBottom)
            name = "size-vertical";
    }
    return UCursor::getNamedCursor(name);
}

GManipulator* GSizeTool::createManipulator(GViewer* viewer, const UPoint& point)
{
    GSelection* selection = viewer ? viewer->getSelection() : nullptr;
    if (!selection)
        return nullptr;
    CmObject* object = viewer->getObjectAt(point);
    if (!object)
        return nullptr;
    if (!selection->contains(object)) {
        selection->setNotify(false);
        viewer->selectionWillChange(selection);
        selection->removeAll();
        selection->add(object);
        selection->setNotify(true);
        viewer->selectionDidChange(selection);
    }
    URect objectRect;
    if (!viewer->getObjectRect(object, objectRect))
        objectRect = URect();
    URect client;
    viewer->getClientSize(client);
    return new GSizeManipulator(viewer, point, m_edges, objectRect, client, object);
}

} // namespace Quillmark
