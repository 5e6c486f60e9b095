/*
 * Lets a script read the title, width and height of the view given to setView and change its
 * title. Each call goes straight to m_view, so no copy can become outdated.
 */
#include "ui/skins/scripting/USView.h"

#include "ui/views/view/UView.h"

namespace Quillmark {

namespace {

const FScriptMemberInfo viewProperties[] = {
    { USView::kTitle, "title", 0, "" },
    { USView::kWidth, "width", 0, "" },
    { USView::kHeight, "height", 0, "" },
};

// There are no methods, so the table holds one placeholder entry, and invoke is left to the base
// class.
const FScriptMemberInfo viewMethods[] = {
    { FScriptMemberInfo::kPlaceholderId, "", 0, "" },
};

} // namespace

const FScriptClassInfo USView::classInfo = { "View", USView::create, 3, viewProperties, 1, viewMethods };

int32 USView::setProperty(int32 id, const VariantValue& value)
{
    if (!m_view)
        return kNotHandled;
    // Only the title can be written; other ids, width and height included, change nothing and
    // still answer kDone.
    if (id == kTitle) {
        String title(value);
        title.toWideString();
        m_view->setName(title.wideText());
    }
    return kDone;
}

int32 USView::getProperty(int32 id, VariantValue& out)
{
    if (!m_view)
        return kNotHandled;
    switch (id) {
    case kTitle: answerText(out, m_view->getName().wideText()); break;
    case kWidth: answerInteger(out, m_view->getWidth()); break;
    case kHeight: answerInteger(out, m_view->getHeight()); break;
    default: break;
    }
    return kDone;
}

IScriptObject* USView::create(const FScriptArgs&)
{
    return new USView;
}

} // namespace Quillmark
