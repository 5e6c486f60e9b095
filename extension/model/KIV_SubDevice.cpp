/*
 * Ends a part's dependency on its watched host object, either when the host reports that object
 * destroyed or when the part itself goes. Other messages, and reports about other objects, are
 * ignored.
 */
#include "extension/model/KIV_SubDevice.h"

#include "extension/model/KIV_Model.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"

using namespace Quillmark;

namespace {

FUnknown* identityOfObject(FUnknown* object)
{
    // Two interface pointers to one object may differ, so both sides are compared by what they
    // answer for FUnknown. The result serves for comparison and carries no reference.
    OPtr<FUnknown> identity = adoptRef(queryInterfaceOf<FUnknown>(object));
    return identity.get();
}

} // namespace

KIV_SubDevice::~KIV_SubDevice()
{
    if (m_watched)
        stopWatching();
}

void KIV_SubDevice::update(FUnknown* changed, int32 message)
{
    if (!m_watched || message != KIV_Model::kDestroyed)
        return;
    if (identityOfObject(changed) == identityOfObject(m_watched.get()))
        stopWatching();
}

void KIV_SubDevice::stopWatching()
{
    if (OPtr<IUpdateHandler> updates = queryHostService<IUpdateHandler>(hostContext()))
        updates->removeDependent(m_watched.get(), this);
}
