#include "ui/views/animation/UBlendAnimation.h"

#include "ui/graphics/bitmaps/UAnimatedBitmap.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/views/animation/AnimationEngine.h"

namespace Quillmark {

namespace {

constexpr int32 kOpaque = 255;
constexpr int32 kStep = 8;

} // namespace

UBlendAnimation::UBlendAnimation(CmObject* target, UAnimatedBitmap* source)
    : UPaintingAnimation(target, source, 20)
{
}

UBitmap* UBlendAnimation::picture() const
{
    return getSource() ? getSource()->getDelegate() : nullptr;
}

bool UBlendAnimation::start()
{
    UBitmap* bitmap = picture();
    m_restAlpha = bitmap ? static_cast<int32>(bitmap->getOpacity() * kOpaque) : kOpaque;
    m_alpha = m_restAlpha;
    m_phase = m_restAlpha < kOpaque ? kFadingIn : kFadingOut;
    return true;
}

void UBlendAnimation::reachEnd(int32 holdingPhase, int32 nextPhase)
{
    if (m_holdTime == 0) {
        m_phase = nextPhase;
        return;
    }
    m_phase = holdingPhase;
    m_holdUntil = AnimationEngine::instance().now() + m_holdTime;
}

bool UBlendAnimation::advance()
{
    if ((getFlags() & kStopWhenSuspended) && isPending())
        return false;
    bool checkPass = false;
    bool atRest = false;
    switch (m_phase) {
    case kFadingOut:
        m_alpha -= kStep;
        if (m_alpha <= 0) {
            m_alpha = 0;
            reachEnd(kHoldingTransparent, kFadingIn);
            checkPass = getPlayMode() != kPlayBackAndForth;
        }
        break;
    case kHoldingTransparent:
    case kHoldingOpaque:
        if (AnimationEngine::instance().now() - m_holdUntil >= 0)
            m_phase = m_phase == kHoldingTransparent ? kFadingIn : kFadingOut;
        checkPass = true;
        break;
    default:
        m_alpha += kStep;
        if (m_alpha >= kOpaque) {
            m_alpha = kOpaque;
            reachEnd(kHoldingOpaque, kFadingOut);
        }
        if (isPending() && m_alpha - m_restAlpha <= kStep && m_restAlpha - m_alpha <= kStep) {
            m_alpha = m_restAlpha;
            atRest = true;
        }
        break;
    }
    if (checkPass && (getMode() == 0 || isPending()))
        return false;
    invalidateTarget(false);
    return !atRest;
}

bool UBlendAnimation::draw(UDrawDevice& device, const Rect& source, const Rect& destination)
{
    UBitmap* bitmap = picture();
    if (!bitmap)
        return false;
    device.drawBitmapAlpha(bitmap, source, destination, static_cast<uint8>(m_alpha));
    return true;
}

} // namespace Quillmark
