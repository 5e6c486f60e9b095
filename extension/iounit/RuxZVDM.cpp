/*
 * Collects host notifications and driver calls as pending flags and works them off in onIdle():
 * bus lists first, then either one refresh of the units or the driver reset and the capacity
 * check. Route requests are the exception, as setDirectMonitorRoutes() applies them at once.
 * Nearly all of it depends on attachToHost(), which several entry points repeat until a host
 * context is there. The host's services are given m_link, never this object, so the destructor can
 * undo the registrations and then cut the link.
 */
#include "extension/iounit/RuxZVDM.h"

#include "extension/iounit/IoUnits.h"
#include "extension/iounit/ITQ16D_Device.h"
#include "extension/iounit/ITQ64D_MADI_Device.h"
#include "extension/iounit/RoutingUnit.h"
#include "extension/iounit/RuxZVDMLink.h"
#include "extension/model/CR_Device.h"
#include "extension/setup/TQ16D_MainWindowManager.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/core/runtime/Assert.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/core/thread/FLockGuard.h"
#include "base/modules/host/IHostCommands.h"
#include "base/modules/host/IHostDriverReset.h"
#include "base/modules/host/IHostIdleService.h"
#include "base/modules/host/IHostInputState.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"

#include <new>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace RUX {

namespace {

constexpr uint64 kNanosecondsPerMillisecond = 1'000'000;

} // namespace

// The link is made in the initializer list because attachToHost() already registers it with the
// host's services.
RuxZVDM::RuxZVDM()
    : m_link(adoptRef(new RuxZVDMLink(this)))
{
    s_current = this;
    attachToHost();
}

// unwatchHost() reads the control room access, so it runs only when attached. The link forgets the
// companion last, because a service may still hold the link after this object is gone.
RuxZVDM::~RuxZVDM()
{
    closeUnits();
    s_current = nullptr;
    if (isAttached())
        unwatchHost();
    m_link->forget();
}

tresult RuxZVDM::queryInterface(const FUID& iid, void** obj)
{
    // FUnknown is a base of several of the interfaces, so the cast must name one path. Using the
    // same one every time gives the object a single FUnknown pointer to be compared by.
    if (obj && iid == FUnknown::iid) {
        addRef();
        *obj = static_cast<FUnknown*>(static_cast<IZEVO3DirectMonitoring*>(this));
        return kResultOk;
    }
    if (answerInterface<IZEVO3DirectMonitoring>(iid, this, obj) || answerInterface<IProjectNotification>(iid, this, obj)
        || answerInterface<IIdleHandler>(iid, this, obj))
        return kResultOk;
    if (obj)
        *obj = nullptr;
    return kNoInterface;
}

tresult RuxZVDM::getDirectMonitorInfo(DirectMonitorDriverInfo* info)
{
    QM_ASSERT(info, "getDirectMonitorInfo needs its answer's place");
    *info = { kInfoField1, 0, kInfoField3 };
    return kResultOk;
}

tresult RuxZVDM::setDirectMonitorEnabled(bool on)
{
    m_enabled = on;
    m_enabledChanged = true;
    // Switching on is passed through update() as if the control room had changed, which sets the
    // same flag as a real notification. Switching off rebuilds nothing.
    if (on && isAttached())
        update(m_controlRoomAccess->controlRoom(), kObjectChanged);
    return kResultOk;
}

bool RuxZVDM::isDirectMonitorEnabled()
{
    attachToHost();
    return m_enabled;
}

int32 RuxZVDM::isDirectMonitorAvailable()
{
    attachToHost();
    return 1;
}

tresult RuxZVDM::setDirectMonitorRoutes(DirectMonitorRequest* request)
{
    QM_ASSERT(request, "setDirectMonitorRoutes needs a request");
    // The first request after a driver reset syncs the cascade patch before its routes are
    // applied. Clearing the flag first makes this happen once per reset.
    if (m_afterHostRequest) {
        m_afterHostRequest = false;
        syncFirstCascade();
    }
    attachToHost();
    {
        // The lock covers only the routing; the clock is read and the stamp written after its
        // release.
        FLockGuard guard(&m_lock);
        m_routing.applyRoutes(*request);
    }
    // Without the clock service the request keeps its own stamp, and the lead is added to that. A
    // clock of 5000 ms is 5,000,000,000 ns, which splits into high 1 and low 705,032,704.
    if (const OPtr<IHostInputState> clock = lookupHostService<IHostInputState>(m_hostContext.get())) {
        const uint64 now = uint64(uint32(clock->getMilliseconds())) * kNanosecondsPerMillisecond;
        request->timeStampHigh = uint32(now >> 32);
        request->timeStampLow = uint32(now);
    }
    // The halves are joined before the lead is added, so that an overflow of the low half carries
    // into the high one.
    const uint64 stamp = (uint64(request->timeStampHigh) << 32 | request->timeStampLow) + kTimeStampLead;
    request->timeStampHigh = uint32(stamp >> 32);
    request->timeStampLow = uint32(stamp);
    return kResultOk;
}

