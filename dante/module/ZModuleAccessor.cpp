/*
 * Hands out the accessor's interfaces, counting a reference for the caller, and passes module
 * lookups on to the ZModule registry.
 */
#include "dante/module/ZModuleAccessor.h"

#include "dante/module/ZModule.h"

namespace Extension {

Quillmark::tresult ZModuleAccessor::queryInterface(const Quillmark::FUID& iid, void** obj)
{
    using namespace Quillmark;
    if (!obj)
        return kInvalidArgument;
    if (iid == FUnknown::iid || iid == IPluginBase::iid) {
        addRef();
        *obj = static_cast<IPluginBase*>(this);
        return kResultOk;
    }
    if (answerInterface<IModuleAccessor<kModuleTypeDanteServer>>(iid, this, obj))
        return kResultOk;
    *obj = nullptr;
    return kNoInterface;
}

IModule* ZModuleAccessor::getModule(Quillmark::int32 index)
{
    // An index of -1 becomes 4294967295, past the end of the registry, and so gives null.
    return ZModule::registered(static_cast<Quillmark::uint32>(index));
}

} // namespace Extension
