#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IPluginFactory;

// The component registry of a module as other modules reach it: counts and names the
// components of a category and hands out instances.
class IComponentRegistry : public FUnknown {
public:
    static constexpr FUID iid { 0x7EA3DDA1, 0x07904977, 0x97A48588, 0xC1B71185 };

    virtual int32 countComponents(const char8* category) = 0;
    // Null when the category has no component at index.
    virtual const char8* getComponentName(const char8* category, int32 index) = 0;
    // type "UID" takes name as a class id in 32 hexadecimal digits; any other type is a
    // category and name a component's name. A new instance with one reference, or null.
    [[nodiscard]] virtual FUnknown* createComponent(const char8* type, const char8* name, void* reserved) = 0;
    // Takes back an instance made by createComponent, with the caller's reference.
    virtual tresult releaseComponent(FUnknown* instance) = 0;
    // Registers the classes of a plug-in factory that a module of the registry has loaded;
    // provider may name each class's file and folder (IComponentInfoProvider).
    virtual tresult registerFactoryClasses(IPluginFactory* factory, FUnknown* provider) = 0;

protected:
    ~IComponentRegistry() = default;
};

} // namespace Quillmark
