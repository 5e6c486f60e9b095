#pragma once

#include "host/modules/HostModule.h"

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostClassList.h"
#include "base/modules/host/IHostClassService.h"
#include "base/modules/components/IComponentRegistry.h"

#include <functional>

#include <memory>
#include <string>
#include <vector>

namespace hostsim {

class HostObject;
class HostRecord;

// The modules the host loaded and the creation of their classes: the classes that a module
// asks the host to create are initialized with the host's context and kept in the object
// tree under their class names until the module has them destroyed. Its class list holds
// the modules' classes in the order they were loaded, then the classes the host offers
// itself. As the plug-in registry it makes objects of the modules' classes by class id
// ("UID") or by category and name.
class HostClassService final : public Quillmark::FObject,
                               public Quillmark::IHostClassService,
                               public Quillmark::IHostClassList,
                               public Quillmark::IComponentRegistry {
    QM_REFCOUNT_METHODS(FObject)
public:
    // Private instances become children of tree; creations and destructions are recorded.
    HostClassService(HostObject& tree, HostRecord& record);
    ~HostClassService() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // The context given to the instances' initialize (lent: the host that owns both keeps it
    // alive and clears it before it goes).
    void setContext(Quillmark::FUnknown* context) { m_context = context; }

    HostModule& addModule(std::unique_ptr<HostModule> module);
    const std::vector<std::unique_ptr<HostModule>>& modules() const { return m_modules; }
    // Destroys the private instances left, then unloads every module.
    void unloadModules();

    // A new instance of the class cid of the first module that has it, or null.
    Quillmark::OPtr<Quillmark::FUnknown> createInstance(const Quillmark::char8* cid);
    // The class's name as its module describes it; empty for an unknown class.
    std::string className(const Quillmark::char8* cid) const;
    // The first class of category in the module, or null.
    static const Quillmark::ClassInfoWideRecord* findCategory(const HostModule& module, const char* category);

    // Makes an instance of a class the host offers, with one reference for the caller; null
    // when it cannot.
    using ClassMaker = std::function<Quillmark::OPtr<Quillmark::FUnknown>()>;
    // Lists a class of the host's own after every module's.
    void offerClass(const Quillmark::ClassInfoWideRecord& record, ClassMaker make);

    struct PrivateInstance {
        std::string name;
        Quillmark::IPtr<Quillmark::FUnknown> object;
        // The class id's 16 bytes.
        std::string cid;
    };
    // In the order they were made.
    const std::vector<PrivateInstance>& privateInstances() const { return m_instances; }

    Quillmark::tresult reserved1() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved2() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved3() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved4() override { return Quillmark::kNotImplemented; }
    // Null for an unknown class, an object that cannot be made or one whose initialize
    // refuses (it is released again: a refused initialize undoes itself).
    InstanceHandle createPrivateInstance(const Quillmark::char8* cid, Quillmark::int32 flags,
        Quillmark::int32 options) override;
    Quillmark::tresult reserved6() override { return Quillmark::kNotImplemented; }
    // Terminates and releases the instance and takes it out of the tree; kInvalidArgument
    // for a handle that names no instance.
    Quillmark::tresult destroyPrivateInstance(InstanceHandle handle) override;

    // IComponentRegistry, over the modules' classes. A name stays valid until the next
    // call. The host loads the modules itself: registerFactoryClasses takes no factory
    // (kNotImplemented).
    Quillmark::int32 countComponents(const Quillmark::char8* category) override;
    const Quillmark::char8* getComponentName(const Quillmark::char8* category, Quillmark::int32 index) override;
    [[nodiscard]] Quillmark::FUnknown* createComponent(const Quillmark::char8* type, const Quillmark::char8* name,
        void* reserved) override;
    Quillmark::tresult releaseComponent(Quillmark::FUnknown* instance) override;
    Quillmark::tresult registerFactoryClasses(Quillmark::IPluginFactory* factory, Quillmark::FUnknown* provider) override;

    // IHostClassList
    Quillmark::int32 countClasses() override;
    Quillmark::tresult getClassInfo(Quillmark::int32 index, Quillmark::ClassInfoWideRecord* info) override;
    // kResultFalse also when cid is not the id of the class at index. A module's class of
    // cardinality 1 of which the module had a private instance made gives that instance.
    Quillmark::tresult createInstance(Quillmark::int32 index, const Quillmark::char8* cid, const Quillmark::char8* iid,
        void** obj) override;

private:
    struct OfferedClass {
        Quillmark::ClassInfoWideRecord record;
        ClassMaker make;
    };
    // The record at index of the class list, and its module (null for a class the host
    // offers, whose entry is then in offered); null outside the list.
    const Quillmark::ClassInfoWideRecord* listedClass(
        Quillmark::int32 index, HostModule** module, const OfferedClass** offered) const;
    const Quillmark::ClassInfoWideRecord* findClass(const Quillmark::char8* cid, HostModule** module) const;
    // The private instance of a class of cardinality 1 that a module had made, or null; no
    // reference is added.
    Quillmark::FUnknown* liveInstance(const Quillmark::ClassInfoWideRecord& record) const;
    const Quillmark::ClassInfoWideRecord* findComponent(const Quillmark::char8* category, Quillmark::int32 index) const;
    void destroy(std::size_t index);

    Quillmark::IPtr<HostObject> m_tree;
    HostRecord& m_record;
    std::string m_componentName;
    Quillmark::FUnknown* m_context = nullptr;
    std::vector<std::unique_ptr<HostModule>> m_modules;
    std::vector<PrivateInstance> m_instances;
    std::vector<OfferedClass> m_offered;
};

} // namespace hostsim
