#pragma once

#include "base/modules/components/FComponentDescription.h"
#include "base/modules/components/FCompiledInComponentDescription.h"
#include "base/modules/components/FPluginWrapper.h"
#include "base/modules/components/IComponentRegistry.h"
#include "base/modules/components/FViewComponent.h"
#include "base/modules/components/PluginFactoryRecords.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/modules/libraries/FModuleManager.h"

#include <vector>

namespace Quillmark {

class UStringListValue;

class FModule;
class IComponentRegistryListener;
class IPluginFactory;

// The catalogue of creatable component classes of this module: classes registered while
// the module starts, and those of the plug-in modules in the folder "Components" beside
// it. Components are found by category and index, by category and name, or by class id,
// and asked to create instances. The components of one category lie next to each other,
// sorted by name. Whether the user has a component switched on is kept in the
// preferences. The registry takes no lock: its callers use it from one thread at a time.
class FComponentRegistry : public FModuleManager, public IComponentRegistry {
    QM_CLASS(FComponentRegistry, FModuleManager)
public:
    // The module's registry, made on first use; never freed through references.
    static FComponentRegistry& instance();
    // The hooks that may wrap plug-in objects, in registration order; owned.
    static CmLinkedList& pluginWrappers();

    FComponentRegistry();
    ~FComponentRegistry() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }

    // Lookups; none of them scans the module folder.
    // The index-th component of the category; null when there are fewer.
    FComponentDescription* findComponent(const char8* category, int32 index) const;
    // The component of the category whose name matches, ignoring ASCII case.
    FComponentDescription* findComponentByName(const char8* category, const char8* name) const;
    FComponentDescription* findComponentByCID(const FUID& classId) const;
    FComponentDescription* findComponentByID(const char8* category, int32 uniqueId) const;
    // The component of the category named after the object's own class, else after the
    // first of its base classes that one is named after.
    FComponentDescription* findComponentForObject(const FObject& object,
        const char8* category) const;
    // After the module folder was scanned once.
    int32 countComponents(const char8* category) override;
    // A new string-list value of the names of the category's components, in order; null
    // when the category has none.
    [[nodiscard]] UStringListValue* buildNameList(const char8* category);
    // The 8-bit name; null when there is no such component.
    const char8* getComponentName(const char8* category, int32 index) override;
    const char8* getComponentNameByCID(const FUID& classId) const;
    // 1 when there is no such component.
    int32 getCardinality(const char8* category, int32 index) const;
    bool isAvailable(const FUID& classId) const;

    // Creation: a new instance (one reference for the caller) of the component found, or
    // null.
    [[nodiscard]] FUnknown* createInstance(FUnknown* context, const char8* category, int32 index);
    [[nodiscard]] FUnknown* createInstanceByName(FUnknown* context, const char8* category,
        const char8* name);
    [[nodiscard]] FUnknown* createInstanceByCID(FUnknown* context, const FUID& classId);
    // The object is the instance's context.
    [[nodiscard]] FUnknown* createInstanceForObject(FObject& object, const char8* category);
    // The same, null unless the instance is of the class className or one derived from it.
    [[nodiscard]] FUnknown* createTypedInstance(const char8* className, FUnknown* context,
        const char8* category, int32 index);
    [[nodiscard]] FUnknown* createTypedInstanceByName(const char8* className, FUnknown* context,
        const char8* category, const char8* name);
    [[nodiscard]] FUnknown* createTypedInstanceByCID(const char8* className, FUnknown* context,
        const FUID& classId);
    [[nodiscard]] FUnknown* getInterfaceByCID(const FUID& classId, bool wrapped);

    // Registration and maintenance.
    bool registerComponent(const char8* category, const char8* name, int32 cardinality,
        FComponentDescription::CreateFunction create, const FUID* classId);
    bool registerCompiledInComponent(int32 cardinality, const char8* category, const char8* name,
        const FUID& classId, FCompiledInComponentDescription::Callback callback, void* userData);
    // Takes over the description and puts it at its sorted place; its available flag
    // comes from the preferences.
    bool addComponent(FComponentDescription* description);
    // False when no component has the class id.
    bool removeComponent(const FUID& classId);
    // Stores the available flag of every component of the category in the preferences.
    void saveAvailability(const char8* category);
    // Keeps the module of a plug-in class loaded, or lets it go; false for a component
    // without a module.
    bool setKeepLoaded(const FUID& classId, bool keep);
    void registerPluginWrapper(const char8* category, FPluginWrapper::Callback callback);
    void registerPluginWrapper(const FUID& iid, FPluginWrapper::Callback callback);
    // The first wrapper registered for an interface the object answers makes the result;
    // null when none applies. The object is borrowed.
    [[nodiscard]] FUnknown* wrapObject(FUnknown* object);
    // Removes every component and view component, then every module.
    void unloadAll() override;

