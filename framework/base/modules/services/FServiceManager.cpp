#include "base/modules/services/FServiceManager.h"

#include "base/modules/IModuleApplication.h"
#include "base/modules/components/FComponentRegistry.h"
#include "base/modules/services/FRunningService.h"
#include "base/modules/services/FServiceCategory.h"
#include "base/modules/services/FServiceProvider.h"
#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmIterator.h"

namespace Quillmark {

FServiceManager& FServiceManager::instance()
{
    static FServiceManager manager;
    return manager;
}

FServiceManager::FServiceManager()
{
    m_categories.setOwnership(CmContainer::kOwned);
    m_running.setOwnership(CmContainer::kOwned);
    addCategory("Service", &FServiceProvider::instance());
}

FServiceManager::~FServiceManager()
{
    stopAllServices();
}

FServiceCategory* FServiceManager::findCategory(const char8* name) const
{
    for (auto it = m_categories.newIterator(); !it->done();) {
        auto* category = static_cast<FServiceCategory*>(it->next());
        if (category->getName().compare(ConstString(name), ConstString::kCaseSensitive) == 0)
            return category;
    }
    return nullptr;
}

FRunningService* FServiceManager::findRunning(const FUID& classId) const
{
    for (auto it = m_running.newIterator(); !it->done();) {
        auto* running = static_cast<FRunningService*>(it->next());
        if (running->getCID() == classId)
            return running;
    }
    return nullptr;
}

void FServiceManager::addCategory(const char8* name, FUnknown* hostContext)
{
    if (!name)
        return;
    if (FServiceCategory* category = findCategory(name)) {
        if (hostContext)
            category->setHostContext(hostContext);
        return;
    }
    m_categories.append(new FServiceCategory(name,
        hostContext ? hostContext : &FServiceProvider::instance()));
}

bool FServiceManager::startService(FComponentDescription& component, FUnknown* hostContext)
{
    OPtr<FUnknown> instance = adoptRef(component.createInstance(nullptr));
    if (!instance)
        return false;
    OPtr<IPluginBase> service = adoptRef(queryInterfaceOf<IPluginBase>(instance));
    if (!service)
        return false;
    showModuleStatusText(component.name().wideText());
    if (service->initialize(hostContext) != kResultOk) {
        service->terminate();
        return false;
    }
    IPluginBase* runningService = service;
    FUnknown* runningInstance = instance;
    runningService->addRef();
    runningInstance->addRef();
    m_running.append(new FRunningService(runningService, runningInstance, component.getCID()));
    return true;
}

int32 FServiceManager::startAllServices()
{
    FComponentRegistry& registry = FComponentRegistry::instance();
    int32 started = 0;
    for (auto it = m_categories.newIterator(); !it->done();) {
        auto* category = static_cast<FServiceCategory*>(it->next());
        registry.scanModules();
        const char8* name = category->getName().narrowText();
        for (int32 i = 0; FComponentDescription* component = registry.findComponent(name, i); ++i) {
            if (!component->isAvailable())
                continue;
            if (startService(*component, category->getHostContext()))
                ++started;
            else
                component->setAvailable(false);
        }
    }
    return started;
}

bool FServiceManager::startServiceByCID(const FUID& classId)
{
    if (findRunning(classId))
        return false;
    FComponentDescription* component = FComponentRegistry::instance().findComponentByCID(classId);
    if (!component)
        return false;
    FServiceCategory* category = findCategory(component->getCategory());
    return category && startService(*component, category->getHostContext());
}

bool FServiceManager::stopService(const FUID& classId)
{
    FRunningService* running = findRunning(classId);
    if (!running || !running->terminate())
        return false;
    m_running.remove(running);
    return true;
}

IPluginBase* FServiceManager::getService(const FUID& classId) const
{
    FRunningService* running = findRunning(classId);
    return running ? running->getService() : nullptr;
}

bool FServiceManager::stopAllServices()
{
    m_running.removeAll();
    return true;
}

void FServiceManager::collectComponents(CmContainer& container) const
{
    FComponentRegistry& registry = FComponentRegistry::instance();
    registry.scanModules();
    for (auto it = m_categories.newIterator(); !it->done();) {
        const char8* name = static_cast<FServiceCategory*>(it->next())->getName().narrowText();
        for (int32 i = 0; FComponentDescription* component = registry.findComponent(name, i); ++i)
            container.add(component);
    }
}

void FServiceManager::saveAvailability() const
{
    for (auto it = m_categories.newIterator(); !it->done();)
        FComponentRegistry::instance().saveAvailability(
            static_cast<FServiceCategory*>(it->next())->getName().narrowText());
}

} // namespace Quillmark
