#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/thread/FLock.h"
#include "base/modules/components/IPluginBase.h"
#include "base/modules/host/IProjectNotification.h"
#include "base/modules/host/IZEVO3DirectMonitoring.h"
#include "base/runtime/idle/IIdleHandler.h"
#include "extension/iounit/BusDeviceInfo.h"
#include "extension/iounit/DirectMonitorRouting.h"

#include <memory>

class CR_Device;

namespace Quillmark {
class IHostServiceDirectory;
class IUpdateHandler;
class IValue;
}

namespace RUX {

class ITQ16D_Device;
class RuxZVDMLink;

// The audio driver's direct-monitoring companion, made by the module's "ZEVO3" classes: it
// answers the driver's IZEVO3DirectMonitoring and turns its routing requests into route
// records for the I/O units (DirectMonitorRouting), watches the host's control room, mixer,
// "outputSelect" and port registry, keeps the lists of the host's output buses that can
// carry direct monitoring, and redoes the units' routing on the next idle call after a
// change. Notifications, the driver and the units only set pending flags, so that a burst of
// them costs one refresh. The most recently made companion is the current one, which the
// units reach through current(). Attached when the extension has a host context, at
// construction or on a later driver or idle call. Main thread only, apart from the count of
// references.
class RuxZVDM final : public Quillmark::FObject,
                      public Quillmark::IPluginBase,
                      public Quillmark::IZEVO3DirectMonitoring,
                      public Quillmark::IProjectNotification,
                      public Quillmark::IIdleHandler {
    QM_CLASS(RuxZVDM, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // The three fields of getDirectMonitorInfo.
    static constexpr Quillmark::uint32 kInfoField1 = 0x444D6763;
    static constexpr Quillmark::uint32 kInfoField3 = 0x40000000;
    // Added to every request's time stamp, in nanoseconds.
    static constexpr Quillmark::uint64 kTimeStampLead = 23'000'000;
    // The messages of the port registry that the companion takes.
    static constexpr Quillmark::int32 kPortsChanged = 100;
    static constexpr Quillmark::int32 kPortNamed = 103;
    // The only message that counts from the other watched objects.
    static constexpr Quillmark::int32 kObjectChanged = 1;

    // The most recently made companion, or null once any companion went.
    static RuxZVDM* current() { return s_current; }

    RuxZVDM();
    RuxZVDM(const RuxZVDM&) = delete;
    RuxZVDM& operator=(const RuxZVDM&) = delete;

    // FUnknown, IZEVO3DirectMonitoring, IProjectNotification and IIdleHandler; every other id
    // (IPluginBase and IDependent included) gets null and kNoInterface.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // IPluginBase: nothing to do; the host is answered 1.
    Quillmark::tresult initialize(Quillmark::FUnknown*) override { return Quillmark::kResultFalse; }
    Quillmark::tresult terminate() override { return Quillmark::kResultFalse; }

    // IZEVO3DirectMonitoring
    Quillmark::tresult getDirectMonitorInfo(Quillmark::DirectMonitorDriverInfo* info) override;
    // On and attached, the control-room buses are rebuilt on the next idle call.
    Quillmark::tresult setDirectMonitorEnabled(bool on) override;
    bool isDirectMonitorEnabled() override;
    Quillmark::int32 fixedAnswerA() override { return 0; }
    Quillmark::int32 fixedAnswerB() override { return 0; }
    Quillmark::int32 fixedAnswerC() override { return 1; }
    Quillmark::int32 fixedAnswerD() override { return 0; }
    Quillmark::int32 fixedAnswerE() override { return 1; }
    Quillmark::int32 isDirectMonitorAvailable() override;
    Quillmark::int32 fixedAnswerF() override { return 0; }
    // Sends the routes under the companion's lock and writes the time stamp: the host's
    // clock in nanoseconds plus kTimeStampLead.
    Quillmark::tresult setDirectMonitorRoutes(Quillmark::DirectMonitorRequest* request) override;

    // IDependent (through the link): the port registry's kPortNamed asks for a refresh with
    // a cascade reset, its kPortsChanged for the driver's reset; kObjectChanged of the
    // control room or the mixer rebuilds its bus list, of "outputSelect" refreshes.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;

    // IProjectNotification: the active project is watched until it is deactivated or closed.
    void projectActivated(Quillmark::FUnknown* project) override;
    void projectDeactivated(Quillmark::FUnknown* project) override;
    void projectChanged(Quillmark::FUnknown*) override { }
    void projectClosed(Quillmark::FUnknown* project) override { projectDeactivated(project); }
    Quillmark::tresult canCloseProject(Quillmark::FUnknown*) override { return Quillmark::kResultOk; }

    // IIdleHandler: rebuilds the bus lists that were asked for, then either redoes the
    // units' routing or handles the driver's reset and the capacity check.
    void onIdle() override;

    // True once the host context is known and the control room reached.
    bool attachToHost();
    bool isAttached() const { return m_controlRoomAccess != nullptr; }

    // The units' requests: the next idle call redoes the routing, with cascadeReset also
    // resetting the first rack's cascade patch.
    void requestRefresh(bool cascadeReset = false);
    // A rack went while the host keeps running: the routing is redone and the setup dialog
    // reads the enable switch again.
    void noteRackGone();
    // A rack's output index whose patch entry changed or went, with the patch before.
    void muteRoutesToOutput(Quillmark::int32 outputIndex, const OutputPatch& oldPatch);
    // Opens the I/O rack's setup window when the rack uses more monitor channels than it
    // has; true when it did or the window was open.
    bool checkMonitorCapacity(ITQ16D_Device* rack);

    // The enable switch as the rack's setup dialog takes it.
    bool isEnabled() const { return m_enabled; }
    bool isEnabledChanged() const { return m_enabledChanged; }
    void clearEnabledChanged() { m_enabledChanged = false; }

    const BusDeviceList& controlRoomBuses() const { return m_controlRoomBuses; }
    const BusDeviceList& mixerBuses() const { return m_mixerBuses; }
    const DirectMonitorRouting& routing() const { return m_routing; }
    bool isRefreshPending() const { return m_refresh; }
    bool isCapacityCheckPending() const { return m_capacityCheck; }

private:
    // Sends the units their close commands and lets the host go.
    ~RuxZVDM() override;

    void watchHost();
    void watchProject(Quillmark::FUnknown* project);
    void rebuildBuses(BusKind kind);
    void refreshUnits();
    void handleHostRequest();
    void syncFirstCascade();
    void closeUnits();
    void unwatchHost();

    inline static RuxZVDM* s_current = nullptr;

    bool m_enabled { false };
    Quillmark::FLock m_lock { "Zevo-RuxZVDM-Lock" };
    Quillmark::IPtr<Quillmark::IHostServiceDirectory> m_hostContext;
    std::unique_ptr<CR_Device> m_controlRoomAccess;
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
    Quillmark::IPtr<Quillmark::IValue> m_outputSelect;
    DirectMonitorRouting m_routing;
    Quillmark::FUnknown* m_watchedProject { nullptr };
    BusDeviceList m_controlRoomBuses;
    BusDeviceList m_mixerBuses;
    Quillmark::OPtr<RuxZVDMLink> m_link;

    bool m_refresh { false };
    bool m_cascadeReset { false };
    bool m_hostRequest { false };
    bool m_afterHostRequest { false };
    bool m_rebuildControlRoomBuses { false };
    bool m_rebuildMixerBuses { false };
    bool m_capacityCheck { false };
    bool m_enabledChanged { false };
};

// The create function of the audio drivers' "ZEVO3" classes: a new companion, which
// becomes the current one, as its FUnknown with the caller's reference.
Quillmark::FUnknown* createRuxZVDM(void*);

} // namespace RUX