    // View components: for objects of a class name, the creators of the views of a view
    // category, in registration order. Names and categories compare exactly.
    bool registerViewComponent(const char8* className, const char8* category, FViewComponent::Creator creator);
    bool hasViewComponent(const char8* className, const char8* category) const;
    // Removes the first entry of the class name and category; false when there is none.
    bool removeViewComponent(const char8* className, const char8* category);
    // The entries of the category for any class of the object, its base classes included.
    int32 countViews(const FObject& object, const char8* category) const;
    // The index-th view of the category for the object, counting the entries of its own
    // class first, then those of its base classes, each entry once (the order countViews
    // counts); when the entry's creator makes nothing, the next base-class entry is asked.
    // Null when there are fewer entries.
    OPtr<FObject> createView(FObject& object, FUnknown* argument, const char8* category, int32 index) const;

    // IComponentRegistry
    [[nodiscard]] FUnknown* createComponent(const char8* type, const char8* name, void* reserved) override;
    tresult releaseComponent(FUnknown* instance) override;
    // Adds the classes of a factory of a listed module that are not registered yet, with
    // the file and folder the provider names for each; no cache is written.
    // kInvalidArgument when no listed module has that factory.
    tresult registerFactoryClasses(IPluginFactory* factory, FUnknown* provider) override;

    // Plug-in modules. A factory whose records are 8-bit is taken only when every class
    // has one of the accepted categories; cached classes of an uncached name are never
    // restored. Both lists are empty unless the registry's owner fills them.
    std::vector<String>& getAcceptedCategories() { return m_acceptedCategories; }
    std::vector<String>& getUncachedNames() { return m_uncachedNames; }
    bool isAcceptedFactory(IPluginFactory& factory) const;
    // Scans the folder of the components that the programs of the computer share, on
    // every call: the one that the local machine's registry value
    // "Software\Quillmark\Shared Components\Path" names, else "Quillmark/Shared
    // Components" in the common program files folder (the registry's "ProgramFilesDir"
    // when the system names none), which is then stored as that value. The number of
    // modules the scan took.
    int32 scanSharedComponents();
    // Told of every class taken from a module, by any registry; no reference is held.
    static void addClassListener(IComponentRegistryListener* listener);
    static void removeClassListener(IComponentRegistryListener* listener);

protected:
    [[nodiscard]] FModuleBase* createModule(FPath& path) override;
    // Takes a module's classes from its cache section without loading it, unless its
    // factory's records are 8-bit; false when the section cannot serve.
    bool restoreModuleInfo(FDefaults& section, FModuleBase& record) override;
    // Loads the module and takes the classes of its factory, writing them into the cache
    // section; false when none was taken. A module that loaded and gave no class is not
    // loaded again in this process.
    bool storeModuleInfo(FDefaults& section, FModuleBase& record) override;

private:
    // Calls visit for every component of the category in order until it answers true;
    // answers that component, or null.
    template<typename Visit>
    FComponentDescription* findInCategory(const char8* category, Visit visit) const;
    // The instance when its framework object is of the class className; otherwise it is
    // released and null answered.
    static FUnknown* checkType(FUnknown* instance, const char8* className);
    bool isAcceptedCategory(const String& category) const;
    bool isUncachedName(const char16* name) const;
    // The listed module whose fetched factory is factory, or null.
    FModule* findFactoryModule(IPluginFactory* factory) const;
    // Adds a plug-in component for the class unless its class id is registered already. Its
    // sub-folder is subFolder when given, else the module's folder inside the folder being
    // scanned.
    bool addPluginClass(FModule& module, const ClassInfoWideRecord& info, const char16* path,
        const char16* subFolder);

    CmLinkedList m_components;
    // FViewComponent entries, owned.
    CmArray m_views;
    std::vector<String> m_acceptedCategories;
    std::vector<String> m_uncachedNames;
};

} // namespace Quillmark
