#include "ui/application/native/UWrapPlaceholderView.h"

#include "ui/application/native/UWrapViewIntoChildWindow.h"

namespace Quillmark {

UWrapPlaceholderView::UWrapPlaceholderView(const URect& frame, UWrapViewIntoChildWindow* owner)
    : UView(frame, nullptr)
    , m_owner(owner)
{
}

void UWrapPlaceholderView::showOwner(bool visible)
{
    if (!m_owner)
        return;
    if (visible)
        m_owner->show();
    else
        m_owner->hide();
}

bool UWrapPlaceholderView::show()
{
    showOwner(true);
    return UView::show();
}

bool UWrapPlaceholderView::hide()
{
    showOwner(false);
    return UView::hide();
}

bool UWrapPlaceholderView::attached(UView* parent)
{
    showOwner(true);
    return UView::attached(parent);
}

bool UWrapPlaceholderView::removed(UView* parent)
{
    showOwner(false);
    return UView::removed(parent);
}

bool UWrapPlaceholderView::setSize(const URect& frame, bool redraw)
{
    // The base call goes first, because followPlaceholder reads this view's new geometry back.
    bool result = UView::setSize(frame, redraw);
    if (m_owner)
        m_owner->followPlaceholder();
    return result;
}

void UWrapPlaceholderView::onMove()
{
    if (m_owner)
        m_owner->followPlaceholder();
    UView::onMove();
}

} // namespace Quillmark
