#include "ui/views/animation/UAnimation.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/views/animation/AnimationEngine.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

// The message to dependents that the animation ended.
constexpr int32 kAnimationChanged = 1;

} // namespace

UAnimation::UAnimation(CmObject* target, int32 interval)
    : m_interval(interval)
    , m_target(target)
{
}

UAnimation::UAnimation(const UAnimation& other)
    : CmObject(other)
    , IAnimationTask()
    , m_flags(other.m_flags)
    , m_interval(other.m_interval)
    , m_target(other.m_target)
{
}

UAnimation::~UAnimation()
{
    setPending();
    stopAnimation(this);
}

tresult UAnimation::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IAnimationTask>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

bool UAnimation::draw(UDrawDevice&, const Rect&, const Rect&)
{
    return false;
}

bool UAnimation::animationStep(uint32)
{
    if (advance())
        return true;
    tellDone();
    changed(kAnimationChanged);
    return false;
}

void UAnimation::tellDone()
{
    if (!m_target)
        return;
    FMessage message("AnimationDone");
    message.setObject("Animation", this, false);
    m_target->handleMessage(message);
}

bool UAnimation::resumeIfPending()
{
    if (!isPending() || !start())
        return false;
    if (!startAnimation(this, this, m_interval))
        return false;
    m_flags &= uint16(~kPending);
    return true;
}

void UAnimation::invalidateTarget(bool updateNow)
{
    if (!m_target || !m_target->isTypeOf("UView", true))
        return;
    auto* view = static_cast<UView*>(m_target);
    view->invalidate();
    if (!updateNow)
        return;
    if (UWindow* window = view->getWindow())
        window->redrawNow();
}

} // namespace Quillmark
