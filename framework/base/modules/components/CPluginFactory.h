#pragma once

#include "base/modules/components/IPluginFactory3.h"

#include <atomic>
#include <vector>

namespace Quillmark {

// The class factory of a plug-in module: describes the module and its classes in the
// records the host reads by layout and creates instances by class id. A module has at most
// one factory at a time and keeps a plain pointer to it; the host's references keep it
// alive.
class CPluginFactory final : public IPluginFactory3 {
public:
    // Makes a new object with one reference, or answers null. context is the one given at
    // registration.
    using CreateFunction = FUnknown* (*)(void* context);
    // Registers the module's classes with the factory being built.
    using RegisterClassesFunction = void (*)();

    // The array of classes grows by this many entries at a time.
    static constexpr int32 kClassGrowth = 10;

    // The module's factory with one reference for the caller: the current one, or a new one
    // describing itself with info whose classes registerClasses (when given) registers.
    // Null when no factory can be made.
    [[nodiscard]] static IPluginFactory* acquire(const FactoryInfoRecord& info,
        RegisterClassesFunction registerClasses);
    // Registers a class with the module's current factory; false when there is none, create
    // is null or the array cannot grow. The short form leaves the further fields of the full
    // record zero.
    static bool registerClass(const ClassInfoRecord& record, CreateFunction create);
    static bool registerClass(const ClassInfoFullRecord& record, CreateFunction create);

    tresult queryInterface(const FUID& iid, void** obj) override;
    uint32 addRef() override;
    uint32 release() override;

    tresult queryFactoryInfo(FactoryInfoRecord* info) override;
    int32 countRegisteredClasses() override;
    tresult queryClassInfo(int32 index, ClassInfoRecord* info) override;
    tresult createClassInstance(const char8* cid, const char8* iid, void** obj) override;
    tresult queryClassInfoFull(int32 index, ClassInfoFullRecord* info) override;
    tresult queryClassInfoWide(int32 index, ClassInfoWideRecord* info) override;
    tresult acceptHostContext(FUnknown* context) override;

private:
    struct ClassEntry {
        ClassInfoFullRecord full;
        ClassInfoWideRecord wide;
        CreateFunction create;
        void* context;
    };

    explicit CPluginFactory(const FactoryInfoRecord& info);
    ~CPluginFactory();

    bool addClass(const ClassInfoFullRecord& record, CreateFunction create);
    bool isIndex(int32 index) const;

    std::atomic<int32> m_refCount { 1 };
    FactoryInfoRecord m_info;
    // Grown by kClassGrowth entries at a time; m_capacity is what was reserved.
    std::vector<ClassEntry> m_entries;
    int32 m_capacity = 0;
};

} // namespace Quillmark
