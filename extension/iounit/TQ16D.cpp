#include "extension/iounit/TQ16D.h"

#include "extension/iounit/IoUnits.h"
#include "extension/iounit/TQ16D_EncodeOpenProperty.h"
#include "extension/iounit/TQ16D_EncodeZVDM.h"
#include "extension/settings/unit/SetupDeviceTQ16D.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/headamp/IHandler2.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostValueStore.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

namespace RUX {

KIV_DeviceFactory TQ16D::deviceFactory()
{
    KIV_DeviceFactory factory { &create, &ITQ16D_Device::iid, &IoUnits::createShared, &IoUnits::destroyShared };
    factory.attachRegistry = &IoUnits::attachRegistry;
    return factory;
}

OPtr<KIV_Device> TQ16D::create(IHostServiceDirectory* hostContext, IUnitCommunication* communication, int32 unitId,
    int32 deviceKey, uint64 unitDescriptor)
{
    const bool rackKey = deviceKey >= IoUnits::kFirstDeviceKey && deviceKey <= IoUnits::kLastDeviceKey;
    if (!rackKey || int32(unitDescriptor & 0xFFFF) == IoUnits::kMadiDanteUnitKind)
        return nullptr;
    return adoptRef<KIV_Device>(new TQ16D(hostContext, communication, unitId, deviceKey, unitDescriptor));
}

TQ16D::TQ16D(IHostServiceDirectory* hostContext, IUnitCommunication* communication, int32 unitId, int32 deviceKey,
    uint64 unitDescriptor)
    : KIV_Device(hostContext, communication, unitId, deviceKey, unitDescriptor)
    , m_controlRoomAccess(hostContext)
    , m_hostStore(lookupHostService<IHostValueStore>(hostContext))
    , m_projectRegistry(lookupHostService<IHostProjectRegistry>(hostContext))
    , m_updateHandler(lookupHostService<IUpdateHandler>(hostContext))
{
}

TQ16D::~TQ16D()
{
    if (m_attachedProject)
        detachProject(m_attachedProject);
    clearDefaultBusList();
    deleteProjectBusLists();
    if (m_danteHandler)
        m_danteHandler->removeListener(this);
    m_danteHandler = nullptr;
    m_danteHandler2 = nullptr;
    sendDirectMonitorClose();
    if (m_projectRegistry)
        m_projectRegistry->removeProjectNotification(this);
    unwatchControlRoom();
}

tresult TQ16D::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IProjectNotification>(iid, this, obj) || answerInterface<ITQ16D_Device>(iid, this, obj))
        return kResultOk;
    return KIV_Device::queryInterface(iid, obj);
}

bool TQ16D::initialize()
{
    m_selectedCardName.assign("");
    char8 stored[kStoredTextLength] {};
    if (m_hostStore && m_hostStore->getString(kStoreSection, kSelectedCardKey, stored, kStoredTextLength) == kResultOk)
        m_selectedCardName.assign(stored);
    setSetupDevice(adoptRef(new SetupDeviceTQ16D(hostContext(), communication(), uint32(deviceId()))).get());
    watchControlRoom();
    m_resyncRequested = true;
    m_sampleRate = 0;
    if (m_projectRegistry) {
        m_projectRegistry->addProjectNotification(this);
        m_projectPending = m_projectRegistry->getActiveProject() != nullptr;
    }
    m_rackCount = IoUnits::countRacks();
    markInitialized();
    return true;
}

void TQ16D::watchControlRoom()
{
    TrackMixer::IMixerObject* controlRoom = m_controlRoomAccess.controlRoom();
    if (!m_updateHandler)
        return;
    m_outputSelectValue = controlRoom ? controlRoom->findValue("outputSelect") : nullptr;
    if (m_outputSelectValue)
        m_updateHandler->addDependent(m_outputSelectValue.get(), this);
    if (controlRoom)
        m_updateHandler->addDependent(controlRoom, this);
    if (IHostPortList* ports = m_controlRoomAccess.portRegistry())
        m_updateHandler->addDependent(ports, this);
}

void TQ16D::unwatchControlRoom()
{
    if (!m_updateHandler)
        return;
    m_updateHandler->removeDependent(m_controlRoomAccess.portRegistry(), this);
    m_updateHandler->removeDependent(m_outputSelectValue.get(), this);
    m_updateHandler->removeDependent(m_controlRoomAccess.controlRoom(), this);
    m_outputSelectValue = nullptr;
}

