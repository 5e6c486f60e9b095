// A module for the host's tests: its service registers with the host as a module's service
// does (its event loop on the host's run loop, idle calls, project notification, a
// dependent of the project, a private instance, a command) and takes it all back in its
// terminate, which the host's shutdown gate may refuse. It counts the loads of its copy.

#include "HostTestModuleClasses.h"

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/object/VariantValue.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/components/CPluginFactory.h"
#include "base/modules/components/IPluginBase.h"
#include "base/modules/host/HostRunLoopAttachment.h"
#include "base/modules/host/IHostAttributeAccess.h"
#include "base/modules/host/IHostAttributes.h"
#include "base/modules/host/IHostClassService.h"
#include "base/modules/host/IHostCommandTable.h"
#include "base/modules/host/IHostIdleService.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostShutdownGate.h"
#include "base/modules/host/IPlugDevice.h"
#include "base/modules/host/IProjectNotification.h"
#include "base/runtime/idle/IIdleHandler.h"

#include <cstring>

// C linkage keeps each exported name unmangled and default visibility keeps it in the symbol table
// even when the module is built with hidden symbols, so the entry points can be found by their
// plain names.
#define HOST_TEST_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

using namespace Quillmark;

namespace {

// Null comes back both when the directory itself is null and when it doesn't have the service, so
// callers test only the result and need no check of m_directory first. The reference obtained by
// the lookup is adopted, not added to, and is released when the returned pointer goes out of
// scope.
template<class Service>
OPtr<Service> lookup(IHostServiceDirectory* directory)
{
    void* found = nullptr;
    if (!directory || directory->lookupService(Service::iid, &found) != kResultOk)
        return nullptr;
    return adoptRef(static_cast<Service*>(found));
}

OPtr<IHostServiceDirectory> directoryOf(FUnknown* context)
{
    return adoptRef(queryInterfaceOf<IHostServiceDirectory>(context));
}

// Writes an integer to the host's root attributes, which is how the service leaves its results
// where they can be read. Without a directory or root attributes the write is silently dropped.
void setRootAttribute(IHostServiceDirectory* directory, const char8* name, int64 number)
{
    VariantValue value;
    value.type = VariantValue::kInteger;
    value.intValue = number;
    if (OPtr<IHostAttributes> root = lookup<IHostAttributes>(directory))
        root->setAttribute(name, value);
}

// The private class that TestService creates through the class service. It has no window, so open,
// close and edit all answer kResultFalse; its only state is one number, loaded and saved through
// the host's attribute access.
class TestSetup final : public FObject, public IPluginBase, public IPlugDevice {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IPluginBase>(iid, this, obj) || answerInterface<IPlugDevice>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }

    tresult initialize(FUnknown* context) override
    {
        m_directory = directoryOf(context);
        return m_directory ? kResultOk : kResultFalse;
    }
    tresult terminate() override
    {
        m_directory = nullptr;
        return kResultOk;
    }

    const char8* getName() override { return ""; }
    void reset() override { }
    void loadState(FUnknown* container) override
    {
        // m_number is passed by address and stays as it was if the access service is missing, so a
        // setup that was never loaded saves kHostTestFirstNumber.
        if (OPtr<IHostAttributeAccess> access = lookup<IHostAttributeAccess>(m_directory))
            access->getIntAttribute(container, kHostTestNumberKey, &m_number);
    }
    void saveState(FUnknown* container) override
    {
        if (OPtr<IHostAttributeAccess> access = lookup<IHostAttributeAccess>(m_directory))
            access->setIntAttribute(container, kHostTestNumberKey, m_number);
    }
    tresult open() override { return kResultFalse; }
    tresult close() override { return kResultFalse; }
    tresult edit() override { return kResultFalse; }
    void* getWindow() override { return nullptr; }
    bool isEnabled() override { return true; }
    bool isVisible() override { return true; }

private:
    IPtr<IHostServiceDirectory> m_directory;
    int32 m_number = kHostTestFirstNumber;
};

