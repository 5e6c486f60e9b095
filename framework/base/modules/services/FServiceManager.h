#pragma once

#include "base/core/object/FUID.h"
#include "base/objects/containers/CmLinkedList.h"

namespace Quillmark {

class FComponentDescription;
class FServiceCategory;
class FRunningService;
class IPluginBase;

// Starts the components of service categories as services: creates each, initializes it
// through IPluginBase with its category's host context, keeps it while it runs and stops
// it on request. It starts with the category "Service", whose host context is the
// service provider. Used from one thread; destroying it stops every running service.
class FServiceManager : public CmObject {
    QM_CLASS(FServiceManager, CmObject)
public:
    // The process-wide manager, made on first use.
    static FServiceManager& instance();

    FServiceManager();
    ~FServiceManager() override;

    FServiceManager(const FServiceManager&) = delete;
    FServiceManager& operator=(const FServiceManager&) = delete;

    // Sets the host context of a known category when one is given; a new category gets
    // the given context, or the service provider without one.
    void addCategory(const char8* name, FUnknown* hostContext);
    // True when the component was created, answers IPluginBase and initialized.
    bool startService(FComponentDescription& component, FUnknown* hostContext);
    // Starts every available component of every category; one that fails is marked
    // unavailable. The number started.
    int32 startAllServices();
    // False when a service of the class id runs already or no component has it.
    bool startServiceByCID(const FUID& classId);
    // False when none runs or its terminate fails (it then keeps running).
    bool stopService(const FUID& classId);
    // No reference added; null when none runs.
    IPluginBase* getService(const FUID& classId) const;
    bool stopAllServices();
    // Adds every component of every category to the container, in category order.
    void collectComponents(CmContainer& container) const;
    // Stores the available flags of every category's components.
    void saveAvailability() const;

private:
    FServiceCategory* findCategory(const char8* name) const;
    FRunningService* findRunning(const FUID& classId) const;

    CmLinkedList m_categories;
    CmLinkedList m_running;
};

} // namespace Quillmark