void TQ16D::onIdle()
{
    KIV_Device::onIdle();
    if (m_projectPending)
        attachProject();
}

FUnknown* TQ16D::activeProject() const
{
    return m_projectRegistry ? m_projectRegistry->getActiveProject() : nullptr;
}

BusList* TQ16D::projectBusList(FUnknown* project)
{
    return project && m_projectBusLists.contains(project) ? m_projectBusLists.lookup(project).value : nullptr;
}

void TQ16D::attachProject()
{
    FUnknown* project = activeProject();
    if (!project)
        return;
    if (m_updateHandler)
        m_updateHandler->addDependent(project, this);
    m_attachedProject = project;
    if (projectBusList(project))
        reactivateProjectBuses(project);
    else
        loadProjectBuses(project);
    m_routingPending = true;
    m_projectPending = false;
}

void TQ16D::detachProject(FUnknown* project)
{
    if (!project || project != m_attachedProject)
        return;
    if (m_updateHandler)
        m_updateHandler->removeDependent(project, this);
    if (BusList* list = projectBusList(project)) {
        deleteBusRecords(*list);
        delete list;
        m_projectBusLists.remove(project);
    }
    m_attachedProject = nullptr;
}

void TQ16D::projectActivated(FUnknown*)
{
    m_projectPending = true;
}

void TQ16D::projectDeactivated(FUnknown* project)
{
    if (m_updateHandler && project)
        m_updateHandler->removeDependent(project, this);
    if (project == m_attachedProject)
        m_attachedProject = nullptr;
}

void TQ16D::projectClosed(FUnknown* project)
{
    detachProject(project);
}

void TQ16D::notify(const char*, std::int32_t code, std::int64_t value1, std::int64_t)
{
    if (code == Dante::kModuleAnnouncement && value1 == Dante::kModuleTerminated) {
        m_danteHandler = nullptr;
        m_danteHandler2 = nullptr;
    }
}

bool TQ16D::sendDirectMonitorCommand(const uint8* bytes, uint32 length)
{
    TQ16D_EncodeZVDM command(bytes, length);
    return command.send(communication(), deviceId(), 0);
}

bool TQ16D::sendDirectMonitorClose()
{
    TQ16D_EncodeZVDM command;
    return command.sendClose(communication(), deviceId(), 0);
}

bool TQ16D::setSetupValue(const char8* item, const String& value, const String& unit, bool send)
{
    return forceSetupValue(item, value, unit, send);
}

bool TQ16D::forceSetupValue(const char8* item, const String& value, const String& unit, bool send)
{
    const IPtr<SetupDevice> setup = setupDevice();
    return setup && item && setup->sendHardwareSetup(String(item), value, unit, false, send);
}

bool TQ16D::openPropertyPage()
{
    TQ16D_EncodeOpenProperty request(unitKey());
    return request.send(communication(), deviceId(), 0);
}

int32 TQ16D::directMonitorCount()
{
    BusList* list = projectBusList(activeProject());
    int32 count = 0;
    if (!list)
        return count;
    for (const DirectMonitorInfo* record : *list)
        count += record->removed == 0 ? 1 : 0;
    return count;
}

DirectMonitorInfo* TQ16D::directMonitorAt(int32 n)
{
    BusList* list = projectBusList(activeProject());
    BusList& walked = list ? *list : m_defaultBusList;
    return n >= 0 && n < walked.count() ? walked.at(n) : nullptr;
}

void TQ16D::getSelectedCardName(String& name)
{
    name.assign(m_selectedCardName);
}

void TQ16D::setSelectedCardName(const String& name)
{
    if (name.compare(m_selectedCardName, String::kCaseSensitive) == 0)
        return;
    m_selectedCardName.assign(name);
    m_routingPending = true;
}

void TQ16D::clearDefaultBusList()
{
    deleteBusRecords(m_defaultBusList);
}

void TQ16D::deleteProjectBusLists()
{
    for (auto& entry : m_projectBusLists) {
        deleteBusRecords(*entry.value);
        delete entry.value;
    }
    m_projectBusLists.removeAll();
}

} // namespace RUX
