#include "ui/views/animation/UFadeAnimation.h"

#include "ui/graphics/UBitmap.h"
#include "ui/views/animation/AnimationEngine.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

// The one value of a fade.
constexpr int32 kBlendTag = 0;

} // namespace

UFadeAnimation::UFadeAnimation(UView* window, const URect& rect, UBitmap* oldPicture, UBitmap* newPicture)
    : m_window(window)
{
    if (!window || (!oldPicture && !newPicture))
        return;
    m_overlay = adoptRef(new UFadeOverlayView(rect, oldPicture, newPicture));
    // The window takes a reference of its own.
    window->addSubview(IPtr<UFadeOverlayView>(m_overlay).take());
}

UFadeAnimation::~UFadeAnimation()
{
    if (!m_overlay)
        return;
    if (UView* parent = m_overlay->getParent(); parent && parent->removeSubview(m_overlay.get()))
        m_overlay->release();
}

tresult UFadeAnimation::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IAnimationTarget>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

bool UFadeAnimation::setAnimatedValue(int32, double value)
{
    if (!m_overlay || !m_overlay->getParent() || !m_overlay->isShown())
        return false;
    m_overlay->setValue(value);
    return true;
}

void crossFade(UView* window, const URect& rect, UBitmap* oldPicture, UBitmap* newPicture, int32 duration,
    const void* key)
{
    stopAnimation(key);
    OPtr<UFadeAnimation> fade = adoptRef(new UFadeAnimation(window, rect, oldPicture, newPicture));
    animateValue(fade.get(), kBlendTag, 0.0, 1.0, duration, key);
}

void fadeView(UView* view, int32 duration)
{
    stopAnimation(view);
    URect visible;
    view->getVisibleRect(visible);
    URect client;
    view->getClientSize(client);
    UView* window = view->getWindow();
    if (!window || width(visible) != width(client) || height(visible) != height(client))
        return;
    OPtr<UBitmap> picture = view->createSnapshot(false);
    UPoint origin;
    view->addWindowOffset(origin);
    client.moveTo(origin);
    crossFade(window, client, picture.get(), nullptr, duration, view);
}

void fadeViewWhenAnimating(UView* view, int32 duration)
{
    IViewEventController* controller = viewEventController();
    if (controller && controller->isAnimationEnabled() && view->isAttached() && view->isWindowOpen())
        fadeView(view, duration);
}

} // namespace Quillmark
