/*
 * Offers a wheel event in a fixed order: to an inline edit alone if there is one, otherwise to the
 * hook, then to the view that took the last event, and finally to the enabled views at the point.
 * The view that takes it from there becomes or stays the target, and m_lastTick and m_lastPos are
 * refreshed so that the next event can be measured against them. The target changes through
 * setTarget, which moves m_link along as its dependent.
 */
#include "ui/views/input/UDesktopWheel.h"

#include "base/objects/containers/CmArray.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

uint32 systemTicks()
{
    IViewEventController* controller = viewEventController();
    return controller ? controller->getTickCount() : 0;
}

// NaN counts as a distance.
bool moves(double distance)
{
    return !(distance == 0.0);
}

OPtr<FMessage> wheelMessage(int64 axis, double distance, int32 flags)
{
    OPtr<FMessage> message = adoptRef(new FMessage("Wheel"));
    message->setFloat("Distance", distance);
    message->setInt("Axis", axis);
    if (flags & UDesktopWheel::kInverted)
        message->setInt("Inverted", 1);
    return message;
}

} // namespace

class UDesktopWheel::Link : public CmObject {
public:
    explicit Link(UDesktopWheel& owner)
        : m_owner(owner)
    {
    }
    void notify(CmObject* sender, int32 message) override
    {
        // The sender is compared as well, so a message about a view that is no longer the target
        // changes nothing.
        if (message == 2 && sender == m_owner.m_target)
            m_owner.setTarget(nullptr);
    }

private:
    UDesktopWheel& m_owner;
};

UDesktopWheel::UDesktopWheel(IViewDesktop& desktop)
    : m_desktop(desktop)
    , m_link(adoptRef(new Link(*this)))
{
}

UDesktopWheel::~UDesktopWheel()
{
    // Ends the target's tie to m_link, which refers back to this object.
    setTarget(nullptr);
}

void UDesktopWheel::setTarget(UView* view)
{
    if (view == m_target)
        return;
    if (m_target)
        m_target->removeDependent(m_link);
    m_target = view;
    if (m_target)
        m_target->addDependent(m_link);
}

void UDesktopWheel::forgetView(UView* view)
{
    if (view && view == m_target)
        setTarget(nullptr);
}

bool UDesktopWheel::offer(UView& view, double dx, double dy, int32 flags)
{
    bool taken = false;
    if (moves(dx))
        taken = view.handleMessage(*wheelMessage(UControl::kHorizontalAxis, dx, flags)) == 1;
    // The call stands before "|| taken" so that the vertical message goes out even when the
    // horizontal one was taken.
    if (moves(dy))
        taken = view.handleMessage(*wheelMessage(UControl::kVerticalAxis, dy, flags)) == 1 || taken;
    return taken;
}

bool UDesktopWheel::onMouseWheel(double dx, double dy, const UPoint& where, UView* view, int32 flags)
{
    if (UView* editing = m_desktop.getEditingView()) {
        setTarget(nullptr);
        UWindow* window = editing->getWindow();
        if (window && !window->isEnabled())
            return false;
        return offer(*editing, dx, dy, flags);
    }
    UWindow* window = view ? view->getWindow() : nullptr;
    if (!window || !window->isEnabled())
        return false;
    UWindow* capture = m_desktop.getCaptureWindow();
    if (capture && capture != window)
        return false;
    // The hook gets whole notches: the casts cut toward zero, so 0.5 arrives as 0.
    if (m_handlerOffer && m_handlerOffer(window, where, static_cast<int32>(dx), static_cast<int32>(dy)))
        return true;

    uint32 now = systemTicks();
    // Unsigned subtraction holds across a wrap of the tick count: a last tick of 0xFFFFFF00 and a
    // now of 0x100 are 512 apart.
    if (m_target && now - m_lastTick <= kContinuationTime && m_lastPos.distance(where) <= kContinuationRadius
        && offer(*m_target, dx, dy, flags)) {
        m_lastTick = now;
        m_lastPos = where;
        return true;
    }
    setTarget(nullptr);
    CmArray views(0, 10);
    view->collectViewsAt(where, views, true, nullptr);
    // Walks from the end because the innermost views stand last in the list.
    for (int32 i = views.count() - 1; i >= 0; --i) {
        auto* candidate = static_cast<UView*>(views.at(i));
        if (!candidate->isEnabled() || !offer(*candidate, dx, dy, flags))
            continue;
        setTarget(candidate);
        m_lastTick = now;
        m_lastPos = where;
        return true;
    }
    return false;
}

} // namespace Quillmark
