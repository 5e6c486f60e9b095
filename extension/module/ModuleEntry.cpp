// The exports through which a host enters the module: its class factory and the load and
// unload calls.

#include "base/modules/components/CPluginFactory.h"
#include "extension/module/DeskbridgeClassTable.h"

#include <cstring>

#define DESKBRIDGE_EXPORT extern "C" __attribute__((visibility("default")))

using namespace Quillmark;

namespace {

const FactoryInfoRecord& deskbridgeFactoryInfo()
{
    static const FactoryInfoRecord info = [] {
        FactoryInfoRecord record;
        std::memset(&record, 0, sizeof record);
        std::strncpy(record.vendor, "Ulmero Corporation", sizeof record.vendor);
        record.flags = FactoryInfoRecord::kUnicode;
        return record;
    }();
    return info;
}

} // namespace

DESKBRIDGE_EXPORT bool InitDll()
{
    return true;
}

DESKBRIDGE_EXPORT bool ExitDll()
{
    return true;
}

DESKBRIDGE_EXPORT IPluginFactory* GetPluginFactory()
{
    return CPluginFactory::acquire(deskbridgeFactoryInfo(), DeskbridgeClassTable::registerClasses);
}
