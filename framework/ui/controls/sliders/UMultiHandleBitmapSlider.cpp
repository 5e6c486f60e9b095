/*
 * Swaps the handle bitmap of a slider according to the state of its selector values. Adding a
 * selector or a change in one recomputes the index with selectorIndex and passes it to
 * selectHandle. Each entry in the selector list is paired with one dependency registration, which
 * the copy constructor repeats and the destructor undoes.
 */
#include "ui/controls/sliders/UMultiHandleBitmapSlider.h"

#include "base/runtime/valueobjects/UValue.h"

#include <bit>

namespace Quillmark {

UMultiHandleBitmapSlider::UMultiHandleBitmapSlider(
    const URect& frame, int32 style, UValue* value, UBitmap* handle, UBitmap* background, const UPoint& offset)
    : UBitmapSlider(frame, style, value, handle, background, offset)
{
    // Sharing is set before the first add, so that the list takes its reference to the first
    // handle too.
    m_handles.setOwnership(CmContainer::kShared);
    m_selectors.setOwnership(CmContainer::kShared);
    addHandle(handle);
    selectHandle(0);
}

UMultiHandleBitmapSlider::UMultiHandleBitmapSlider(const UMultiHandleBitmapSlider& other)
    : UBitmapSlider(other)
    , m_handles(other.m_handles)
    , m_selectors(other.m_selectors)
{
    for (CmObject* selector : m_selectors)
        static_cast<UValue*>(selector)->addDependent(this);
}

UMultiHandleBitmapSlider::~UMultiHandleBitmapSlider()
{
    // Runs before the lists are destroyed, while their references still keep the selectors alive.
    for (CmObject* selector : m_selectors)
        static_cast<UValue*>(selector)->removeDependent(this);
}

void UMultiHandleBitmapSlider::addHandle(UBitmap* handle)
{
    if (handle)
        m_handles.add(handle);
}

void UMultiHandleBitmapSlider::addSelector(UValue* selector)
{
    if (!selector)
        return;
    selector->addDependent(this);
    m_selectors.add(selector);
    // Picked after the append because the count changes the meaning: one selector at 3 means index
    // 3, but with a second at 0 the mask is 1.
    selectHandle(selectorIndex());
}

int32 UMultiHandleBitmapSlider::selectorIndex()
{
    if (m_selectors.count() == 1)
        return static_cast<UValue*>(m_selectors.at(0))->getValue();
    uint32 mask = 0;
    for (int32 i = 0; i < m_selectors.count(); ++i) {
        // Selectors at 1, 0 and 5 set bits 0 and 2, giving index 5. No selectors give 0.
        if (static_cast<UValue*>(m_selectors.at(i))->getValue() > 0)
            mask |= std::rotl(1u, i);
    }
    return static_cast<int32>(mask);
}

void UMultiHandleBitmapSlider::selectHandle(int32 index)
{
    CmObject* entry = m_handles.at(index);
    if (!entry || !entry->isTypeOf("UBitmap", true) || !getHandleBitmap())
        return;
    // Only the bitmap changes; the handle size set at construction stays.
    setHandleBitmap(static_cast<UBitmap*>(entry));
    invalidateAll();
}

void UMultiHandleBitmapSlider::notify(CmObject* sender, int32 message)
{
    // Messages from a listed selector end here and don't reach the base class.
    int32 index = m_selectors.indexOfIdentical(sender);
    if (index < 0) {
        UBitmapSlider::notify(sender, message);
        return;
    }
    if (message == UValue::kChanged) {
        selectHandle(selectorIndex());
    } else if (message == UValue::kDestroyed) {
        // A selector going away has no reference left to release.
        static_cast<UValue*>(sender)->removeDependent(this);
        m_selectors.setOwnership(CmContainer::kNotOwned);
        m_selectors.removeAt(index);
        m_selectors.setOwnership(CmContainer::kShared);
    }
}

} // namespace Quillmark
