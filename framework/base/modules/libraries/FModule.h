#pragma once

#include "base/modules/components/IPluginFactory.h"
#include "base/core/object/OPtr.h"
#include "base/objects/object/FModuleBase.h"

namespace Quillmark {

// The record of a plug-in module: a module whose library exports "GetPluginFactory". It
// holds the factory while the library is loaded, and what the factory told of itself.
class FModule : public FModuleBase {
    QM_CMOBJECT_CLASS(FModule, FModuleBase)
public:
    explicit FModule(const FPath* path = nullptr);
    // Unloads the library when it is loaded.
    ~FModule() override;

    // Path and factory information, unloaded.
    [[nodiscard]] CmObject* clone() const override;

    // The held factory (no reference added); with loadIfNeeded, the module is loaded first
    // when none is held. Null when there is none.
    IPluginFactory* getFactory(bool loadIfNeeded);
    // Copies the record; a record that asks to keep the module loaded sets kKeepLoaded.
    void setFactoryInfo(const FactoryInfoRecord& info);
    const FactoryInfoRecord& getFactoryInfo() const { return m_factoryInfo; }

protected:
    // Fetches the factory and hands it the module host context; the module then stays
    // loaded.
    bool afterLoad() override;
    void beforeUnload() override;

private:
    FactoryInfoRecord m_factoryInfo {};
    OPtr<IPluginFactory> m_factory;
};

} // namespace Quillmark
