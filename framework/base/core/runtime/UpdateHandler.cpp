#include "base/core/runtime/UpdateHandler.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/core/object/MetaClass.h"
#include "base/core/object/OPtr.h"
#include "base/core/object/Singletons.h"
#include "base/core/runtime/UpdateInboxes.h"
#include "base/core/runtime/UpdateTables.h"

#include <atomic>

namespace Quillmark {

namespace {

// Constant-initialised, like the registry's pointer.
UpdateHandler* theHandler = nullptr;

// The framework object of this module that object is, with a reference added; null for
// anything else.
OPtr<FObject> frameworkObjectOf(FUnknown* object)
{
    void* frameworkObject = nullptr;
    if (!object || object->queryInterface(FObject::iid, &frameworkObject) != kResultOk)
        return OPtr<FObject>();
    return adoptRef(static_cast<FObject*>(frameworkObject));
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
    , m_inboxes(std::make_unique<UpdateInboxes>())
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
    UpdateInboxes::AllLocked readers(*m_inboxes);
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
    // An object that nobody watches (every value as it goes, say) has only its queued
    // changes to cancel: the readers' locks are taken only where a record goes.
    if (identity && !dependent && !m_tables->hasDependents(identity)) {
        collectInboxes();
        m_tables->cancelChanges(identity);
        return kResultOk;
    }
    bool left;
    {
        UpdateInboxes::AllLocked readers(*m_inboxes);
        if (!identity) {
            m_tables->removeDependentEverywhere(dependent);
            return kResultOk;
        }
        left = m_tables->removeDependents(identity, dependent);
    }
    if (!left) {
        collectInboxes();
        m_tables->cancelChanges(identity);
    }
    return kResultOk;
}

// A framework object answers FUnknown with itself, so the one query that finds the object
// for its updateDone also gives its identity; the reference it adds holds the object until
// its updateDone is over.
tresult UpdateHandler::triggerUpdates(FUnknown* object, int32 message)
{
    OPtr<FObject> frameworkObject;
    if (message != IDependent::kNoUpdateDone)
        frameworkObject = frameworkObjectOf(object);
    FUnknown* identity = frameworkObject ? frameworkObject.get() : identityOf(object);
    if (!identity)
        return kResultFalse;
    bool told = notifyDependents(identity, message);
    if (frameworkObject)
        frameworkObject->updateDone(message);
    return told ? kResultOk : kResultFalse;
}

bool UpdateHandler::notifyDependents(FUnknown* identity, int32 message)
{
    // Most objects that change are watched by nothing: their bucket says so without the lock.
    if (!m_tables->mayHaveDependents(identity))
        return false;
    UpdateTables::UpdateData* pass;
    {
        std::lock_guard guard(m_lock);
        pass = m_tables->beginPass(identity);
    }
    if (!pass)
        return false;
    runPass(*pass, message);
    return true;
}

void UpdateHandler::runPass(UpdateTables::UpdateData& pass, int32 message)
{
    for (int32 i = 0; i < pass.count; ++i) {
        if (IDependent* dependent = pass.snapshot[i].load(std::memory_order_acquire))
            dependent->update(pass.object, message);
    }
    pass.finished.store(true, std::memory_order_release);
}

// As in triggerUpdates, one query finds both the framework object and the identity; the
// change tells whether it is a framework object, so that its delivery asks no more.
tresult UpdateHandler::deferUpdates(FUnknown* object, int32 message)
{
    OPtr<FObject> frameworkObject = frameworkObjectOf(object);
    FUnknown* identity = frameworkObject ? frameworkObject.get() : identityOf(object);
    if (!identity)
        return kResultFalse;
    // Whether the object is watched is read under the thread's inbox lock, which keeps the
    // dependency records as they are until the change is in the inbox.
    UpdateTables::DeferedChange change { identity, message, false, bool(frameworkObject) };
    bool watched = m_inboxes->addIf(change, [&] { return m_tables->hasDependents(identity); });
    if (!watched && frameworkObject && message != IDependent::kNoUpdateDone)
        frameworkObject->updateDone(message);
    return kResultOk;
}

tresult UpdateHandler::cancelUpdates(FUnknown* object)
{
    FUnknown* identity = identityOf(object);
    if (!identity)
        return kResultFalse;
    std::lock_guard guard(m_lock);
    collectInboxes();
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

bool UpdateHandler::collectInboxes()
{
    return m_tables->deferChanges(
        [this](ChangeQueue<UpdateTables::DeferedChange>& queue) { m_inboxes->collect(queue); });
}

// The queue is filled from the inboxes first, whenever this thread has deferred a change
// since (a dependent may), and when it runs empty, so that a change deferred again before
// its delivery, before this call or by this thread during it, is delivered once. While
// other threads go on deferring, the inboxes are also emptied every kCollectInterval
// changes, so that their memory serves again instead of growing with all that is deferred
// during a long delivery. Each change is taken and its pass begun under one lock.
void UpdateHandler::deliverDeferedChanges(FUnknown* identity)
{
    constexpr uint32 kCollectInterval = 1024;
    TArray<UpdateTables::DeferedChange> kept(0, 10);
    uint64 ownCollected = UpdateInboxes::addedByThisThread();
    for (uint32 taken = 0;; ++taken) {
        UpdateTables::DeferedChange change;
        UpdateTables::UpdateData* pass;
        {
            std::lock_guard guard(m_lock);
            uint64 own = UpdateInboxes::addedByThisThread();
            if (taken % kCollectInterval == 0 || own != ownCollected) {
                collectInboxes();
                ownCollected = own;
            }
            change = m_tables->takeChange(identity);
            if (!change.object && collectInboxes())
                change = m_tables->takeChange(identity);
            if (!change.object)
                break;
            bool running = false;
            pass = m_tables->beginPass(change.object, &running);
            if (running) {
                kept.add(change);
                continue;
            }
        }
        // Held from before its pass until its updateDone is over, as a dependent may drop
        // the last other reference while it is told.
        IPtr<FObject> frameworkObject;
        if (change.framework && change.message != IDependent::kNoUpdateDone)
            frameworkObject = static_cast<FObject*>(change.object);
        if (pass)
            runPass(*pass, change.message);
        if (frameworkObject)
            frameworkObject->updateDone(change.message);
    }
    if (kept.isEmpty())
        return;
    std::lock_guard guard(m_lock);
    for (int32 i = 0; i < kept.count(); ++i)
        m_tables->requeueChange(kept.at(i));
}

} // namespace Quillmark
