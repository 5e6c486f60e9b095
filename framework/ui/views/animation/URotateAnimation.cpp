/*
 * Animates one full turn of a bitmap. start and advance only move the angle; draw cuts the picture
 * out once and makes a rotated copy of it on each call.
 */
#include "ui/views/animation/URotateAnimation.h"

#include "base/core/object/OPtr.h"
#include "ui/graphics/bitmaps/UAnimatedBitmap.h"
#include "ui/graphics/devices/UDrawDevice.h"

namespace Quillmark {

namespace {

constexpr float kFullTurn = 360.0f;

} // namespace

URotateAnimation::URotateAnimation(CmObject* target, UAnimatedBitmap* source)
    : UPaintingAnimation(target, source, 10)
{
}

bool URotateAnimation::start()
{
    m_angle = 0;
    return true;
}

bool URotateAnimation::advance()
{
    // Steps from 0 reach 360 after 360 calls, all answering true; the next one ends the animation.
    if (m_angle >= kFullTurn)
        return false;
    m_angle += 1.0f;
    invalidateTarget(true);
    return true;
}

bool URotateAnimation::draw(UDrawDevice& device, const Rect& source, const Rect& destination)
{
    UBitmap* picture = getSource() ? getSource()->getDelegate() : nullptr;
    // Later calls reuse this cut-out, whatever source they pass.
    if (!m_cached && picture)
        m_cached = adoptRef(picture->copyRegion(source));
    if (!m_cached)
        return false;
    // Rotating the untouched cut-out, not the previous result, keeps rounding losses from adding
    // up.
    m_rotated = adoptRef(m_cached->rotatedCopy(m_angle, false));
    if (!m_rotated)
        return false;
    device.drawBitmap(m_rotated.get(), Rect(0, 0, m_cached->getWidth(), m_cached->getHeight()), destination, 0);
    return true;
}

} // namespace Quillmark
