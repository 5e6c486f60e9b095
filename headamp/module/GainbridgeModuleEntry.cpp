// The exports through which a host enters the head-amp module: its class factory and the
// load and unload calls.

#include "headamp/PRAM_Manager.h"
#include "headamp/PRAM_PrmAccessor.h"
#include "headamp/setup/MainWindowManager.h"

#include "base/modules/components/CPluginFactory.h"

#include <cstring>

#define GAINBRIDGE_EXPORT extern "C" __attribute__((visibility("default")))

using namespace Quillmark;

namespace {

// strncpy zero-fills what is left of the field and cuts at N bytes, so a text has to be shorter
// than N for the field to end in a zero.
template<size_t N>
void copyGainbridgeField(char8 (&field)[N], const char8* text)
{
    std::strncpy(field, text, N);
}

const FactoryInfoRecord& gainbridgeFactoryInfo()
{
    // Built on the first call and kept until the process ends, so the reference answered stays
    // valid for the factory.
    static const FactoryInfoRecord info = [] {
        FactoryInfoRecord record;
        std::memset(&record, 0, sizeof record);
        copyGainbridgeField(record.vendor, "Ulmero Corporation");
        record.flags = 0;
        return record;
    }();
    return info;
}

ClassInfoRecord gainbridgeClass(const FUID& cid, const char8* category, const char8* name)
{
    // The record starts zeroed, so that a field not set here reads as zero or as an empty text.
    ClassInfoRecord record;
    std::memset(&record, 0, sizeof record);
    cid.toTUID(record.cid);
    record.cardinality = 1;
    copyGainbridgeField(record.category, category);
    copyGainbridgeField(record.name, name);
    return record;
}

// The manager by its full record, the accessor and the setup window by their short one.
void registerGainbridgeClasses()
{
    ClassInfoFullRecord manager;
    std::memset(&manager, 0, sizeof manager);
    // The full record nests the short one in info; only the version is added here, and the other
    // fields stay zero.
    manager.info = gainbridgeClass(PRAM::PRAM_Manager::kClassId, "Service", "Ulmero VORDA PRAM Extension");
    copyGainbridgeField(manager.version, PRAM::PRAM_Manager::kVersion);
    CPluginFactory::registerClass(manager, PRAM::PRAM_Manager::createInstance);
    // The accessor has no class id of its own: the interface's iid serves as the class id under
    // which a host asks for it.
    CPluginFactory::registerClass(gainbridgeClass(PRAM::IPRAM_PrmAccessor::iid, "Private", "PRAM Param Accessor"),
        PRAM::PRAM_PrmAccessor::createInstance);
    CPluginFactory::registerClass(
        gainbridgeClass(PRAM::PRAM_Manager::kSetupWindowClassId, "Private", "VORDA HA Remote Setup"),
        PRAM_HWSetup::MainWindowManager::createInstance);
}

} // namespace

GAINBRIDGE_EXPORT bool InitDll()
{
    return true;
}

GAINBRIDGE_EXPORT bool ExitDll()
{
    return true;
}

GAINBRIDGE_EXPORT IPluginFactory* GetPluginFactory()
{
    // The registering function is passed, not called, here; InitDll has no part in the
    // registration.
    return CPluginFactory::acquire(gainbridgeFactoryInfo(), registerGainbridgeClasses);
}
