#include "ui/views/window/UWindowResizeAnimation.h"

#include "ui/views/animation/AnimationEngine.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

// The resize is the animation's one value.
constexpr int32 kProgressTag = 0;

int32 partWay(int32 from, int32 to, double progress)
{
    return static_cast<int32>(from + (to - from) * progress);
}

} // namespace

UWindowResizeAnimation::UWindowResizeAnimation(UWindow* window, const URect& start, const URect& target)
    : m_window(window)
    , m_start(start)
    , m_target(target)
{
    if (m_window)
        m_window->addCloseListener(this);
}

UWindowResizeAnimation::~UWindowResizeAnimation()
{
    // Only when the attribute could not hold it: the window ends on the target.
    if (!m_window)
        return;
    m_window->setSize(m_target, true);
    m_window->removeCloseListener(this);
}

tresult UWindowResizeAnimation::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IAnimationTarget>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

bool UWindowResizeAnimation::setAnimatedValue(int32, double progress)
{
    if (!m_window)
        return false;
    if (progress >= 1.0) {
        // The end: the window takes the target and the animation lets go of it, so that the
        // window's attribute and the animation do not hold each other.
        IPtr<UWindow> window(m_window);
        detach();
        window->setSize(m_target, true);
        return false;
    }
    m_window->setSize(URect(partWay(m_start.left, m_target.left, progress), partWay(m_start.top, m_target.top, progress),
                          partWay(m_start.right, m_target.right, progress),
                          partWay(m_start.bottom, m_target.bottom, progress)),
        true);
    return true;
}

void UWindowResizeAnimation::windowClosed(IWindow*)
{
    IPtr<UWindowResizeAnimation> self(this); // detaching may drop the last reference
    if (!m_window)
        return;
    stopAnimation(m_window.get());
    detach();
}

void UWindowResizeAnimation::detach()
{
    IPtr<UWindow> window = std::move(m_window);
    if (!window)
        return;
    window->removeCloseListener(this);
    window->attributes().remove(kAttribute);
}

bool UWindow::resizeAnimated(const URect& target, int32 duration)
{
    URect start(getFrame());
    if (const auto* entry = attributes().find(UWindowResizeAnimation::kAttribute)) {
        OPtr<FObject> held = adoptRef(queryInterfaceOf<FObject>(entry->getInterface()));
        if (held && held->isTypeOf("UWindowResizeAnimation", false))
            static_cast<UWindowResizeAnimation*>(held.get())->detach();
    }
    stopAnimation(this);
    OPtr<UWindowResizeAnimation> animation = adoptRef(new UWindowResizeAnimation(this, start, target));
    animateValueEased(animation.get(), kProgressTag, 0.0, 1.0, duration, this);
    attributes().setInterface(UWindowResizeAnimation::kAttribute, static_cast<IAnimationTarget*>(animation.get()),
        kAttributeShare, kAttributeNotStreamed | kAttributeNotCopied);
    return true;
}

} // namespace Quillmark
