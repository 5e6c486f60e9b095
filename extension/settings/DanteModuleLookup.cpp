#include "extension/settings/DanteModuleLookup.h"

#include "base/core/object/OPtr.h"
#include "base/modules/components/IComponentRegistry.h"
#include "base/modules/components/IPluginBase.h"
#include "base/modules/headamp/IModuleAccessor.h"
#include "base/modules/host/IHostServiceDirectory.h"

using namespace Quillmark;

bool findDanteModule(Extension::IModule*& module, IHostServiceDirectory* hostContext)
{
    using Accessor = Extension::IModuleAccessor<Extension::kModuleTypeDanteServer>;
    OPtr<IComponentRegistry> registry = lookupHostService<IComponentRegistry>(hostContext);
    if (!registry)
        return false;
    char8 uid[33];
    Extension::kDanteModuleAccessorClass.toString(uid);
    // The host's plug-in registry makes the Dante module's accessor by its class id.
    FUnknown* made = registry->createComponent("UID", uid, nullptr);
    OPtr<Accessor> accessor = adoptRef(queryInterfaceOf<Accessor>(made));
    if (made)
        registry->releaseComponent(made);
    OPtr<IPluginBase> base = adoptRef(queryInterfaceOf<IPluginBase>(accessor.get()));
    if (!accessor || !base || base->initialize(hostContext) != kResultOk)
        return false;
    Extension::IModule* found = accessor->getModule(0);
    if (!found)
        return false;
    module = found;
    return true;
}
