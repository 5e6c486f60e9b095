#include "extension/module/KIVPluginBase.h"

#include "base/core/object/VariantValue.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/core/thread/FLockGuard.h"
#include "base/modules/host/HostRunLoopAttachment.h"
#include "base/modules/host/IHostApplicationInfo.h"
#include "base/modules/host/IHostAttributes.h"
#include "base/modules/host/IHostIdleService.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostShutdownGate.h"
#include "base/modules/host/IHostValueStore.h"
#include "base/modules/services/FObjectComparer.h"
#include "base/objects/files/PlatformResource.h"
#include "base/runtime/idle/IIdleClock.h"
#include "extension/device/KIV_DeviceManager.h"
#include "extension/module/DeskbridgeDevices.h"
#include "extension/net/KIV_Communication.h"
#include "extension/net/NetworkSetup.h"
#include "extension/settings/HostQueries.h"
#include "extension/setup/SetupWindowManager.h"
#include "platform/system/DebugOutput.h"
#include "platform/process/ModuleResource.h"
#include "ui/application/application/UPluginApplication.h"
#include "ui/application/controller/HostInputLink.h"
#include "ui/application/controller/UController.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/window/ModuleDisplay.h"

#include <cmath>
#include <new>
#include <utility>

using namespace Quillmark;

namespace {

// The module's extension object while it lives; it holds no reference.
KIVPluginBase* liveExtensionObject = nullptr;

// The extension object's unit kinds are the registry's, in the same order.
static_assert(int32(KIVPluginBase::kFaderUnit) == KIV_Device::kFaderUnit
    && int32(KIVPluginBase::kMasterUnit) == KIV_Device::kMasterUnit && int32(KIVPluginBase::kIoRack) == KIV_Device::kIoRack
    && int32(KIVPluginBase::kMadiDanteInterface) == KIV_Device::kMadiDanteInterface
    && int32(KIVPluginBase::kUnitKindCount) == KIV_Device::kKindCount);

// The host's setup class of each unit kind.
const DeskbridgeClassTable::Row unitClassRows[KIVPluginBase::kUnitKindCount] = {
    DeskbridgeClassTable::kFaderSetupRow,
    DeskbridgeClassTable::kMasterSetupRow,
    DeskbridgeClassTable::kIoSetupRow,
    DeskbridgeClassTable::kMadiDanteSetupRow,
};

// The host product code of the host the context stands for: from its application name.
int16 hostProductCodeOf(FUnknown* context)
{
    const OPtr<IHostApplicationInfo> info(queryInterfaceOf<IHostApplicationInfo>(context), Adopt);
    if (!info)
        return 0;
    if (equalsIgnoreCase(info->getApplicationName(), "Tessly"))
        return NetworkSetup::kTessly;
    if (equalsIgnoreCase(info->getApplicationName(), "Lumbra"))
        return NetworkSetup::kLumbra;
    return 0;
}

// The mouse buttons held now, as the framework's controller reads them.
int32 heldMouseButtons()
{
    UController* controller = UController::instance();
    return controller ? controller->getMouseButtonState() : 0;
}

// Milliseconds of the process clock (the controller's, which a test may set).
int32 processClockTicks()
{
    UController* controller = UController::instance();
    return controller ? controller->ticks() : IIdleClock::system().ticks();
}

// A project's sample rate, or 0 when the object is no project.
double sampleRateOf(FUnknown* object)
{
    const OPtr<IHostProject> project(queryInterfaceOf<IHostProject>(object), Adopt);
    return project ? project->sampleRate() : 0;
}

} // namespace

KIVPluginBase* KIVPluginBase::acquire()
{
    if (liveExtensionObject) {
        liveExtensionObject->addRef();
        return liveExtensionObject;
    }
    return new (std::nothrow) KIVPluginBase;
}

KIVPluginBase* KIVPluginBase::instance()
{
    return liveExtensionObject;
}

IHostServiceDirectory* KIVPluginBase::serviceDirectory()
{
    return liveExtensionObject ? liveExtensionObject->m_serviceDirectory.get() : nullptr;
}

KIV_DeviceManager* KIVPluginBase::deviceRegistry()
{
    return liveExtensionObject ? liveExtensionObject->m_deviceRegistry.get() : nullptr;
}

OPtr<IHostProjectRegistry> KIVPluginBase::lookupProjectRegistry(IHostServiceDirectory* directory)
{
    return lookupHostService<IHostProjectRegistry>(directory);
}

