/*
 * Shows one subview at a time, chosen by the value object: a change of the value arrives in
 * notify, and applyValue shows and enables the chosen child while hiding and disabling the others.
 * It can also work in reverse, when a resize picks the best fitting child and writes its index
 * back into the value. For that, the frames recorded as children are added must stay in the same
 * order as the subviews. Size checks and messages other than the wheel go to the current child.
 * The value object has to exist before the first child is added, since addSubview applies it.
 */
#include "ui/views/switching/UAlternateView.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/animation/UFadeAnimation.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/switching/ContentSizing.h"

#include <algorithm>

namespace Quillmark {

namespace {

// Width plus height, not area: 200 by 100 counts as 300.
int32 alternativeExtent(const Rect& r)
{
    return (r.right - r.left) + (r.bottom - r.top);
}

} // namespace

UAlternateView::UAlternateView(const URect& frame, UValue* value, uint32 style)
    : UControl(frame, nullptr, value, style)
{
    if (style & kAlwaysActive)
        setEnabled(true);
    if (style & kResizeToChild)
        setFlags(kVisibleChildrenOnly, true);
}

// The flag comes along, so a copy of a view that was attached before does not apply its value
// again in attached.
UAlternateView::UAlternateView(const UAlternateView& other)
    : UControl(other)
    , m_valueApplied(other.m_valueApplied)
{
}

void UAlternateView::notify(CmObject* sender, int32 message)
{
    if (sender == getValueObject() && message == UValue::kChanged) {
        applyValue();
        return;
    }
    UControl::notify(sender, message);
}

int32 UAlternateView::handleMessage(FMessage& message)
{
    if (message.isMessage("Wheel"))
        return 0;
    if (UView* current = getCurrentView())
        return current->handleMessage(message);
    return UControl::handleMessage(message);
}

bool UAlternateView::addSubview(UView* view)
{
    if (!view)
        return false;
    // Recorded before the base class adds the view, while its frame is still the one it was given.
    if (getStyle() & kResizeSetsValue)
        recordChild(view);
    UControl::addSubview(view);
    applyValue();
    return true;
}

void UAlternateView::recordChild(UView* child)
{
    const Rect& frame = child->getFrame();
    m_childSizes.push_back(frame);
    // On a tie the earlier child stays the smallest.
    if (!m_smallestChild || alternativeExtent(frame) < alternativeExtent(m_childSizes[size_t(indexOfSubview(m_smallestChild))]))
        m_smallestChild = child;
}

bool UAlternateView::removeSubview(UView* view)
{
    // Looked up before the removal, as the index is needed to drop the matching record.
    int32 index = indexOfSubview(view);
    if (index < 0)
        return false;
    bool recorded = (getStyle() & kResizeSetsValue) && size_t(index) < m_childSizes.size();
    if (recorded)
        m_childSizes.erase(m_childSizes.begin() + index);
    if (view == m_smallestChild)
        m_smallestChild = nullptr;
    UControl::removeSubview(view);
    // Searched only now, when the record and the subview are both gone and equal indexes mean the
    // same child again.
    if (recorded && !m_smallestChild)
        m_smallestChild = smallestRecorded();
    return true;
}

UView* UAlternateView::smallestRecorded() const
{
    UView* smallest = nullptr;
    int32 smallestExtent = 0;
    for (size_t i = 0; i < m_childSizes.size(); ++i) {
        int32 extent = alternativeExtent(m_childSizes[i]);
        // The first entry always passes, because nothing is chosen yet; later ones must be
        // strictly smaller.
        if (smallest && extent >= smallestExtent)
            continue;
        smallest = getSubviewAt(int32(i));
        smallestExtent = extent;
    }
    return smallest;
}

void UAlternateView::onSize(const URect& oldClient)
{
    if (!(getStyle() & kResizeSetsValue) || !pickBestFit())
        UControl::onSize(oldClient);
}

// The alternative whose recorded frame fits the view and overlaps it most becomes the
// current one and takes the view's size; false when the base layout is to run instead.
bool UAlternateView::pickBestFit()
{
    UView* current = getCurrentView();
    if (!current)
        return false;
    Rect area(0, 0, getWidth(), getHeight());
    int32 currentIndex = indexOfSubview(current);
    // Nothing to pick when the current child was recorded at exactly this size. The cast also
    // turns an index of -1 into a huge number, which fails the bounds test.
    if (size_t(currentIndex) < m_childSizes.size() && m_childSizes[size_t(currentIndex)] == area)
        return false;
    // The smallest child is the fallback when no recorded frame fits.
    UView* candidate = m_smallestChild;
    int32 best = 0;
    for (size_t i = 0; i < m_childSizes.size(); ++i) {
        if (!area.rectInside(m_childSizes[i]))
            continue;
        UView* child = getSubviewAt(int32(i));
        Rect overlap;
        // The record decides whether a child fits, but the score uses its present frame, which may
        // have been resized since.
        Rect::getIntersection(area, child->getFrame(), overlap);
        int32 score = alternativeExtent(overlap);
        // Strictly greater, so the first of equal scores wins.
        if (score > best) {
            best = score;
            candidate = child;
        }
    }
    if (!candidate)
        return false;
    // Selects first and then resizes the chosen child. With a single child selectIndex changes
    // nothing, yet that child still takes the size.
    selectIndex(indexOfSubview(candidate), true);
    candidate->setSize(URect(area), true);
    return true;
}

bool UAlternateView::resizeSubview(UView* view, const URect& frame, bool redraw)
{
    view->setSize(frame, redraw);
    if (view->isVisible() && (getStyle() & kResizeToChild))
        sizeToContent(*this, getStyle() & kResizeParents);
    return true;
}

bool UAlternateView::checkSize(URect& proposed)
{
    if (UView* current = getCurrentView())
        return current->checkSize(proposed);
    return UControl::checkSize(proposed);
}

bool UAlternateView::attached(UView* parent)
{
    bool result = UControl::attached(parent);
    // Done on the first attachment only; later changes come through notify.
    if (!m_valueApplied) {
        applyValue();
        m_valueApplied = true;
    }
    return result;
}

bool UAlternateView::selectIndex(int32 position, bool notify)
{
    int32 count = getSubviewCount();
    // One child needs no selection, and the test also keeps the division below from dividing by
    // zero.
    if (count < 2)
        return false;
    UValue* value = getValueObject();
    // Position 1 of 3 children becomes 0.5, which selectedPosition turns back into int(3 * 0.5) =
    // 1.
    float normalized = float(position) / float(count - 1);
    if ((getStyle() & kLimitLast) && position > value->getMax())
        normalized = 1.0f;
    value->setNormalized(normalized, notify);
    return true;
}

UView* UAlternateView::getCurrentView()
{
    int32 selected = selectedPosition();
    if ((getStyle() & kLimitLast) && selected >= getSubviewCount())
        return getLastSubview();
    return getSubviewAt(selected);
}

// The subview index the value selects: from the normalized position, or from the
// integer counted from the value's minimum.
int32 UAlternateView::selectedPosition()
{
    UValue* value = getValueObject();
    // A value of 12 with a minimum of 10 selects index 2.
    if (!(getStyle() & kUseNormalized))
        return value->getValue() - value->getMin();
    int32 count = getSubviewCount();
    // The limit is needed at 1.0, where 3 children would give index 3 instead of 2. With no
    // children the result is -1.
    return std::min(int32(float(count) * value->getNormalized()), count - 1);
}

void UAlternateView::applyValue()
{
    uint32 style = getStyle();
    if (!(style & kAlwaysActive))
        setEnabled(getValueObject()->isEnabled());
    int32 selected = selectedPosition();
    // The picture before the switch fades into the new one.
    if (style & kAnimated)
        fadeViewWhenAnimating(this, kSwitchMs);
    IViewDesktop* desktop = viewDesktop();
    // Taken before any child is hidden, to find out whether the switch takes the focused view
    // away.
    UView* focus = desktop ? desktop->getFocusView() : nullptr;
    bool focusHidden = false;
    UView* shown = nullptr;
    int32 position = 0;
    forEachSubview([&](UView* child) {
        if (position++ == selected) {
            child->show();
            child->setEnabled(true);
            shown = child;
            return;
        }
        // Counts the focus as lost if it is on the hidden child or anywhere below it.
        focusHidden = focusHidden || (focus && (focus == child || focus->isDescendantOf(child)));
        child->hide();
        child->setEnabled(false);
    });
    // No index matched, so every child is hidden by now; under kLimitLast an index past the end
    // brings back the last one.
    if (!shown && (shown = getCurrentView())) {
        shown->show();
        shown->setEnabled(true);
    }
    if (style & kResizeToChild)
        sizeToContent(*this, getStyle() & kResizeParents);
    if ((style & kRequestParentResize) && isWindowOpen()) {
        if (!shown)
            return;
        if (UView* parent = getParent())
            parent->resizeSubview(shown, URect(shown->getFrame()), true);
    }
    // The focus moves only if it was inside a child hidden here, so a switch does not take it from
    // a view elsewhere.
    if (!shown || !focusHidden || !desktop)
        return;
    if (UView* next = findFirstFocusable(0))
        desktop->setFocus(next);
}

} // namespace Quillmark
