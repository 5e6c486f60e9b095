/*
 * Guards the slide record with one lock, so a reader's copy never mixes two events.
 */
#include "extension/device/controls/KIV_CapSlider.h"

using namespace Quillmark;

bool KIV_CapSlider::updateMotion(const KIV_DecodeCapSlider* event)
{
    std::lock_guard guard(m_motionLock);
    return m_motion.update(event);
}

CapSliderMotion KIV_CapSlider::motion() const
{
    std::lock_guard guard(m_motionLock);
    return m_motion;
}