// One object plays all the host-facing roles: the same pointer is registered as idle handler,
// project notification and dependent. Whatever initialize or projectActivated registers must be
// taken back in terminate, or the host would keep a pointer to an object that may be gone.
class TestService final : public FObject, public IPluginBase, public IIdleHandler, public IProjectNotification {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IPluginBase>(iid, this, obj) || answerInterface<IIdleHandler>(iid, this, obj)
            || answerInterface<IProjectNotification>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }

    tresult initialize(FUnknown* context) override
    {
        // Attaching comes first, so a failure here returns before anything has been registered and
        // leaves nothing to undo.
        if (!HostRunLoopAttachment::attach(context))
            return kResultFalse;
        m_directory = directoryOf(context);
        if (OPtr<IHostIdleService> idle = lookup<IHostIdleService>(m_directory))
            idle->addIdleHandler(this);
        if (OPtr<IHostProjectRegistry> projects = lookup<IHostProjectRegistry>(m_directory))
            projects->addProjectNotification(this);
        if (OPtr<IHostClassService> classes = lookup<IHostClassService>(m_directory)) {
            TUID setup;
            kHostTestSetupClassId.toTUID(setup);
            m_setup = classes->createPrivateInstance(setup, 0, 0);
        }
        if (OPtr<IHostCommandTable> commands = lookup<IHostCommandTable>(m_directory))
            commands->registerCommand(kHostTestCategory, kHostTestCommand);
        // Only a missing directory fails the start. A single absent service merely skips its own
        // registration.
        return m_directory ? kResultOk : kResultFalse;
    }

    tresult terminate() override
    {
        // The gate is asked before anything is undone, so a refusal leaves the service fully
        // registered and working, and terminate can be called again later. If no gate is found,
        // shutdown goes ahead.
        OPtr<IHostShutdownGate> gate = lookup<IHostShutdownGate>(m_directory);
        if (gate && !gate->mayTerminate())
            return kResultFalse;
        OPtr<IHostClassService> classes = lookup<IHostClassService>(m_directory);
        if (classes && m_setup)
            classes->destroyPrivateInstance(m_setup);
        m_setup = nullptr;
        if (OPtr<IHostCommandTable> commands = lookup<IHostCommandTable>(m_directory))
            commands->removeCommand(kHostTestCategory, kHostTestCommand);
        // projectActivated makes this object a dependent of projects whose pointers it doesn't
        // keep, so null is passed here in place of a project.
        if (OPtr<IUpdateHandler> updates = lookup<IUpdateHandler>(m_directory))
            updates->removeDependent(nullptr, this);
        if (OPtr<IHostProjectRegistry> projects = lookup<IHostProjectRegistry>(m_directory))
            projects->removeProjectNotification(this);
        if (OPtr<IHostIdleService> idle = lookup<IHostIdleService>(m_directory))
            idle->removeIdleHandler(this);
        // The directory is released only now because every lookup above goes through it. Detaching
        // from the run loop comes last, mirroring initialize, where attaching comes first.
        m_directory = nullptr;
        HostRunLoopAttachment::detach();
        return kResultOk;
    }

    void onIdle() override
    {
        // The count rises on every call, but only the first kHostTestBusyIdles calls do any work.
        // With a limit of 3, calls one to three write 1, 2 and 3, and the fourth returns at once,
        // leaving 3 in the attribute.
        if (++m_idles > kHostTestBusyIdles)
            return;
        setRootAttribute(m_directory, kHostTestIdleAttribute, m_idles);
        // Runs once, on the first idle call, with the command that initialize registered.
        if (m_idles == 1) {
            if (OPtr<IHostCommandTable> commands = lookup<IHostCommandTable>(m_directory))
                commands->performCommand(kHostTestCategory, kHostTestCommand);
        }
    }

    void projectActivated(FUnknown* project) override
    {
        OPtr<IHostProject> face = adoptRef(queryInterfaceOf<IHostProject>(project));
        // The cast drops any fraction of the rate, so 44100.5 would be stored as 44100. An object
        // that doesn't offer IHostProject is recorded as 0.
        setRootAttribute(m_directory, kHostTestProjectAttribute, face ? static_cast<int64>(face->sampleRate()) : 0);
        if (OPtr<IUpdateHandler> updates = lookup<IUpdateHandler>(m_directory))
            updates->addDependent(project, this);
    }
    void projectDeactivated(FUnknown* project) override
    {
        if (OPtr<IUpdateHandler> updates = lookup<IUpdateHandler>(m_directory))
            updates->removeDependent(project, this);
    }
    void projectChanged(FUnknown*) override { }
    // Closing takes the same path as deactivating, so the dependency is dropped even if a project
    // closes without being deactivated first.
    void projectClosed(FUnknown* project) override { projectDeactivated(project); }
    tresult canCloseProject(FUnknown*) override { return kResultOk; }

    // Each message overwrites the one before, so the attribute holds only the latest.
    void update(FUnknown*, int32 message) override { setRootAttribute(m_directory, kHostTestUpdateAttribute, message); }

