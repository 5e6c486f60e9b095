#include "ui/skins/scripting/UAnimationExecutor.h"

#include "ui/graphics/bitmaps/IBitmapPainter.h"
#include "ui/graphics/bitmaps/UAnimatedBitmap.h"
#include "ui/views/animation/AnimationEngine.h"
#include "ui/views/animation/UAnimation.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

UAnimationExecutor::UAnimationExecutor(UAnimation* animation, UAnimatedBitmap* bitmap)
    : m_animation(animation)
    , m_bitmap(bitmap)
{
    if (m_animation)
        m_animation->addDependent(this);
}

UAnimationExecutor::UAnimationExecutor(const UAnimationExecutor& other)
    : UAnimationExecutor(other.m_animation, other.m_bitmap)
{
}

UAnimationExecutor::~UAnimationExecutor()
{
    if (m_animation)
        m_animation->removeDependent(this);
}

void UAnimationExecutor::execute()
{
    if (!m_animation)
        return;
    m_animation->resumeIfPending();
    if (auto* painter = dynamic_cast<IBitmapPainter*>(m_animation.get()); painter && m_bitmap)
        m_bitmap->setPainter(painter);
}

void UAnimationExecutor::stop(bool takenOver)
{
    if (!m_animation)
        return;
    if (takenOver)
        suspendAnimation(m_animation);
    else
        m_animation->setPending();
}

void UAnimationExecutor::notify(CmObject* changed, int32)
{
    if (!m_animation || changed != m_animation)
        return;
    if (m_bitmap && m_bitmap->getPainter() == dynamic_cast<IBitmapPainter*>(m_animation.get()))
        m_bitmap->setPainter(nullptr);
    CmObject* target = m_animation->getTarget();
    if (target && target->isTypeOf("UView", true))
        static_cast<UView*>(target)->invalidate();
    detach();
}

} // namespace Quillmark
