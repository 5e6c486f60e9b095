#include "base/core/runtime/UpdateHandler.h"

#include "base/core/thread/FLockGuard.h"
#include "base/core/object/MetaClass.h"
#include "base/core/object/OPtr.h"
#include "base/core/object/Singletons.h"
#include "base/core/runtime/UpdateTables.h"

namespace Quillmark {

namespace {

// Constant-initialised, like the registry's pointer.
UpdateHandler* theHandler = nullptr;

// Snapshots up to this size live on the notifying thread's stack, larger ones on the heap.
constexpr int32 kStackSnapshot = 32;

// The identity of object: the pointer its queryInterface answers for FUnknown.
FUnknown* identityOf(FUnknown* object)
{
    if (!object)
        return nullptr;
    void* identity = nullptr;
    if (object->queryInterface(FUnknown::iid, &identity) != kResultOk || !identity)
        return nullptr;
    auto* unknown = static_cast<FUnknown*>(identity);
    unknown->release();
    return unknown;
}

// Calls updateDone on identity when it is a framework object of this module.
void callUpdateDone(FUnknown* identity, int32 message)
{
    void* object = nullptr;
    if (identity->queryInterface(FObject::iid, &object) != kResultOk || !object)
        return;
    OPtr<FObject> frameworkObject = static_cast<FObject*>(object);
    frameworkObject->updateDone(message);
}

// Creating the handler's class id gives the module's handler, one reference added.
FUnknown* createHandlerFace()
{
    UpdateHandler* handler = UpdateHandler::instance(true);
    if (!handler)
        return nullptr;
    IUpdateHandler* face = handler;
    face->addRef();
    return face;
}

MetaClass handlerRecord(nullptr, &createHandlerFace, &IUpdateHandler::iid);

} // namespace

UpdateHandler* UpdateHandler::instance(bool create)
{
    if (theHandler || !create || Singletons::isTerminated())
        return theHandler;
    theHandler = new UpdateHandler;
    Singletons::registerInstance(theHandler);
    return theHandler;
}

UpdateHandler::UpdateHandler()
    : m_tables(std::make_unique<UpdateTables>())
{
    installUpdateHandler(this);
}

UpdateHandler::~UpdateHandler()
{
    removeUpdateHandler(this);
}

tresult UpdateHandler::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IUpdateHandler>(iid, this, obj)
        || answerInterface<IUpdateManager>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult UpdateHandler::addDependent(FUnknown* object, IDependent* dependent)
{
    FUnknown* identity = identityOf(object);
    if (!identity || !dependent)
        return kResultFalse;
    FLockGuard guard(&m_lock);
    return m_tables->addDependency(identity, dependent) ? kResultOk : kResultFailed;
}

tresult UpdateHandler::removeDependent(FUnknown* object, IDependent* dependent)
{
    if (!object && !dependent)
        return kResultFalse;
    FUnknown* identity = identityOf(object);
    if (object && !identity)
        return kResultFalse;
    FLockGuard guard(&m_lock);
    m_tables->clearPassSlots(identity, dependent);
    if (!identity) {
        m_tables->removeDependentEverywhere(dependent);
        return kResultOk;
    }
    if (!m_tables->removeDependents(identity, dependent))
        m_tables->cancelChanges(identity);
    return kResultOk;
}

tresult UpdateHandler::triggerUpdates(FUnknown* object, int32 message)
{
    FUnknown* identity = identityOf(object);
    if (!identity)
        return kResultFalse;
    bool told = notifyDependents(identity, message);
    if (message != IDependent::kNoUpdateDone)
        callUpdateDone(identity, message);
    return told ? kResultOk : kResultFalse;
}

bool UpdateHandler::notifyDependents(FUnknown* identity, int32 message)
{
    std::atomic<IDependent*> stackSlots[kStackSnapshot];
    std::unique_ptr<std::atomic<IDependent*>[]> heapSlots;
    UpdateTables::UpdateData pass { identity, stackSlots, 0 };
    bool recorded = false;
    {
        FLockGuard guard(&m_lock);
        pass.count = m_tables->countDependents(identity);
        if (pass.count == 0)
            return false;
        if (pass.count > kStackSnapshot) {
            heapSlots = std::make_unique<std::atomic<IDependent*>[]>(pass.count);
            pass.snapshot = heapSlots.get();
        }
        m_tables->copyDependents(identity, pass.snapshot);
        recorded = m_tables->addPass(&pass);
    }
    for (int32 i = 0; i < pass.count; ++i) {
        if (IDependent* dependent = pass.snapshot[i].load(std::memory_order_acquire))
            dependent->update(identity, message);
    }
    if (recorded) {
        FLockGuard guard(&m_lock);
        m_tables->removePass(&pass);
    }
    return true;
}

tresult UpdateHandler::deferUpdates(FUnknown* object, int32 message)
{
    FUnknown* identity = identityOf(object);
    if (!identity)
        return kResultFalse;
    FLockGuard guard(&m_lock);
    if (!m_tables->hasDependents(identity)) {
        if (message != IDependent::kNoUpdateDone)
            callUpdateDone(identity, message);
        return kResultOk;
    }
    m_tables->deferChange({ identity, message });
    return kResultOk;
}

tresult UpdateHandler::cancelUpdates(FUnknown* object)
{
    FUnknown* identity = identityOf(object);
    if (!identity)
        return kResultFalse;
    FLockGuard guard(&m_lock);
    m_tables->cancelChanges(identity);
    return kResultOk;
}

tresult UpdateHandler::triggerDeferedUpdates(FUnknown* object)
{
    if (!object) {
        deliverDeferedChanges(nullptr);
        return kResultOk;
    }
    if (FUnknown* identity = identityOf(object))
        deliverDeferedChanges(identity);
    return kResultOk;
}

void UpdateHandler::deliverDeferedChanges(FUnknown* identity)
{
    TArray<UpdateTables::DeferedChange> kept(0, 10);
    for (;;) {
        UpdateTables::DeferedChange change;
        bool running = false;
        {
            FLockGuard guard(&m_lock);
            if (!m_tables->takeChange(identity, change))
                break;
            running = m_tables->isPassRunning(change.object);
        }
        if (running)
            kept.add(change);
        else
            triggerUpdates(change.object, change.message);
    }
    if (kept.isEmpty())
        return;
    FLockGuard guard(&m_lock);
    for (int32 i = 0; i < kept.count(); ++i)
        m_tables->requeueChange(kept.at(i));
}

} // namespace Quillmark
