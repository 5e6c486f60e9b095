#include "base/core/runtime/UpdateHandler.h"

#include "base/core/object/MetaClass.h"
#include "base/core/object/OPtr.h"
#include "base/core/object/Singletons.h"
#include "base/core/runtime/UpdateTables.h"

#include <atomic>
#include <utility>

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
    OPtr<FObject> frameworkObject = adoptRef(static_cast<FObject*>(object));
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

// A notification pass: its record and the slots of its dependents, on the notifying
// thread's stack up to kStackSnapshot of them, on the heap beyond.
struct UpdateHandler::Pass {
    std::atomic<IDependent*> stackSlots[kStackSnapshot];
    std::unique_ptr<std::atomic<IDependent*>[]> heapSlots;
    UpdateTables::UpdateData data;
    bool recorded = false;
};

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
    std::lock_guard guard(m_lock);
    return m_tables->addDependency(identity, dependent) ? kResultOk : kResultFailed;
}

tresult UpdateHandler::removeDependent(FUnknown* object, IDependent* dependent)
{
    if (!object && !dependent)
        return kResultFalse;
    FUnknown* identity = identityOf(object);
    if (object && !identity)
        return kResultFalse;
    std::lock_guard guard(m_lock);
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
    Pass pass;
    {
        std::lock_guard guard(m_lock);
        if (!beginPass(identity, pass))
            return false;
    }
    runPass(pass, message);
    if (pass.recorded) {
        std::lock_guard guard(m_lock);
        m_tables->removePass(&pass.data);
    }
    return true;
}

bool UpdateHandler::beginPass(FUnknown* identity, Pass& pass)
{
    pass.data.object = identity;
    pass.data.snapshot = pass.stackSlots;
    pass.data.finished.store(false, std::memory_order_relaxed);
    pass.data.count = m_tables->copyDependents(identity, pass.stackSlots, kStackSnapshot);
    if (pass.data.count == 0)
        return false;
    if (pass.data.count > kStackSnapshot) {
        pass.heapSlots = std::make_unique<std::atomic<IDependent*>[]>(pass.data.count);
        pass.data.snapshot = pass.heapSlots.get();
        m_tables->copyDependents(identity, pass.data.snapshot, pass.data.count);
    }
    pass.recorded = m_tables->addPass(&pass.data);
    return true;
}

void UpdateHandler::runPass(Pass& pass, int32 message)
{
    for (int32 i = 0; i < pass.data.count; ++i) {
        if (IDependent* dependent = pass.data.snapshot[i].load(std::memory_order_acquire))
            dependent->update(pass.data.object, message);
    }
}

tresult UpdateHandler::deferUpdates(FUnknown* object, int32 message)
{
    FUnknown* identity = identityOf(object);
    if (!identity)
        return kResultFalse;
    bool watched;
    {
        std::lock_guard guard(m_lock);
        watched = m_tables->hasDependents(identity);
        if (watched)
            m_tables->deferChange({ identity, message });
    }
    if (!watched && message != IDependent::kNoUpdateDone)
        callUpdateDone(identity, message);
    return kResultOk;
}

tresult UpdateHandler::cancelUpdates(FUnknown* object)
{
    FUnknown* identity = identityOf(object);
    if (!identity)
        return kResultFalse;
    std::lock_guard guard(m_lock);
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

// Each change is taken and its pass begun under one lock. A finished pass no longer counts
// as running; its record goes under the lock that takes the next change.
void UpdateHandler::deliverDeferedChanges(FUnknown* identity)
{
    TArray<UpdateTables::DeferedChange> kept(0, 10);
    Pass pass;
    for (;;) {
        UpdateTables::DeferedChange change;
        bool told = false;
        {
            std::lock_guard guard(m_lock);
            if (std::exchange(pass.recorded, false))
                m_tables->removePass(&pass.data);
            if (!m_tables->takeChange(identity, change))
                break;
            if (m_tables->isPassRunning(change.object)) {
                kept.add(change);
                continue;
            }
            told = beginPass(change.object, pass);
        }
        if (told) {
            runPass(pass, change.message);
            pass.data.finished.store(true, std::memory_order_release);
        }
        if (change.message != IDependent::kNoUpdateDone)
            callUpdateDone(change.object, change.message);
    }
    if (kept.isEmpty())
        return;
    std::lock_guard guard(m_lock);
    for (int32 i = 0; i < kept.count(); ++i)
        m_tables->requeueChange(kept.at(i));
}

} // namespace Quillmark
