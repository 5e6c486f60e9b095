/*
 * Turns elapsed time into a value: translate folds the time into a position within one pass, and
 * the subclass's interpolate maps that position to a value. It keeps no state between calls, so
 * times may arrive in any order.
 */
#include "ui/views/animation/UInterpolatingTranslatorBase.h"

namespace Quillmark {

UInterpolatingTranslatorBase::UInterpolatingTranslatorBase(double start, double end, int32 duration, int32 repeatMode)
    : m_start(start)
    , m_end(end)
    , m_duration(duration)
    , m_repeatMode(repeatMode)
{
}

tresult UInterpolatingTranslatorBase::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IValueTranslator>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

int32 UInterpolatingTranslatorBase::translate(uint32 elapsed, double& value)
{
    if (m_duration <= 0)
        return kNoValue;
    uint32 duration = static_cast<uint32>(m_duration);
    // At exactly duration this is still skipped: t is 1 and the answer kGoingOn, so kLastValue
    // needs a later call.
    if (elapsed > duration) {
        if (m_repeatMode == kOnce) {
            value = m_end;
            return kLastValue;
        }
        uint32 passes = elapsed / duration;
        elapsed %= duration;
        if (m_repeatMode == kForthAndBackOnce && passes > 1) {
            value = m_start;
            return kLastValue;
        }
        // Odd passes run backward: with duration 1000, elapsed 1300 leaves 300, mirrored to 700.
        if ((m_repeatMode == kForthAndBackOnce || m_repeatMode == kForthAndBack) && passes % 2 == 1)
            elapsed = duration - elapsed;
    }
    value = interpolate(static_cast<double>(elapsed) / duration);
    return kGoingOn;
}

} // namespace Quillmark
