/*
 * Gives other modules access to the window manager through a small object made by class id. It
 * holds no factories itself, so any handle can remove what another registered.
 */
#include "ui/application/layouts/UPlugWindowManager.h"

#include "base/core/object/MetaClass.h"
#include "ui/application/layouts/UPlugWindowFactory.h"
#include "ui/application/layouts/UWindowManager.h"

#include <cstring>

namespace Quillmark {

namespace {

// The cast settles which base's interface pointer goes out.
FUnknown* createPlugWindowManager() { return static_cast<IPlugWindowManager*>(new UPlugWindowManager); }

MetaClass plugWindowManagerClass { nullptr, createPlugWindowManager, &IPlugWindowManager::iid };

} // namespace

tresult UPlugWindowManager::queryInterface(const FUID& iid, void** obj)
{
    if (obj && iid == IPlugWindowManager::iid) {
        // The caller receives a reference of its own and has to release it.
        addRef();
        *obj = static_cast<IPlugWindowManager*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(iid, obj);
}

tresult UPlugWindowManager::registerFactory(IPlugWindowFactory* remote)
{
    QM_ASSERT(remote, "registering no remote window factory");
    // The factory registers itself; the manager's reference keeps it.
    OPtr<UPlugWindowFactory> factory = adoptRef(new UPlugWindowFactory(remote));
    return kResultOk;
}

tresult UPlugWindowManager::unregisterFactory(IPlugWindowFactory* remote)
{
    const char8* id = remote ? remote->getId() : nullptr;
    UWindowManager* manager = UWindowManager::instance();
    // The match is by id, not by pointer, so a different remote object with an equal id finds the
    // factory too. A null remote or a null id skips the search and gives kResultFalse.
    UWindowFactory* found = id ? manager->findFactory(String(id)) : nullptr;
    return found && manager->removeFactory(found) ? kResultOk : kResultFalse;
}

} // namespace Quillmark