bool KIVPluginBase::setIntegerAttribute(IHostAttributes* attributes, const char8* name, int32 value)
{
    if (!attributes)
        return false;
    VariantValue variant;
    variant.type = VariantValue::kInteger;
    variant.intValue = value;
    return attributes->setAttribute(name, variant) == kResultOk;
}

KIVPluginBase::KIVPluginBase()
{
    liveExtensionObject = this;
}

KIVPluginBase::~KIVPluginBase()
{
    if (liveExtensionObject == this)
        liveExtensionObject = nullptr;
}

void KIVPluginBase::setRecheckPending()
{
    FLockGuard guard(&m_lock);
    m_recheckPending = true;
}

bool KIVPluginBase::isRecheckPending()
{
    FLockGuard guard(&m_lock);
    return m_recheckPending;
}

void KIVPluginBase::setConnectionQuestion(ConnectionQuestion question)
{
    m_connectionQuestion = std::move(question);
}

tresult KIVPluginBase::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IPluginBase>(iid, this, obj) || answerInterface<FUnknown>(iid, unknown(), obj)
        || answerInterface<IIdleHandler>(iid, this, obj)
        || answerInterface<IProjectNotification>(iid, this, obj))
        return kResultOk;
    if (obj)
        *obj = nullptr;
    return kNoInterface;
}

template<class Service>
OPtr<Service> KIVPluginBase::lookupService() const
{
    return lookupHostService<Service>(m_serviceDirectory.get());
}

// The framework's copy in this module finds the module's resources by itself, so there is
// no instance handle to hand it.
tresult KIVPluginBase::initialize(FUnknown* context)
{
    const int16 hostProductCode = hostProductCodeOf(context);
    takeHostServices(context);
    if (!attachToHostRunLoop(context)) {
        platform::debugOutput("deskbridge: the host offers no run loop; the extension does not start\n");
        undoHostRegistrations();
        return kResultFalse;
    }
    if (!startApplication()) {
        detachFromHostRunLoop();
        undoHostRegistrations();
        return kResultFalse;
    }
    loadSkinArchive();
    createCommunicationCore(hostProductCode);
    if (m_serviceDirectory) {
        createWindowManagers();
        createSetupObjects();
    }
    return kResultOk;
}

// The host's directory, audio system and project registry are kept; the module's reports go
// to the host's log; the project notification and the idle handler are registered.
void KIVPluginBase::takeHostServices(FUnknown* context)
{
    m_serviceDirectory = OPtr<IHostServiceDirectory>(queryInterfaceOf<IHostServiceDirectory>(context), Adopt);
    if (!m_serviceDirectory)
        return;
    m_logRoute = HostLogRoute::open(m_serviceDirectory.get());
    m_audioSystem = lookupService<IHostAudioSystem>();
    m_projectRegistry = lookupService<IHostProjectRegistry>();
    if (m_projectRegistry)
        m_projectRegistry->addProjectNotification(this);
    if (const OPtr<IHostIdleService> idle = lookupService<IHostIdleService>())
        idle->addIdleHandler(this);
}

// A failed start leaves the host nothing to call.
void KIVPluginBase::undoHostRegistrations()
{
    if (m_projectRegistry)
        m_projectRegistry->removeProjectNotification(this);
    if (const OPtr<IHostIdleService> idle = lookupService<IHostIdleService>())
        idle->removeIdleHandler(this);
    m_logRoute.reset();
}

bool KIVPluginBase::startApplication()
{
    if (UApplication::instance())
        return true;
    m_application = adoptRef(new UPluginApplication(kApplicationName));
    return m_application->initialize();
}

// A missing or broken archive leaves the skin empty; the windows then show nothing.
void KIVPluginBase::loadSkinArchive()
{
    PlatformResource archive(PlatformResource::kRawData, SetupWindowManager::kSkinArchiveName, platform::ownModule());
    UIWizard::instance().loadFromArchive(archive);
}

void KIVPluginBase::createSetupObjects()
{
    const OPtr<IHostClassService> classes = lookupService<IHostClassService>();
    if (!classes)
        return;
    showClass(classes.get(), m_setupModelClass, DeskbridgeClassTable::kSetupModelRow);
    showClass(classes.get(), m_extensionSetupClass, DeskbridgeClassTable::kExtensionSetupRow);
}

