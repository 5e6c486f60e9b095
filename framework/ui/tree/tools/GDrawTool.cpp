/*
 * Starts a freehand drag and supplies the tool's title, tooltip, icon and pencil cursor.
 */
#include "ui/tree/tools/GDrawTool.h"

#include "base/objects/text/TranslatableText.h"
#include "ui/tree/manipulators/GCrossHairCursorManipHook.h"
#include "ui/tree/manipulators/GDirectManipulator.h"
#include "ui/tree/viewer/GViewer.h"
#include "ui/views/cursor/UCursor.h"

namespace Quillmark {

namespace {

TranslatableText g_drawTitle { u"Draw" };

}

GDrawTool::GDrawTool(GViewer* viewer)
    : GTool(viewer)
{
    m_kinds = 1;
    m_crossHair = true;
}

const char16* GDrawTool::getTitle()
{
    return g_drawTitle.get();
}

const char16* GDrawTool::getTooltip()
{
    // An empty tooltip falls back to the title, so setting null or an empty text restores the
    // default.
    return m_tooltip.isEmpty() ? getTitle() : m_tooltip.wideText();
}

void GDrawTool::setTooltip(const char16* text)
{
    m_tooltip = String(text ? text : u"");
}

UBitmap* GDrawTool::getIcon()
{
    return skinBitmap("bmDrawIcon");
}

UCursor* GDrawTool::getCursor(const UPoint&)
{
    return UCursor::getNamedCursor("pencil");
}

GManipulator* GDrawTool::createManipulator(GViewer* viewer, const UPoint& point)
{
    auto* manipulator = new GDirectManipulator(viewer, point, 0, nullptr);
    // The viewer may be null, in which case the manipulator is made without the hook. Otherwise
    // viewer and tool must both want the cross-hair.
    if (viewer && viewer->showsCrossHair() && wantsCrossHair())
        manipulator->addHook(new GCrossHairCursorManipHook(true, true));
    return manipulator;
}

} // namespace Quillmark