void RuxZVDM::update(FUnknown* changed, int32 message)
{
    if (!isAttached())
        return;
    // One object can be reached through different interface pointers, so both sides of each
    // comparison below are brought to their identity first.
    changed = identityOf(changed);
    if (!changed)
        return;
    if (changed == identityOf(m_controlRoomAccess->portRegistry())) {
        if (message == kPortNamed)
            requestRefresh(true);
        if (message == kPortsChanged)
            m_hostRequest = true;
        // Messages of the port registry end here, so a kObjectChanged from it has no effect.
        return;
    }
    if (message != kObjectChanged)
        return;
    if (changed == identityOf(m_controlRoomAccess->controlRoom()))
        m_rebuildControlRoomBuses = true;
    else if (changed == identityOf(m_outputSelect.get()))
        m_refresh = true;
    else if (changed == identityOf(m_controlRoomAccess->mixerObject()))
        m_rebuildMixerBuses = true;
}

void RuxZVDM::projectActivated(FUnknown* project)
{
    // Only one project is watched at a time, so the previous one is let go before the new one is
    // registered. A repeated activation does not register twice.
    if (project && project != m_watchedProject) {
        projectDeactivated(m_watchedProject);
        watchProject(project);
    }
    m_capacityCheck = false;
}

void RuxZVDM::projectDeactivated(FUnknown* project)
{
    // Other projects are ignored, and so is the close of a project that was already deactivated.
    // The pointer holds no reference, so it must be reset here before the project goes.
    if (!project || project != m_watchedProject)
        return;
    if (m_updateHandler)
        m_updateHandler->removeDependent(project, m_link.get());
    m_watchedProject = nullptr;
}

void RuxZVDM::onIdle()
{
    if (!isAttached())
        attachToHost();
    // The flag is cleared before the work, so a change reported meanwhile is kept for the next
    // idle call. A rebuild sets m_refresh, so the refresh below follows in this same call.
    if (m_rebuildControlRoomBuses) {
        m_rebuildControlRoomBuses = false;
        rebuildBuses(BusKind::kControlRoom);
    }
    if (m_rebuildMixerBuses) {
        m_rebuildMixerBuses = false;
        rebuildBuses(BusKind::kMixer);
    }
    // A refresh ends the call; a driver reset or capacity check waits for a later one.
    if (m_refresh && isAttached()) {
        refreshUnits();
        return;
    }
    handleHostRequest();
    // A false answer leaves the check pending, so it is tried again on the following idle calls.
    if (m_capacityCheck && checkMonitorCapacity(IoUnits::firstRack()))
        m_capacityCheck = false;
}

bool RuxZVDM::attachToHost()
{
    if (isAttached())
        return true;
    if (!m_hostContext)
        m_hostContext = IoUnits::extensionHostContext();
    if (!m_hostContext)
        return false;
    // isAttached() tests this pointer, so the steps below run once. The lists collected here are
    // the baseline that rebuildBuses() later compares with.
    m_controlRoomAccess = std::make_unique<CR_Device>(m_hostContext.get());
    m_controlRoomBuses = collectBuses(BusKind::kControlRoom, *m_controlRoomAccess, m_hostContext.get());
    m_mixerBuses = collectBuses(BusKind::kMixer, *m_controlRoomAccess, m_hostContext.get());
    watchHost();
    if (const OPtr<IHostProjectRegistry> projects = lookupHostService<IHostProjectRegistry>(m_hostContext.get()))
        projects->addProjectNotification(m_link.get());
    if (const OPtr<IHostIdleService> idle = lookupHostService<IHostIdleService>(m_hostContext.get()))
        idle->addIdleHandler(m_link.get());
    return true;
}

void RuxZVDM::requestRefresh(bool cascadeReset)
{
    m_refresh = true;
    // A reset once asked for stays until the refresh; a later plain request does not cancel it.
    m_cascadeReset = m_cascadeReset || cascadeReset;
}

void RuxZVDM::noteRackGone()
{
    m_enabledChanged = true;
    m_refresh = true;
}

void RuxZVDM::muteRoutesToOutput(int32 outputIndex, const OutputPatch& oldPatch)
{
    m_routing.muteRoutesToOutput(outputIndex, oldPatch);
}

bool RuxZVDM::checkMonitorCapacity(ITQ16D_Device* rack)
{
    // Zero free channels means full but sufficient; only a negative count, such as -1, goes on to
    // the window.
    if (!rack || rack->freeMonitorChannels() >= 0)
        return false;
    TQ16D_HardwareSetup::MainWindowManager* windows = TQ16D_HardwareSetup::MainWindowManager::instance();
    const OPtr<IHostProjectRegistry> projects = lookupHostService<IHostProjectRegistry>(m_hostContext.get());
    if (!windows || !projects || !projects->getActiveProject() || !lookupHostService<IHostCommands>(m_hostContext.get()))
        return false;
    // The window opens on its direct-monitoring page while the rack lacks channels.
    if (!windows->getOpenWindow())
        windows->openWindow();
    return true;
}

