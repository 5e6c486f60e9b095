/*
 * Loads a module's library through FModule and copies what its factory tells into records that can
 * be read later without asking the module again. The constructor runs only once load has a
 * factory, so m_factory is never null.
 */
#include "host/modules/HostModule.h"

#include "base/core/string/String.h"
#include "base/modules/components/PluginClassReader.h"
#include "base/objects/files/FNPath.h"

using namespace Quillmark;

namespace hostsim {

std::unique_ptr<HostModule> HostModule::load(const std::string& path)
{
    String text(path.c_str());
    text.toWideString(kCodePageUtf8);
    OPtr<FPath> file = adoptRef(new FNPath(text.wideText(), FPath::kFile));
    OPtr<FModule> module = adoptRef(new FModule(file.get()));
    IPluginFactory* factory = module->getFactory(true);
    if (!factory)
        return nullptr;
    return std::unique_ptr<HostModule>(new HostModule(std::move(module), *factory));
}

HostModule::HostModule(OPtr<FModule> module, IPluginFactory& factory)
    : m_module(std::move(module))
    , m_factory(&factory)
{
    factory.queryFactoryInfo(&m_factoryInfo);
    m_module->setFactoryInfo(m_factoryInfo);
    PluginClassReader reader(factory);
    ClassInfoWideRecord record;
    // An entry that the reader cannot read is left out, so a class's place in m_classes can be
    // lower than its index in the factory.
    for (int32 index = 0, count = factory.countRegisteredClasses(); index < count; ++index) {
        if (reader.read(index, record))
            m_classes.push_back(record);
    }
}

HostModule::~HostModule()
{
    m_module->unload();
}

} // namespace hostsim
