/*
 * Reaches the Dante module by having the host's registry create an accessor, initializing that
 * accessor and asking it for a module.
 */
#include "extension/settings/DanteModuleLookup.h"

#include "base/core/object/OPtr.h"
#include "base/modules/components/IComponentRegistry.h"
#include "base/modules/components/IPluginBase.h"
#include "base/modules/headamp/IModuleAccessor.h"
#include "base/modules/host/IHostServiceDirectory.h"

using namespace Quillmark;

namespace {

// The registry's type of a creation by class id, printed as 32 hexadecimal digits.
constexpr const char8* kClassIdType = "UID";

} // namespace

bool findDanteModule(Extension::IModule*& module, IHostServiceDirectory* hostContext)
{
    using Accessor = Extension::IModuleAccessor<Extension::kModuleTypeDanteServer>;
    OPtr<IComponentRegistry> registry = lookupHostService<IComponentRegistry>(hostContext);
    if (!registry)
        return false;
    // Room for 32 digits and the terminating null.
    char8 uid[33];
    Extension::kDanteModuleAccessorClass.toString(uid);
    FUnknown* made = registry->createComponent(kClassIdType, uid, nullptr);
    OPtr<Accessor> accessor = adoptRef(queryInterfaceOf<Accessor>(made));
    // The created object is given back only after the accessor interface was queried, so the
    // accessor's own reference keeps it alive.
    if (made)
        registry->releaseComponent(made);
    OPtr<IPluginBase> base = adoptRef(queryInterfaceOf<IPluginBase>(accessor.get()));
    if (!accessor || !base || base->initialize(hostContext) != kResultOk)
        return false;
    Extension::IModule* found = accessor->getModule(0);
    if (!found)
        return false;
    // Written only once every step has succeeded, so a failure leaves the caller's pointer alone.
    module = found;
    return true;
}