void RuxZVDM::watchHost()
{
    m_updateHandler = lookupHostService<IUpdateHandler>(m_hostContext.get());
    if (!m_updateHandler)
        return;
    IMixerObject* controlRoom = m_controlRoomAccess->controlRoom();
    // The value is kept because update() must recognise it and unwatchHost() must remove the same
    // object.
    m_outputSelect = controlRoom ? controlRoom->findValue("outputSelect") : nullptr;
    for (FUnknown* watched : { static_cast<FUnknown*>(m_outputSelect.get()), static_cast<FUnknown*>(controlRoom),
             static_cast<FUnknown*>(m_controlRoomAccess->portRegistry()),
             static_cast<FUnknown*>(m_controlRoomAccess->mixerObject()) }) {
        if (watched)
            m_updateHandler->addDependent(watched, m_link.get());
    }
    // A project that was active before the companion attached is picked up here, without waiting
    // for another activation.
    if (m_watchedProject)
        return;
    if (const OPtr<IHostProjectRegistry> projects = lookupHostService<IHostProjectRegistry>(m_hostContext.get())) {
        if (FUnknown* active = projects->getActiveProject())
            watchProject(active);
    }
}

void RuxZVDM::watchProject(FUnknown* project)
{
    if (m_updateHandler)
        m_updateHandler->addDependent(project, m_link.get());
    m_watchedProject = project;
}

void RuxZVDM::rebuildBuses(BusKind kind)
{
    if (!isAttached())
        return;
    // The comparison needs both lists, so the kept one is replaced only at the end. A refresh is
    // asked for even when no bus changed, but the capacity check only when one did.
    BusDeviceList fresh = collectBuses(kind, *m_controlRoomAccess, m_hostContext.get());
    BusDeviceList& kept = kind == BusKind::kControlRoom ? m_controlRoomBuses : m_mixerBuses;
    ChannelList changed;
    changedBuses(fresh, kept, changed);
    if (changed.count() == 0) {
        IoUnits::forEachRack([](ITQ16D_Device* rack) { rack->driverBusesCleared(); });
    } else {
        IoUnits::forEachRack([&](ITQ16D_Device* rack) { rack->addDriverBuses(kind == BusKind::kControlRoom, changed); });
        m_capacityCheck = true;
    }
    m_refresh = true;
    kept = std::move(fresh);
}

void RuxZVDM::refreshUnits()
{
    // The order matters: the resend comes after both mutes, so that they do not silence the routes
    // it sends. m_cascadeReset is read by syncFirstCascade() and may be cleared only afterwards.
    m_routing.muteChangedCardChannels();
    syncFirstCascade();
    m_routing.muteChangedMadiRoutes();
    m_routing.resendRoutes();
    m_refresh = false;
    m_cascadeReset = false;
}

void RuxZVDM::handleHostRequest()
{
    if (!m_hostRequest || !m_hostContext)
        return;
    // Cleared before the reset, so that port changes reported during it can ask for another one.
    m_hostRequest = false;
    if (const OPtr<IHostDriverReset> reset = lookupHostService<IHostDriverReset>(m_hostContext.get()))
        reset->resetDriver();
    // Set even without a reset service; the next setDirectMonitorRoutes() then syncs the cascade
    // patch.
    m_afterHostRequest = true;
}

void RuxZVDM::syncFirstCascade()
{
    if (ITQ16D_Device* first = IoUnits::firstRack())
        first->syncCascadePatch(m_cascadeReset);
}

void RuxZVDM::closeUnits()
{
    for (int32 index = 0; index < RoutingUnit::kUnitCount; ++index) {
        const RoutingUnit unit = RoutingUnit::at(index);
        if (unit.rack())
            unit.rack()->sendDirectMonitorClose();
        else if (unit.madi())
            unit.madi()->sendDirectMonitorClose();
    }
}

void RuxZVDM::unwatchHost()
{
    if (m_updateHandler) {
        // Mirrors watchHost(), plus the watched project. Null entries are skipped, as they were
        // never registered.
        for (FUnknown* watched : { static_cast<FUnknown*>(m_controlRoomAccess->mixerObject()),
                 static_cast<FUnknown*>(m_controlRoomAccess->portRegistry()),
                 static_cast<FUnknown*>(m_controlRoomAccess->controlRoom()), static_cast<FUnknown*>(m_outputSelect.get()),
                 m_watchedProject }) {
            if (watched)
                m_updateHandler->removeDependent(watched, m_link.get());
        }
    }
    if (const OPtr<IHostProjectRegistry> projects = lookupHostService<IHostProjectRegistry>(m_hostContext.get()))
        projects->removeProjectNotification(m_link.get());
    if (const OPtr<IHostIdleService> idle = lookupHostService<IHostIdleService>(m_hostContext.get()))
        idle->removeIdleHandler(m_link.get());
}

FUnknown* createRuxZVDM(void*)
{
    // A failed allocation gives null instead of an exception.
    return static_cast<IZEVO3DirectMonitoring*>(new (std::nothrow) RuxZVDM);
}

} // namespace RUX
