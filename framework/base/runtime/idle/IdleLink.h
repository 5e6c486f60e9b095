#pragma once

#include "base/core/object/FObject.h"
#include "base/runtime/idle/IIdleHandler.h"
#include "platform/system/Assert.h"

namespace Quillmark {

// An idle handler that passes each idle pass on to Owner::onIdle(), so that the owner can go
// while the idle service still holds the handler. The owner registers the link with the idle
// service and calls forget() before it goes, so that a later pass reaches nothing. Owner is
// not held. Main thread only.
template<typename Owner>
class IdleLink : public FObject, public IIdleHandler {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit IdleLink(Owner* owner)
        : m_owner(owner)
    {
        QM_ASSERT(owner, "an idle link needs its owner");
    }

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IIdleHandler>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    void onIdle() override
    {
        if (m_owner)
            m_owner->onIdle();
    }
    void forget() { m_owner = nullptr; }

private:
    Owner* m_owner;
};

} // namespace Quillmark
