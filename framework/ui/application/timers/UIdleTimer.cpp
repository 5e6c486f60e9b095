#include "ui/application/timers/UIdleTimer.h"

#include "base/core/runtime/Assert.h"
#include "base/core/thread/FLockGuard.h"
#include "base/objects/containers/CmContainer.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/controller/UController.h"
#include "ui/application/timers/TimerTicks.h"

namespace Quillmark {

namespace {

uint32 idleTicks()
{
    UController* controller = UController::instance();
    return controller ? TimerTicks::cut(controller->ticks()) : TimerTicks::now();
}

} // namespace

UIdleTimer::UIdleTimer(CmObject* target, int32 milliseconds, OPtr<FMessage> message, CmContainer* owner)
    : m_message(std::move(message))
    , m_deadline((idleTicks() + uint32(milliseconds)) & TimerTicks::kMask)
    , m_target(target)
    , m_owner(owner)
{
    UController* controller = UController::instance();
    QM_ASSERT(controller);
    if (controller)
        controller->addIdleHandler(this);
    if (m_owner)
        m_owner->add(this);
}

UIdleTimer::~UIdleTimer() = default;

int32 UIdleTimer::handleMessage(FMessage& message)
{
    if (!message.isMessage("Idle"))
        return CmObject::handleMessage(message);
    bool waiting;
    {
        FLockGuard guard(&m_lock);
        waiting = !m_fired && TimerTicks::isLater(m_deadline, idleTicks());
    }
    if (!waiting)
        finish();
    return 1;
}

void UIdleTimer::fireNow()
{
    finish();
}

uint32 UIdleTimer::release()
{
    if (!m_done) {
        // The count after a reference more tells whether the caller's was the last one.
        uint32 count = CmObject::addRef();
        CmObject::release();
        if (count == 2) {
            FLockGuard guard(&m_lock);
            m_fired = true;
            return 1;
        }
    }
    return CmObject::release();
}

void UIdleTimer::finish()
{
    bool deliver = false;
    {
        FLockGuard guard(&m_lock);
        if (m_done)
            return;
        m_done = true;
        if (UController* controller = UController::instance())
            controller->removeIdleHandler(this);
        deliver = !m_fired;
        m_fired = true;
        if (m_owner) {
            // An owner that releases what it removes must not free the timer here: a
            // reference more carries it to the plain release below.
            bool owned = m_owner->getOwnership() != CmContainer::kNotOwned;
            if (owned)
                CmObject::addRef();
            if (!m_owner->remove(this) && owned)
                CmObject::release();
            m_owner = nullptr;
        }
    }
    if (deliver && m_target && m_message)
        m_target->handleMessage(*m_message);
    m_message = nullptr;
    CmObject::release();
}

} // namespace Quillmark
