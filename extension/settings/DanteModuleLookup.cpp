#include "extension/settings/DanteModuleLookup.h"

#include "base/core/object/OPtr.h"
#include "base/modules/components/IPluginBase.h"
#include "base/modules/headamp/IModuleAccessor.h"
#include "base/modules/host/IHostObjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"

using namespace Quillmark;

bool findDanteModule(Extension::IModule*& module, IHostServiceDirectory* hostContext)
{
    using Accessor = Extension::IModuleAccessor<Extension::kModuleTypeDanteServer>;
    OPtr<IHostObjectRegistry> registry = lookupHostService<IHostObjectRegistry>(hostContext);
    if (!registry)
        return false;
    char8 uid[33];
    Extension::kDanteModuleAccessorClass.toString(uid);
    OPtr<FUnknown> object = adoptRef(registry->createObjectByAttribute(IHostObjectRegistry::kClassIdAttribute, uid));
    OPtr<Accessor> accessor = adoptRef(queryInterfaceOf<Accessor>(object.get()));
    OPtr<IPluginBase> base = adoptRef(queryInterfaceOf<IPluginBase>(accessor.get()));
    if (!accessor || !base || base->initialize(hostContext) != kResultOk)
        return false;
    Extension::IModule* found = accessor->getModule(0);
    if (!found)
        return false;
    module = found;
    return true;
}
