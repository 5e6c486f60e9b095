// A plug-in module for the component registry's tests, built without the framework in
// variants: factory flags from PLUGIN_FACTORY_FLAGS; with PLUGIN_NARROW the factory offers
// only 8-bit class records. Its two classes are "Alpha" (category "Service") and "Beta"
// (category "Tool").

#include "PluginTestClasses.h"

#include "base/modules/components/IPluginFactory3.h"

#include <cstring>

using namespace Quillmark;

namespace {

// Names, categories and kPluginClassIds are parallel arrays: one index picks the id, name and
// category of the same class, so they must keep the same order and length.
const char8* const kNames[] = { "Alpha", "Beta" };
const char8* const kCategories[] = { "Service", "Tool" };

// What the factory creates: an object of no interface but FUnknown.
class PluginObject final : public FUnknown {
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (iid != FUnknown::iid) {
            *obj = nullptr;
            return kNoInterface;
        }
        addRef();
        *obj = this;
        return kResultOk;
    }
    uint32 addRef() override { return ++m_count; }
    uint32 release() override
    {
        // The count starts at 1 for the creator. After one addRef it is 2, the first release
        // returns 1, and the second reaches 0 and deletes the object. The private destructor
        // leaves release as the only way for outside code to destroy it.
        if (--m_count > 0)
            return m_count;
        delete this;
        return 0;
    }

private:
    ~PluginObject() = default;
    uint32 m_count = 1;
};

class Factory final : public IPluginFactory3 {
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        bool wide = iid == IPluginFactory2::iid || iid == IPluginFactory3::iid;
#ifdef PLUGIN_NARROW
        // The class still implements the newer interfaces here, but denying their ids leaves the
        // caller with IPluginFactory and its 8-bit records.
        wide = false;
#endif
        if (iid == FUnknown::iid || iid == IPluginFactory::iid || wide) {
            *obj = static_cast<IPluginFactory3*>(this);
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }

    tresult queryFactoryInfo(FactoryInfoRecord* info) override
    {
        std::memset(info, 0, sizeof *info);
        std::strcpy(info->vendor, "Plug-in Maker");
        std::strcpy(info->url, "http://plugins.example");
        std::strcpy(info->email, "plugins@example.com");
        info->flags = PLUGIN_FACTORY_FLAGS;
        return kResultOk;
    }
    int32 countRegisteredClasses() override { return 2; }
    tresult queryClassInfo(int32 index, ClassInfoRecord* info) override
    {
        if (index < 0 || index > 1)
            return kInvalidArgument;
        std::memcpy(info->cid, kPluginClassIds[index], sizeof info->cid);
        info->cardinality = 1;
        std::strcpy(info->category, kCategories[index]);
        std::strcpy(info->name, kNames[index]);
        return kResultOk;
    }
    tresult queryClassInfoFull(int32 index, ClassInfoFullRecord* info) override
    {
        std::memset(info, 0, sizeof *info);
        // The records build on each other: wide asks full, and full asks the basic query, which
        // holds the single range check. An index of 2 is rejected there, and the error passes up
        // through both.
        if (queryClassInfo(index, &info->info) != kResultOk)
            return kInvalidArgument;
        std::strcpy(info->version, "1.0");
        return kResultOk;
    }
    tresult queryClassInfoWide(int32 index, ClassInfoWideRecord* info) override
    {
        ClassInfoFullRecord full;
        if (queryClassInfoFull(index, &full) != kResultOk)
            return kInvalidArgument;
        std::memcpy(info->cid, full.info.cid, sizeof info->cid);
        info->cardinality = full.info.cardinality;
        std::memcpy(info->category, full.info.category, sizeof info->category);
        // Widening character by character is right for ASCII names such as these. The category
        // above is copied as it is, because it stays 8-bit in the wide record too.
        for (int i = 0; full.info.name[i]; ++i)
            info->name[i] = static_cast<char16>(full.info.name[i]);
        // The size covers the terminator: four 16-bit characters, 8 bytes.
        std::memcpy(info->version, u"1.0", sizeof u"1.0");
        return kResultOk;
    }
    tresult createClassInstance(const char8* cid, const char8*, void** obj) override
    {
        *obj = nullptr;
        for (const TUID& id : kPluginClassIds) {
            // Class ids are 16 raw bytes without a terminator, so they are compared by size and
            // not as strings.
            if (std::memcmp(cid, id, sizeof id) == 0) {
                *obj = new PluginObject;
                return kResultOk;
            }
        }
        return kNoInterface;
    }
    tresult acceptHostContext(FUnknown*) override { return kResultOk; }
};

} // namespace

// C linkage keeps the exported name unmangled and default visibility keeps it in the module's
// symbol table, so that it can be looked up by name.
extern "C" __attribute__((visibility("default"))) IPluginFactory* GetPluginFactory()
{
    // Every call returns this one object, which the module owns. That is why the factory's addRef
    // and release count nothing.
    static Factory factory;
    return &factory;
}
