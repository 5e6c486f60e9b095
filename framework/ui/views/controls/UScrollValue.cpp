/*
 * Holds a scroll position that an optional function snaps to resting places, and derives the line
 * step from that function when there is one.
 */
#include "ui/views/controls/UScrollValue.h"

namespace Quillmark {

QM_REGISTER_CLASS(UScrollValue, &UIntValue::metaClassRecord);

UScrollValue::UScrollValue()
    : UIntValue(0, 0)
{
}

UScrollValue* UScrollValue::cast(CmObject* value)
{
    return value && value->isTypeOf("UScrollValue", true) ? static_cast<UScrollValue*>(value)
                                                          : nullptr;
}

IPtr<UValue> UScrollValue::valueOrNew(UValue* value)
{
    IPtr<UValue> held = value;
    if (!held)
        held = adoptRef<UValue>(new UScrollValue);
    return held;
}

void UScrollValue::setVisibleRange(int32 range)
{
    // Setting the same range again tells nobody.
    if (range == m_visibleRange)
        return;
    m_visibleRange = range;
    changed(kChanged);
}

int32 UScrollValue::getLineStep()
{
    if (!m_snap)
        return m_lineStep;
    int32 value = getValue();
    // With resting places every 20, a value of 45 gives 60 - 40 = 20; the stored line step is
    // ignored.
    return m_snap(value, kSnapForward) - m_snap(value, kSnapBackward);
}

void UScrollValue::setValue(int32 value)
{
    // Snapping comes first, so with those places the base receives 40 for 45.
    UIntValue::setValue(m_snap ? m_snap(value, kSnapNearest) : value);
}

} // namespace Quillmark
