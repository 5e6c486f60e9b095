/*
 * Shows a provider's slots as subviews and grows or shrinks the column as slots are filled or
 * emptied. The constructor fills it from the bottom up; later messages reach updateSlot, which
 * adds or removes views at the end and refits the frame. Subview positions are used as slot
 * indices, so the order of the views must match the provider's.
 */
#include "ui/application/rack/USlotColumn.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/application/rack/ISlotProvider.h"
#include "ui/views/layout/ULayout.h"

#include <cstring>

namespace Quillmark {

USlotColumn::USlotColumn(const URect& frame, int32 key, ISlotProvider& provider)
    : URowColumn(frame, ULayout::kVertical)
    , m_key(key)
    , m_provider(&provider)
{
    fill();
}

void USlotColumn::showSlot(int32 index, bool atTop)
{
    UView* view = m_provider->slotView(index, m_key);
    if (!view)
        return;
    // The provider only lends the view; this reference is the one the subview list owns.
    view->addRef();
    if (atTop)
        insertSubview(0, view);
    else
        addSubview(view);
}

void USlotColumn::fill()
{
    const int32 count = m_provider->countSlots(m_key);
    const int32 last = count - 1;
    bool found = false;
    // With five slots, of which 0 and 2 are used, 4 and 3 are skipped, 2 is shown, 3 is appended
    // as the free one, then 1 and 0 go on top: 0, 1, 2, 3.
    for (int32 i = last; i >= 0; i--) {
        const bool empty = m_provider->isSlotEmpty(i, m_key);
        if (empty && !found && i > 0)
            continue;
        showSlot(i, true);
        if (found || empty)
            continue;
        if (i < last)
            showSlot(i + 1, false);
        found = true;
    }
}

int32 USlotColumn::handleMessage(FMessage& message)
{
    if (std::strcmp(message.getName(), kUpdateSlotMessage) != 0)
        return 0;
    updateSlot(static_cast<int32>(message.getInt(kIndexAttribute)));
    return 1;
}

bool USlotColumn::updateSlot(int32 index)
{
    const int32 count = m_provider->countSlots(m_key);
    if (index < 0 || index >= count)
        return false;
    const int32 shown = getSubviewCount();
    if (m_provider->isSlotEmpty(index, m_key)) {
        // Drops the last view while it and the one before it are both empty. With 0 to 3 shown and
        // only 0 used, 3 and 2 go and 1 stays as the free slot; slot 0 is never removed.
        for (int32 c = shown - 1; c > 0; c--) {
            if (!m_provider->isSlotEmpty(c, m_key) || !m_provider->isSlotEmpty(c - 1, m_key))
                break;
            UView* view = getSubviewAt(c);
            removeSubview(view);
            view->release();
        }
    } else if (index >= shown - 1) {
        // Catches up when the filled slot lies beyond the shown ones: with four shown, index 5
        // adds 4 and 5, then 6 as the free one.
        for (int32 i = shown; i <= index; i++)
            showSlot(i, false);
        if (index < count - 1)
            showSlot(index + 1, false);
    }
    fitToContent();
    return true;
}

void USlotColumn::fitToContent()
{
    Rect content;
    forEachSubview([&content](UView* view) { content.join(view->getFrame()); });
    const URect& frame = getFrame();
    const int32 width = content.right + getLayout().marginX;
    const int32 height = content.bottom + getLayout().marginY;
    if (getWidth() == width && getHeight() == height)
        return;
    // The difference between frame and client size is kept: a frame of 104 around a client width
    // of 100 fitted to 80 becomes 84.
    URect fitted(frame.left, frame.top, frame.left + width + (frame.right - frame.left - getWidth()),
        frame.top + height + (frame.bottom - frame.top - getHeight()));
    if (getParent())
        getParent()->resizeSubview(this, fitted, true);
    else
        setSize(fitted, false);
}

} // namespace Quillmark
