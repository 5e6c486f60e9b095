#pragma once

#include "base/modules/components/PluginFactoryRecords.h"

namespace Quillmark {

class FDefaults;
class FModule;

// Told of each plug-in class the component registry takes from a module, with the class's
// index in the module's factory and the module's cache section.
class IComponentRegistryListener {
public:
    // The class came from the module cache; the module was not loaded for it.
    virtual void classRestored(FModule& module, const ClassInfoWideRecord& info, int32 index,
        FDefaults& section)
        = 0;
    // The class came from the loaded module's factory.
    virtual void classLoaded(FModule& module, const ClassInfoWideRecord& info, int32 index,
        FDefaults& section)
        = 0;

protected:
    ~IComponentRegistryListener() = default;
};

} // namespace Quillmark
