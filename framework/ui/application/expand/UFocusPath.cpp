#include "ui/application/expand/UFocusPath.h"

#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/view/UView.h"

#include <algorithm>

namespace Quillmark {

UFocusPath::UFocusPath(UView* root)
    : m_root(root)
{
    IViewDesktop* desktop = viewDesktop();
    UView* focus = desktop ? desktop->getFocusView() : nullptr;
    if (!root || !focus || (focus != root && !focus->isDescendantOf(root)))
        return;
    for (UView* view = focus; view != root; view = view->getParent())
        m_indices.push_back(view->getParent()->indexOfSubview(view));
    std::reverse(m_indices.begin(), m_indices.end());
    m_recorded = true;
}

UFocusPath::~UFocusPath()
{
    // A root that left its window takes no focus: the desktop would keep a view that
    // may go with the tree.
    if (!m_recorded || !m_root->isAttached())
        return;
    if (IViewDesktop* desktop = viewDesktop())
        desktop->setFocus(findTarget());
}

UView* UFocusPath::findTarget() const
{
    UView* view = m_root;
    for (int32 index : m_indices) {
        UView* next = view->getSubviewAt(index);
        if (!next)
            next = view->getFirstSubview();
        if (!next)
            break;
        view = next;
    }
    return view;
}

} // namespace Quillmark
