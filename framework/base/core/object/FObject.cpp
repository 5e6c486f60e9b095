#include "base/core/object/FObject.h"

#include "base/core/object/Atomic.h"
#include "base/core/runtime/IUpdateHandler.h"

#include <cstring>

namespace Quillmark {

namespace {

FUID newId()
{
    FUID id;
    id.generate();
    return id;
}

} // namespace

const FUID FObject::iid = newId();

tresult FObject::queryInterface(const FUID& iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    // The ids differ, so any order answers the same: FObject's first, which the update
    // handler asks of every object whose change it tells.
    if (answerInterface<FObject>(iid, this, obj) || answerInterface<FUnknown>(iid, this, obj)
        || answerInterface<IDependent>(iid, this, obj))
        return kResultOk;
    *obj = nullptr;
    return kNoInterface;
}

uint32 FObject::addRef()
{
    return static_cast<uint32>(atomicAdd(m_refCount, 1));
}

uint32 FObject::release()
{
    int32 before = atomicDecrement(m_refCount);
    if (before != 1)
        return static_cast<uint32>(before - 1);
    // This release owns the deletion. With the count parked far below zero, a reference
    // that the destructor takes and drops again cannot bring it to zero a second time.
    atomicAdd(m_refCount, -1000);
    delete this;
    return 0;
}

void FObject::update(FUnknown*, int32) { }

bool FObject::isTypeOf(const char8* name, bool) const
{
    return isClassName(name, "FObject");
}

bool FObject::isClassName(const char8* name, const char8* className)
{
    return name && std::strcmp(name, className) == 0;
}

void FObject::changed(int32 message)
{
    if (IUpdateHandler* handler = getUpdateHandler()) {
        handler->triggerUpdates(this, message);
        return;
    }
    updateDone(message);
}

void FObject::deferUpdate(int32 message)
{
    if (IUpdateHandler* handler = getUpdateHandler()) {
        handler->deferUpdates(this, message);
        return;
    }
    updateDone(message);
}

void FObject::updateDone(int32) { }

void FObject::addDependent(IDependent* dependent)
{
    if (IUpdateHandler* handler = getUpdateHandler())
        handler->addDependent(this, dependent);
}

void FObject::removeDependent(IDependent* dependent)
{
    if (IUpdateHandler* handler = getUpdateHandler())
        handler->removeDependent(this, dependent);
}

} // namespace Quillmark
