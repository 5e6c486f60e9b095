/*
 * Maps the progress of single steps onto one overall value. A change of the step value arrives in
 * notify and leads to update, which writes the overall position; a change of the step index value
 * only adjusts count and current step. Moving to another step therefore shows in the overall value
 * at the next step value change or call of update.
 */
#include "ui/controls/progress/UMultiStepProgressLink.h"

#include "base/runtime/valueobjects/UValue.h"

namespace Quillmark {

UMultiStepProgressLink::UMultiStepProgressLink(UValue* stepValue, UValue* overallValue)
{
    setValues(stepValue, overallValue);
}

UMultiStepProgressLink::~UMultiStepProgressLink()
{
    // Both followed values must drop this dependent before the link is gone. The overall value was
    // never followed, so its IPtr just releases it.
    replace(m_stepValue, nullptr, true);
    replace(m_stepIndexValue, nullptr, true);
}

void UMultiStepProgressLink::replace(IPtr<UValue>& held, UValue* value, bool follow)
{
    if (held && follow)
        held->removeDependent(this);
    held = value;
    if (held && follow)
        held->addDependent(this);
}

void UMultiStepProgressLink::setValues(UValue* stepValue, UValue* overallValue)
{
    replace(m_stepValue, stepValue, true);
    // Not followed, because the link only writes this value.
    replace(m_overallValue, overallValue, false);
}

void UMultiStepProgressLink::setStepIndexValue(UValue* value)
{
    replace(m_stepIndexValue, value, true);
    if (m_stepIndexValue)
        takeStepIndex();
}

void UMultiStepProgressLink::setStepCount(int32 n)
{
    m_stepCount = n > 0 ? n : 1;
    // Three steps give a maximum of 30000. The product fits int32 up to 214748 steps.
    if (m_overallValue)
        m_overallValue->setMax(m_stepCount * kStepRange);
    m_currentStep = 0;
}

int32 UMultiStepProgressLink::nextStep()
{
    if (m_currentStep < m_stepCount - 1)
        ++m_currentStep;
    return m_currentStep;
}

void UMultiStepProgressLink::setStep(int32 k)
{
    m_currentStep = k >= m_stepCount ? m_stepCount - 1 : k;
}

void UMultiStepProgressLink::update()
{
    if (!m_stepValue || !m_overallValue)
        return;
    // Halfway through step 1 of 4 this is (0.5 + 1) / 4 = 0.375. The count is at least 1, so the
    // division is defined.
    float position = (m_stepValue->getNormalized() + float(m_currentStep)) / float(m_stepCount);
    m_overallValue->setNormalized(position);
}

void UMultiStepProgressLink::notify(CmObject* changed, int32 message)
{
    if (message != UValue::kChanged || !changed)
        return;
    if (changed == m_stepValue.get())
        update();
    else if (changed == m_stepIndexValue.get())
        takeStepIndex();
}

// The step count is the index value's range; its value counts from its minimum.
void UMultiStepProgressLink::takeStepIndex()
{
    int32 count = m_stepIndexValue->getMax() - m_stepIndexValue->getMin();
    // An index range of 1..5 means 4 steps. Setting the count goes back to step 0, so the step is
    // read afterwards.
    if (count != m_stepCount)
        setStepCount(count);
    int32 step = m_stepIndexValue->getValue() - m_stepIndexValue->getMin();
    // At the range's maximum the step equals the count and is held at the last one: value 5 in
    // 1..5 gives step 4, kept as 3.
    if (step != m_currentStep)
        m_currentStep = step > m_stepCount - 1 ? m_stepCount - 1 : step;
}

} // namespace Quillmark
