#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/components/IPluginBase.h"
#include "base/modules/headamp/IModuleAccessor.h"

// The object through which another module reaches the Dante server: a new one per
// creation of its class, found by the host's object registry by its printed class id.
namespace Extension {

class ZModuleAccessor final : public Quillmark::FObject,
                              public Quillmark::IPluginBase,
                              public IModuleAccessor<kModuleTypeDanteServer> {
    QM_REFCOUNT_METHODS(FObject)
public:
    // FUnknown and IPluginBase give the primary part, IModuleAccessor<2050> its own;
    // anything else clears out and answers kNoInterface.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    Quillmark::tresult initialize(Quillmark::FUnknown*) override { return Quillmark::kResultOk; }
    Quillmark::tresult terminate() override { return Quillmark::kResultOk; }
    // Null when index, taken unsigned, is not below the number registered.
    IModule* getModule(Quillmark::int32 index) override;
};

} // namespace Extension
