#pragma once

#include "base/core/object/OPtr.h"
#include "base/modules/components/IPluginFactory.h"
#include "base/modules/libraries/FModule.h"

#include <memory>
#include <string>
#include <vector>

namespace hostsim {

// A module that the host loaded: its library (kept to itself, every symbol bound at load),
// its factory and what the factory tells of itself and its classes.
class HostModule {
public:
    // Loads the module at the absolute path and reads its factory's records: null when the
    // library cannot be loaded, its "InitDll" refuses or it gives no factory.
    static std::unique_ptr<HostModule> load(const std::string& path);

    // Releases the factory, calls "ExitDll" and unloads the library.
    ~HostModule();
    HostModule(const HostModule&) = delete;
    HostModule& operator=(const HostModule&) = delete;

    Quillmark::IPluginFactory& factory() const { return *m_factory; }
    const Quillmark::FactoryInfoRecord& factoryInfo() const { return m_factoryInfo; }
    // The classes in the factory's order, in the UTF-16 form.
    const std::vector<Quillmark::ClassInfoWideRecord>& classes() const { return m_classes; }

private:
    HostModule(Quillmark::OPtr<Quillmark::FModule> module, Quillmark::IPluginFactory& factory);

    Quillmark::OPtr<Quillmark::FModule> m_module;
    // Held by the module record while the library is loaded.
    Quillmark::IPluginFactory* m_factory;
    Quillmark::FactoryInfoRecord m_factoryInfo {};
    std::vector<Quillmark::ClassInfoWideRecord> m_classes;
};

} // namespace hostsim
