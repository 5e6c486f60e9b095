#pragma once

#include "base/core/object/FObject.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/core/runtime/IUpdateManager.h"
#include "base/core/runtime/UpdateTables.h"

#include <memory>
#include <mutex>

namespace Quillmark {

class UpdateInboxes;

// The module's update handler: records which dependents watch which objects, tells them of
// a change at once on the reporting thread, or queues the change until the application's
// idle pass delivers the queue on the main thread.
//
// Any thread may call it. One lock guards the records; it is held for no call out of the
// handler, so a dependent or an updateDone may call the handler again, and a dependent
// removed while a pass runs is not called afterwards in that pass. A thread deferring a
// change takes only a lock of its own (UpdateInboxes), not the handler's. The handler holds no references
// to objects or dependents: dependents remove themselves before they go.
class UpdateHandler : public FObject, public IUpdateHandler, public IUpdateManager {
    QM_CLASS(UpdateHandler, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // The module's handler, made on first use when create is true (unless the module's
    // singletons are terminated) and released at module exit. Null otherwise.
    static UpdateHandler* instance(bool create = true);

    // Becomes the module's current handler (getUpdateHandler) when there is none.
    UpdateHandler();
    ~UpdateHandler() override;

    tresult queryInterface(const FUID& iid, void** obj) override;

    // A dependent added twice for one object is told twice per change.
    tresult addDependent(FUnknown* object, IDependent* dependent) override;
    // With a null dependent every dependent of the object goes; with a null object the
    // dependent goes everywhere. An object left without dependents loses its queued changes.
    tresult removeDependent(FUnknown* object, IDependent* dependent) override;
    // Tells the object's dependents now, then calls its updateDone unless the message is
    // IDependent::kNoUpdateDone. kResultFalse when it has no dependents.
    tresult triggerUpdates(FUnknown* object, int32 message) override;
    // Queues the change unless the same change is queued already. An object without
    // dependents gets its updateDone at once instead.
    tresult deferUpdates(FUnknown* object, int32 message) override;

    tresult cancelUpdates(FUnknown* object) override;
    // Delivers the queued changes in order, including those queued meanwhile. A change of an
    // object whose notification is running (here or on another thread) stays queued for a
    // later call. A change that another thread defers during the call while the same change
    // is still queued may be delivered once more, after the queued one.
    tresult triggerDeferedUpdates(FUnknown* object) override;

private:
    // Tells the dependents of identity; false when it has none.
    bool notifyDependents(FUnknown* identity, int32 message);
    // Tells the dependents taken into pass, without the lock, and ends the pass.
    static void runPass(UpdateTables::UpdateData& pass, int32 message);
    // Delivers the queued changes of identity, of every object when it is null.
    void deliverDeferedChanges(FUnknown* identity);
    // With the lock held: moves the changes waiting in the inboxes to the queue, once each;
    // false when there were none.
    bool collectInboxes();

    std::unique_ptr<UpdateTables> m_tables;
    // Where threads defer changes without the lock.
    std::unique_ptr<UpdateInboxes> m_inboxes;
    // On a cache line of its own: threads deferring changes read the pointers above all the
    // time, and the delivering thread takes the lock for each change.
    alignas(64) std::mutex m_lock;
};

} // namespace Quillmark
