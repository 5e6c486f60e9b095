/*
 * Answers a press with a new line manipulator and supplies the tool's title, icon and cross
 * cursor.
 */
#include "ui/tree/tools/GLineTool.h"

#include "base/objects/text/TranslatableText.h"
#include "ui/tree/manipulators/GLineManipulator.h"
#include "ui/views/cursor/UCursor.h"

namespace Quillmark {

namespace {

TranslatableText g_lineTitle { u"Line" };

}

GLineTool::GLineTool(GViewer* viewer)
    : GTool(viewer)
{
}

const char16* GLineTool::getTitle()
{
    return g_lineTitle.get();
}

UBitmap* GLineTool::getIcon()
{
    return skinBitmap("bmLineIcon");
}

UCursor* GLineTool::getCursor(const UPoint&)
{
    return UCursor::getNamedCursor("cross");
}

// Uses the viewer passed with the press, not the one given to the constructor, and hands over the
// manipulator unconditionally.
GManipulator* GLineTool::createManipulator(GViewer* viewer, const UPoint& point)
{
    return new GLineManipulator(viewer, point);
}

} // namespace Quillmark
