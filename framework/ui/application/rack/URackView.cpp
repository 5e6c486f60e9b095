/*
 * Keeps a list of the expand views added to a row or column and opens, closes, stores and restores
 * them through it. The list is filled in addSubview and not trimmed on removal, so indices follow
 * the order of adding and may include views no longer in the rack. Navigation starts from the
 * first open view and goes through openOnly, which closes the others.
 */
#include "ui/application/rack/URackView.h"

#include "base/core/string/ConstString.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/expand/UExpandView.h"

#include <cstring>

namespace Quillmark {

URackView::URackView(const URect& frame, uint32 style, UValue* value)
    : URowColumn(frame, style)
    , m_value(value)
{
    keepExpandViews();
    setFlags(kSavesState, true);
}

URackView::URackView(const URackView& other)
    : URowColumn(other)
    , m_value(other.m_value)
{
    // The copy's list is new and needs the shared ownership set again.
    keepExpandViews();
}

void URackView::keepExpandViews()
{
    // An expand view taken out of the rack stays in the list, so the list holds a
    // reference of its own: the view lives as long as the rack can still reach it.
    m_expandViews.setOwnership(CmContainer::kShared);
}

UExpandView* URackView::getExpandView(int32 index) const
{
    // Callers rely on null for a bad index: getOpenView passes -1 when nothing is open, and
    // openFirst passes 0 even to an empty rack.
    if (index < 0 || index >= m_expandViews.count())
        return nullptr;
    return static_cast<UExpandView*>(m_expandViews.at(index));
}

bool URackView::addSubview(UView* view)
{
    URowColumn::addSubview(view);
    // A view that was taken out and added again is still listed, so it keeps its old index and is
    // not entered twice.
    if (view && view->isTypeOf("UExpandView", true) && m_expandViews.indexOfIdentical(view) < 0)
        m_expandViews.append(view);
    return true;
}

int32 URackView::handleMessage(FMessage& message)
{
    const char8* name = message.getName();
    if (std::strcmp(name, UExpandView::kExpandAwareMessage) == 0)
        return 1;
    if (std::strcmp(name, kExpandStateChangedMessage) != 0)
        return 0;
    if (m_value)
        m_value->setValueNotify(0, true);
    return 1;
}

bool URackView::storeAttributes(FAttributes& attributes)
{
    for (int32 i = 0; i < m_expandViews.count(); i++) {
        UExpandView* view = getExpandView(i);
        // The id is the key, so two views with equal ids share one entry and the later one's state
        // is kept.
        attributes.setInt64(view->getId().narrowText(), view->isExpanded() ? 1 : 0);
    }
    return true;
}

bool URackView::restoreAttributes(FAttributes& attributes)
{
    for (int32 i = 0; i < m_expandViews.count(); i++) {
        UExpandView* view = getExpandView(i);
        uint32 state = 0;
        bool read = attributes.getUInt32(view->getId().narrowText(), state);
        view->setExpanded(read && state > 0);
    }
    return true;
}

int32 URackView::getOpenIndex() const
{
    for (int32 i = 0; i < m_expandViews.count(); i++) {
        if (getExpandView(i)->isExpanded())
            return i;
    }
    return -1;
}

UView* URackView::getOpenView() const
{
    return getExpandView(getOpenIndex());
}

void URackView::openOnly(UExpandView* view, bool open)
{
    if (!view)
        return;
    if (!open) {
        view->setExpanded(false);
        return;
    }
    view->setExpanded(true);
    // The loop skips view itself, so it is not closed again. A view that is not listed is opened
    // all the same.
    for (int32 i = 0; i < m_expandViews.count(); i++) {
        if (getExpandView(i) != view)
            getExpandView(i)->setExpanded(false);
    }
}

void URackView::setAll(bool open)
{
    for (int32 i = 0; i < m_expandViews.count(); i++)
        getExpandView(i)->setExpanded(open);
}

void URackView::openNext()
{
    const int32 count = m_expandViews.count();
    if (count == 0)
        return;
    const int32 next = getOpenIndex() + 1;
    // With three views and the last open, next is 3 and wraps to 0; with none open it is -1 + 1 =
    // 0.
    openOnly(getExpandView(next == count ? 0 : next), true);
}

void URackView::openPrevious()
{
    const int32 count = m_expandViews.count();
    if (count == 0)
        return;
    const int32 previous = getOpenIndex() - 1;
    // With three views and the first open, previous is -1 and becomes 2; with none open it is -2
    // and also becomes 2.
    openOnly(getExpandView(previous < 0 ? count - 1 : previous), true);
}

void URackView::openFirst()
{
    openOnly(getExpandView(0), true);
}

UExpandView* URackView::find(const char16* name) const
{
    for (int32 i = 0; i < m_expandViews.count(); i++) {
        UExpandView* view = getExpandView(i);
        if (view->getId().compare(name, ConstString::kCaseSensitive) == 0)
            return view;
    }
    return nullptr;
}

bool URackView::setByName(const char16* name, bool open, bool exclusive)
{
    UExpandView* view = find(name);
    if (!view)
        return false;
    // Exclusive matters for opening: with open false, openOnly closes this view and leaves the
    // others as they are.
    if (exclusive)
        openOnly(view, open);
    else
        view->setExpanded(open);
    return true;
}

bool URackView::isOpen(const char16* name) const
{
    UExpandView* view = find(name);
    return view && view->isExpanded();
}

void URackView::setFromBits(uint32 bits)
{
    // Shifting a 32-bit value by 32 or more is undefined, so views from index 32 on keep their
    // state. Bits 5 opens views 0 and 2 and closes the rest of the first 32.
    for (int32 i = 0; i < m_expandViews.count() && i < 32; i++)
        getExpandView(i)->setExpanded((bits & (1u << i)) != 0);
}

} // namespace Quillmark
