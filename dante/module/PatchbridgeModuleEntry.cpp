// The exports through which a host enters the Dante module: its class factory and the
// load and unload calls.

#include "base/modules/components/CPluginFactory.h"
#include "base/core/string/String.h"
#include "base/modules/headamp/IModuleAccessor.h"
#include "dante/module/DanteServer_ZKI.h"
#include "dante/module/ZModuleAccessor.h"
#include "platform/process/DynamicLibrary.h"

#include <cstring>
#include <new>

#define PATCHBRIDGE_EXPORT extern "C" __attribute__((visibility("default")))

using namespace Quillmark;

namespace {

constexpr FUID kServerClass { 0x136E6F2A, 0x4A7582BE, 0xA164859A, 0xACBB4680 };
constexpr const char8* kServerVersion = "1.4.3.8";
// The soname of the DNS-SD client library the module links.
constexpr const char* kDnsSdLibrary = "libdns_sd.so.1";

// The module's texts are never refused: bytes not valid in a code page are replaced when
// its strings convert them, from the module's start on.
const bool lenientTexts = [] {
    String::setLenientConversion(true);
    return true;
}();

template<size_t N>
void copyPatchbridgeField(char8 (&field)[N], const char8* text)
{
    std::strncpy(field, text, N);
}

const FactoryInfoRecord& patchbridgeFactoryInfo()
{
    static const FactoryInfoRecord info = [] {
        FactoryInfoRecord record;
        std::memset(&record, 0, sizeof record);
        copyPatchbridgeField(record.vendor, "Ulmero Corporation");
        record.flags = FactoryInfoRecord::kUnicode;
        return record;
    }();
    return info;
}

FUnknown* createDanteServer(void*)
{
    return static_cast<IPluginBase*>(DanteServer_ZKI::acquire());
}

FUnknown* createModuleAccessor(void*)
{
    auto* accessor = new (std::nothrow) Extension::ZModuleAccessor;
    return accessor ? static_cast<Extension::IModuleAccessor<Extension::kModuleTypeDanteServer>*>(accessor)
                    : nullptr;
}

void registerPatchbridgeClasses()
{
    ClassInfoFullRecord server;
    std::memset(&server, 0, sizeof server);
    kServerClass.toTUID(server.info.cid);
    server.info.cardinality = 1;
    copyPatchbridgeField(server.info.category, "Service");
    copyPatchbridgeField(server.info.name, Dante::kModuleName);
    copyPatchbridgeField(server.version, kServerVersion);
    CPluginFactory::registerClass(server, createDanteServer);

    ClassInfoFullRecord accessor;
    std::memset(&accessor, 0, sizeof accessor);
    Extension::kDanteModuleAccessorClass.toTUID(accessor.info.cid);
    accessor.info.cardinality = 1;
    copyPatchbridgeField(accessor.info.category, "--------");
    copyPatchbridgeField(accessor.info.name, Extension::kDanteModuleAccessorName);
    CPluginFactory::registerClass(accessor, createModuleAccessor);
}

} // namespace

PATCHBRIDGE_EXPORT bool InitDll()
{
    // The DNS-SD client library reaches its daemon over D-Bus, whose library keeps state of
    // the whole process that it frees only when the process ends: unloaded with this module,
    // that state would be lost (and reported as leaked at the host's exit).
    platform::keepLibraryLoaded(kDnsSdLibrary);
    return true;
}

PATCHBRIDGE_EXPORT bool ExitDll()
{
    return true;
}

PATCHBRIDGE_EXPORT IPluginFactory* GetPluginFactory()
{
    return CPluginFactory::acquire(patchbridgeFactoryInfo(), registerPatchbridgeClasses);
}
