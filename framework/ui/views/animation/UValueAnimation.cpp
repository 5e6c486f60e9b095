/*
 * Drives one value of a target from a translator. Each step translates the elapsed time, passes a
 * changed value on and reports whether to continue; finishing early skips straight to the end
 * value where there is one.
 */
#include "ui/views/animation/UValueAnimation.h"

#include "ui/views/animation/UInterpolatingTranslatorBase.h"

namespace Quillmark {

UValueAnimation::UValueAnimation(IAnimationTarget* target, int32 tag, OPtr<IValueTranslator> translator)
    : m_target(target)
    , m_tag(tag)
    , m_translator(std::move(translator))
{
}

tresult UValueAnimation::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IAnimationTask>(iid, this, obj) || answerInterface<IAnimationFinish>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

bool UValueAnimation::animationStep(uint32 elapsed)
{
    if (!m_target || !m_translator)
        return false;
    double value = 0;
    int32 code = m_translator->translate(elapsed, value);
    // Any other code, such as kNoValue, ends the animation without touching the target.
    if (code != IValueTranslator::kGoingOn && code != IValueTranslator::kLastValue)
        return false;
    // At elapsed 0 the value goes out even if it equals the remembered one.
    if (elapsed == 0 || value != m_lastValue) {
        m_lastValue = value;
        if (!m_target->setAnimatedValue(m_tag, value))
            return false;
    }
    // The last value has been delivered by now, so ending here loses nothing.
    return code == IValueTranslator::kGoingOn;
}

bool UValueAnimation::finishAnimation()
{
    // Other translators and repeating modes are answered false and the target stays as it is.
    auto* interpolating = dynamic_cast<UInterpolatingTranslatorBase*>(m_translator.get());
    if (!m_target || !interpolating || interpolating->getRepeatMode() != UInterpolatingTranslatorBase::kOnce)
        return false;
    return m_target->setAnimatedValue(m_tag, interpolating->getEnd());
}

} // namespace Quillmark