tresult KIVPluginBase::terminate()
{
    if (const OPtr<IHostShutdownGate> gate = lookupService<IHostShutdownGate>()) {
        if (!gate->mayTerminate())
            return kResultFalse;
    }
    removeUnitClasses();
    deleteWindowManagers();
    stopNetwork();
    if (m_serviceDirectory && m_projectRegistry)
        m_projectRegistry->removeProjectNotification(this);
    // A project still active keeps the object watched; nothing may call it once it is gone.
    if (const OPtr<IUpdateHandler> updates = lookupService<IUpdateHandler>())
        updates->removeDependent(nullptr, this);
    if (const OPtr<IHostClassService> classes = lookupService<IHostClassService>()) {
        removeClass(classes.get(), m_setupModelClass);
        removeClass(classes.get(), m_extensionSetupClass);
    }
    if (const OPtr<IHostIdleService> idle = lookupService<IHostIdleService>())
        idle->removeIdleHandler(this);
    // The network's threads have ended: nothing of the module writes to the log from here.
    m_logRoute.reset();
    m_serviceDirectory = nullptr;
    m_application = nullptr;
    // The skin loaded by initialize goes with the application, so that nothing of it
    // outlives the module.
    UIWizard::releaseInstance();
    // Nothing of the module is on the display any more; its connection goes before the
    // loop that serves it lets the host's run loop go.
    ModuleDisplay::close();
    detachFromHostRunLoop();
    return kResultOk;
}

// The I/O rack's class goes too while its dialog runs a modal dialog: the dialog is closed
// first, since a class kept here would outlive the extension.
void KIVPluginBase::removeUnitClasses()
{
    const OPtr<IHostClassService> classes = lookupService<IHostClassService>();
    for (int32 kind = 0; kind < kUnitKindCount; ++kind) {
        if (kind == kIoRack && isModalDialogRunning())
            closeIoRackDialog();
        removeClass(classes.get(), m_unitClasses[kind]);
    }
}

void KIVPluginBase::onIdle()
{
    if (!m_networkStarted) {
        startNetwork();
        m_networkStarted = true;
    }
    settleAfterMouse();
    FLockGuard guard(&m_lock);
    if (m_recheckPending) {
        m_recheckPending = false;
        bringUnitClassesInStep();
    }
    if (m_settled)
        reopenAskedWindows();
}

// A held button starts the wait again; the wait ends after three idle calls and 0.1 s.
void KIVPluginBase::settleAfterMouse()
{
    const int32 now = processClockTicks();
    if (heldMouseButtons() != 0) {
        m_settled = false;
        m_idleCount = 0;
        m_settleTime = now;
    }
    if (m_settled)
        return;
    if (m_idleCount < kSettleIdleCalls) {
        ++m_idleCount;
        return;
    }
    const uint32 waited = static_cast<uint32>(now) - static_cast<uint32>(m_settleTime);
    if (waited >= static_cast<uint32>(kSettleMilliseconds))
        m_settled = true;
    else
        ++m_idleCount;
}

void KIVPluginBase::bringUnitClassesInStep()
{
    const OPtr<IHostClassService> classes = lookupService<IHostClassService>();
    for (int32 kind = 0; kind < kUnitKindCount; ++kind)
        bringUnitClassInStep(static_cast<UnitKind>(kind), classes.get());
}

// A class is shown at once and removed only when the mouse has settled; until then the
// re-check stays pending.
void KIVPluginBase::bringUnitClassInStep(UnitKind kind, IHostClassService* classes)
{
    IHostClassService::InstanceHandle& handle = m_unitClasses[kind];
    if (isUnitConnected(kind)) {
        showClass(classes, handle, unitClassRows[kind]);
        return;
    }
    if (!m_settled || (kind == kIoRack && handle && isModalDialogRunning())) {
        m_recheckPending = true;
        return;
    }
    removeClass(classes, handle);
}

// The connection kinds of a unit kind are the unit-key kinds of its factory row.
bool KIVPluginBase::isUnitConnected(UnitKind kind)
{
    const KIV_DeviceFactory::Range& unitKinds = deskbridgeDeviceFactories()[kind].unitKinds;
    for (int32 connectionKind = unitKinds.first; connectionKind <= unitKinds.last; ++connectionKind) {
        if (m_connectionQuestion ? m_connectionQuestion(connectionKind) : hasSessionConnection(connectionKind))
            return true;
    }
    return false;
}

bool KIVPluginBase::isModalDialogRunning() const
{
    const OPtr<IHostValueStore> store = lookupService<IHostValueStore>();
    int32 value = 0;
    return store && store->getInt(kModalDialogSection, kModalDialogKey, &value) == kResultOk && value != 0;
}

