/*
 * Keeps the filter list shared by the navigators and turns a move kind into a call of the matching
 * virtual method. The focusable-view filter and the optional constructor filter stay in the list,
 * while the extra filter is there for one move only.
 */
#include "ui/views/input/UViewNavigator.h"

namespace Quillmark {

UViewNavigator::UViewNavigator(CmObjectFilter* filter)
{
    m_filter.add(&m_focusable);
    if (filter)
        m_filter.add(filter);
}

UViewNavigator::~UViewNavigator() = default;

UView* UViewNavigator::move(UView* view, int32 kind, CmObjectFilter* extra)
{
    if (!view)
        return nullptr;
    if (extra)
        m_filter.add(extra);
    UView* found = nullptr;
    switch (kind) {
    case kPrevious:
        found = previous(view);
        break;
    case kNext:
        found = next(view);
        break;
    case kLeft:
        found = left(view);
        break;
    case kRight:
        found = right(view);
        break;
    case kUp:
        found = up(view);
        break;
    case kDown:
        found = down(view);
        break;
    default:
        break;
    }
    // The list outlives the call, so a filter left in it would also restrict later moves.
    if (extra)
        m_filter.remove(extra);
    return found;
}

int32 UViewNavigator::navigationKind(int32 axis, bool flag, bool tab)
{
    if (tab)
        return flag ? kPrevious : kNext;
    if (axis == 0 || axis == 1)
        return flag ? kRight : kLeft;
    if (axis == 2)
        return flag ? kDown : kUp;
    return kNoMove;
}

} // namespace Quillmark
