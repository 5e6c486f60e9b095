/*
 * Turns a class name into a live device object and asks that object for its window. choose goes
 * through entry, which looks in m_entries first and creates, checks and initializes the object
 * only on a miss, so later choices reach the same object. After clear, a choice makes its object
 * anew.
 */
#include "host/windows/HostDeviceMenu.h"

#include "host/modules/HostClassService.h"
#include "host/objects/HostRecord.h"

#include "base/modules/components/IPluginBase.h"
#include "base/modules/host/IPlugDevice.h"

using namespace Quillmark;

namespace hostsim {

namespace {

// The category of the modules' device-menu classes.
constexpr const char8* kPrivateCategory = "Private";

} // namespace

FUnknown* HostDeviceMenu::entry(const std::string& className)
{
    auto known = m_entries.find(className);
    if (known != m_entries.end())
        return known->second.get();
    OPtr<FUnknown> made = adoptRef(m_classes.createComponent(kPrivateCategory, className.c_str(), nullptr));
    OPtr<IPlugDevice> device = adoptRef(queryInterfaceOf<IPlugDevice>(made.get()));
    // Nothing is stored for a refused class, so the next choice of the name tries to create it
    // again.
    if (!device)
        return nullptr;
    if (OPtr<IPluginBase> base = adoptRef(queryInterfaceOf<IPluginBase>(made.get())))
        base->initialize(&m_context);
    // Taken before the move empties made; the map's reference keeps the pointer good until clear.
    FUnknown* kept = made.get();
    m_entries.emplace(className, std::move(made));
    return kept;
}

HostDeviceMenu::Result HostDeviceMenu::choose(const std::string& className)
{
    OPtr<IPlugDevice> device = adoptRef(queryInterfaceOf<IPlugDevice>(entry(className)));
    if (!device) {
        m_record.add("device menu " + className + ": no entry");
        return Result::kNoEntry;
    }
    const bool shown = device->getWindow() != nullptr;
    m_record.add("device menu " + className + (shown ? ": window" : ": no window"));
    return shown ? Result::kWindow : Result::kNoWindow;
}

void HostDeviceMenu::clear()
{
    // Each object is terminated while the map still holds it; the release follows for all
    // together.
    for (auto& [name, object] : m_entries) {
        if (OPtr<IPluginBase> base = adoptRef(queryInterfaceOf<IPluginBase>(object.get())))
            base->terminate();
    }
    m_entries.clear();
}

} // namespace hostsim