private:
    IPtr<IHostServiceDirectory> m_directory;
    // A handle, not a counted reference: terminate must give it back through
    // destroyPrivateInstance. It stays null if the class service wasn't found.
    IHostClassService::InstanceHandle m_setup = nullptr;
    int32 m_idles = 0;
};

// The classes inherit several interfaces, so the cast through IPluginBase settles which base the
// returned FUnknown pointer refers to. The new object's first reference passes to the caller.
template<class Object>
FUnknown* createObject(void*)
{
    return static_cast<IPluginBase*>(new Object);
}

void registerTestClass(const FUID& cid, const char8* category, const char8* name, CPluginFactory::CreateFunction create)
{
    ClassInfoRecord record;
    // Zeroing the record and copying at most one byte less than each field's size keeps the text
    // terminated: a name too long for its field is cut, not left without an end.
    std::memset(&record, 0, sizeof record);
    cid.toTUID(record.cid);
    record.cardinality = 1;
    std::strncpy(record.category, category, sizeof record.category - 1);
    std::strncpy(record.name, name, sizeof record.name - 1);
    CPluginFactory::registerClass(record, create);
}

void registerTestClasses()
{
    // Both classes must be registered, since TestService asks the host for the setup by
    // kHostTestSetupClassId during its own initialize.
    registerTestClass(kHostTestServiceClassId, "Service", "Host Test Service", &createObject<TestService>);
    registerTestClass(kHostTestSetupClassId, "Private", kHostTestSetupName, &createObject<TestSetup>);
}

// The loads of this copy of the module: a module unloaded for good starts again at 0.
int loadsOfThisCopy = 0;

} // namespace

HOST_TEST_MODULE_EXPORT bool InitDll()
{
    ++loadsOfThisCopy;
    return true;
}

HOST_TEST_MODULE_EXPORT int HostTestModuleLoads()
{
    return loadsOfThisCopy;
}

// The load count is deliberately left alone here: it counts calls of InitDll and doesn't go down
// on exit, so a copy that stays in memory and is initialized again reports 2.
HOST_TEST_MODULE_EXPORT bool ExitDll()
{
    return true;
}

HOST_TEST_MODULE_EXPORT IPluginFactory* GetPluginFactory()
{
    FactoryInfoRecord info;
    std::memset(&info, 0, sizeof info);
    std::strncpy(info.vendor, "Quillmark Tests", sizeof info.vendor - 1);
    info.flags = FactoryInfoRecord::kUnicode;
    // The registration function is handed over, not called here, so the class list is filled in
    // under the factory's control.
    return CPluginFactory::acquire(info, &registerTestClasses);
}