void KIVPluginBase::showClass(IHostClassService* classes, IHostClassService::InstanceHandle& handle,
    DeskbridgeClassTable::Row row)
{
    if (!classes || handle)
        return;
    TUID cid;
    DeskbridgeClassTable::classId(row).toTUID(cid);
    handle = classes->createPrivateInstance(cid, 0, 0);
}

void KIVPluginBase::removeClass(IHostClassService* classes, IHostClassService::InstanceHandle& handle)
{
    if (!classes || !handle)
        return;
    classes->destroyPrivateInstance(handle);
    handle = nullptr;
}

void KIVPluginBase::projectActivated(FUnknown* project)
{
    m_projectSampleRate = sampleRateOf(project);
    watchProject(project, true);
    setRecheckPending();
}

void KIVPluginBase::projectDeactivated(FUnknown* project)
{
    watchProject(project, false);
    setRecheckPending();
}

// Watched: the project, then the audio system; given up in the reverse order. A missing
// object is skipped: the update handler reads a null object as every object.
void KIVPluginBase::watchProject(FUnknown* project, bool watch)
{
    const OPtr<IUpdateHandler> updates = lookupService<IUpdateHandler>();
    if (!updates)
        return;
    FUnknown* watched[2] = { project, m_audioSystem.get() };
    if (!watch)
        std::swap(watched[0], watched[1]);
    for (FUnknown* object : watched) {
        if (!object)
            continue;
        if (watch)
            updates->addDependent(object, this);
        else
            updates->removeDependent(object, this);
    }
}

void KIVPluginBase::update(FUnknown* changedUnknown, int32 message)
{
    if (m_audioSystem && FObjectComparer::instance().isSameObject(changedUnknown, m_audioSystem.get()) == kResultOk) {
        if (message == IHostAudioSystem::kChanged)
            setRecheckPending();
        return;
    }
    if (message != IHostProject::kChanged)
        return;
    const OPtr<IHostProject> project(queryInterfaceOf<IHostProject>(changedUnknown), Adopt);
    if (!project)
        return;
    const double rate = project->sampleRate();
    if (rate == m_projectSampleRate && !std::isnan(rate))
        return;
    m_projectSampleRate = rate;
    setRecheckPending();
}

// The mouse buttons held in the host are optional; the run loop is not.
bool KIVPluginBase::attachToHostRunLoop(FUnknown* context)
{
    if (!HostRunLoopAttachment::attach(context))
        return false;
    HostInputLink::attach(context);
    return true;
}

void KIVPluginBase::detachFromHostRunLoop()
{
    HostInputLink::detach();
    HostRunLoopAttachment::detach();
}

void KIVPluginBase::createCommunicationCore(int16 hostProductCode)
{
    m_communication = adoptRef(new KIV_Communication(hostProductCode));
}

void KIVPluginBase::startNetwork()
{
    m_deviceRegistry = std::make_unique<KIV_DeviceManager>(m_serviceDirectory.get(), this, deskbridgeDeviceFactories());
    if (m_communication)
        m_communication->startup(m_serviceDirectory.get(), m_deviceRegistry.get());
}

// The core's last release stops its threads before the registry they deliver to goes.
void KIVPluginBase::stopNetwork()
{
    if (m_deviceRegistry)
        m_deviceRegistry->removeAll();
    m_communication = nullptr;
    m_deviceRegistry.reset();
}

bool KIVPluginBase::hasSessionConnection(int32 kind)
{
    return m_communication && m_communication->hasConnectionKind(kind);
}

void KIVPluginBase::createWindowManagers()
{
    const KIV_DeviceFactoryTable& kinds = deskbridgeDeviceFactories();
    for (int32 kind = 0; kind < kUnitKindCount; ++kind) {
        if (const KIV_DeviceFactory::CreateSetupWindow create = kinds[kind].createSetupWindow)
            m_setupWindows[kind] = create(m_serviceDirectory.get(), m_communication.get());
    }
    for (const std::unique_ptr<IUnitSetupWindow>& windows : m_setupWindows) {
        if (windows)
            windows->attach();
    }
}

// In the order they were made; each closes its open window when it goes.
void KIVPluginBase::deleteWindowManagers()
{
    for (std::unique_ptr<IUnitSetupWindow>& windows : m_setupWindows)
        windows.reset();
}

void KIVPluginBase::reopenAskedWindows()
{
    for (const std::unique_ptr<IUnitSetupWindow>& windows : m_setupWindows) {
        if (windows)
            windows->reopenWhenAsked();
    }
}

void KIVPluginBase::closeIoRackDialog()
{
    if (m_setupWindows[kIoRack])
        m_setupWindows[kIoRack]->closeWindow();
}
