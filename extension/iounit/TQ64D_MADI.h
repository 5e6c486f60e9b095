#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/modules/host/IPortRegistryNotification.h"
#include "base/modules/host/IProjectNotification.h"
#include "dante/wrapper/INotification.h"
#include "extension/device/KIV_Device.h"
#include "extension/device/KIV_DeviceFactory.h"
#include "extension/iounit/DanteDeviceInfo.h"
#include "extension/iounit/ITQ64D_MADI_Device.h"
#include "extension/model/CR_Device.h"

#include <map>

namespace Quillmark {
class IHostProjectRegistry;
class IHostValueStore;
class IUpdateHandler;
}

namespace Dante {
class IHandler2;
}

namespace RUX {
class ProjectNotificationLink;
}

namespace VAMO {

// The device of the connected MADI and Dante interface (a unit under device key 96 to 103
// whose unit descriptor's low 16 bits are 83). It has no controls: it keeps the unit's
// setup ("vamo64-d") and sends it the host's sample rate and the MADI channel that carries
// the host's synchronizer, mirrors the Dante module's devices with the subscriptions of their
// receive channels, and answers the direct-monitoring companion and the dialogs through
// ITQ64D_MADI_Device. The sound-card gate holds while its device list has the host's audio
// driver. Main thread only, apart from the count of references.
class TQ64D_MADI final : public KIV_Device,
                         public Quillmark::IProjectNotification,
                         public Quillmark::IPortRegistryNotification,
                         public ITQ64D_MADI_Device,
                         public Dante::INotification {
    QM_CLASS(TQ64D_MADI, KIV_Device)
    QM_REFCOUNT_METHODS(KIV_Device)
public:
    // The row of the factory table: create, the device interface ITQ64D_MADI_Device, the
    // device keys 96 to 103, the unit-key kind 0x53 with its ports, and the interface's
    // setup window.
    static KIV_DeviceFactory deviceFactory();
    // Null for a device key outside 96 to 103 or a unit descriptor of another kind.
    static Quillmark::OPtr<KIV_Device> create(Quillmark::IHostServiceDirectory* hostContext,
        IUnitCommunication* communication, Quillmark::int32 unitId, Quillmark::int32 deviceKey,
        Quillmark::uint64 unitDescriptor);

    TQ64D_MADI(Quillmark::IHostServiceDirectory* hostContext, IUnitCommunication* communication,
        Quillmark::int32 unitId, Quillmark::int32 deviceKey, Quillmark::uint64 unitDescriptor);
    // Stores the selected card, lets the project, the Dante module and the port registry go
    // and drops the device list.
    ~TQ64D_MADI() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    Quillmark::int32 deviceKind() override { return kMadiDanteInterface; }
    // The unit's items are not read: each is taken as handled.
    bool onMessage(const Quillmark::uint8*, Quillmark::int32, bool) override { return true; }
    // Reads the selected card, makes the setup data, watches the port registry, sends the
    // system-link source and follows the host's projects. Always true.
    bool initialize() override;
    // Reaches the Dante module (ending the call when it does), attaches a pending project
    // and sends the system-link source when asked to.
    void onIdle() override;

    // IProjectNotification: an activated project is attached on the next idle call.
    void projectActivated(Quillmark::FUnknown* project) override;
    void projectDeactivated(Quillmark::FUnknown* project) override;
    void projectChanged(Quillmark::FUnknown*) override { }
    void projectClosed(Quillmark::FUnknown* project) override;
    Quillmark::tresult canCloseProject(Quillmark::FUnknown*) override { return Quillmark::kResultOk; }

    // IPortRegistryNotification: a port named "Synclane Out" is noted (attribute kPortNamed).
    void onPortRegistered(Quillmark::IHostPortList* registry, Quillmark::int32 attribute, Quillmark::IHostPort* port) override;
    // The port registry's kPortsChanged binds the Dante module to the units' network (or
    // lets its configuration go without a Dante driver); its kPortNamed after "Synclane
    // Out" sends the system-link source. A changed watched project sends its rate when it
    // differs.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;

    // Dante::INotification: the module's end forgets its handlers, its readiness binds it,
    // 257 empties the device list, 9 is a sample-rate report; every other event rebuilds the
    // list and chooses the card again (sending the close command when it changed).
    void notify(const char* text, std::int32_t code, std::int64_t value1, std::int64_t value2) override;

    // ITQ64D_MADI_Device. Closed, the route batch answers false ("not sent"), the close
    // command true and setSetupValue false.
    bool sendDirectMonitorCommand(const Quillmark::uint8* bytes, Quillmark::uint32 length) override;
    bool sendDirectMonitorClose() override;
    bool setSetupValue(const Quillmark::char8* item, const Quillmark::String& value, const Quillmark::String& unit,
        bool send) override;
    bool forceSetupValue(const Quillmark::char8* item, const Quillmark::String& value, const Quillmark::String& unit,
        bool send) override;
    void getSelectedCardName(Quillmark::String& name) override { name.assign(m_selectedCard); }
    // A new name (exact comparison) is kept after the close command went, and the
    // system-link source follows on the next idle call.
    void setSelectedCardName(const Quillmark::String& name) override;
    // Takes the name without the close command, as the card chosen by its routes.
    void takeSelectedCardName(const Quillmark::String& name) { m_selectedCard.assign(name); }
    bool danteChannelForPort(Quillmark::int32 port, Quillmark::int32* channel) override;
    // The receive channels of this unit that the driver's card feeds from its transmit
    // channel: (receive channel, this unit's entry name).
    void collectDanteChannels(Quillmark::int32 transmitChannel, RUX::TxPortList& list) override;
    KIV_Device* getDevice() override { return this; }

    // Sends "mixer/fs" for the rate: the highest rate the unit takes that it reaches.
    void sendSampleRate(double rate);
    // "off", then the receive channel (from 1) that carries the first port of the host's
    // "Synclane" object.
    void updateSystemLinkSource();
    void rebuildDanteDevices();
    void clearDanteDevices();
    bool isGateOpen();

    RUX::DanteDeviceList& danteDevices() { return m_danteDevices; }
    const std::map<Quillmark::int32, Quillmark::int32>& previousMapping() const override { return m_previousMapping; }
    const std::map<Quillmark::int32, Quillmark::int32>& currentMapping() const override { return m_currentMapping; }
    void adoptCurrentMapping() override { m_previousMapping = m_currentMapping; }
    bool isFullResendPending() const override { return m_fullResend; }
    void clearFullResend() override { m_fullResend = false; }
    Quillmark::int32 systemLinkChannel() const { return m_systemLinkChannel; }

private:
    // The system-link source is sent on the next idle call, and the current companion
    // redoes the routing on its own.
    void refreshSystemLinkAndRouting();
    bool reachDanteModule();
    void attachActiveProject();
    bool isOwnName(const Quillmark::String& name);
    void fillMappings();

    CR_Device m_controlRoom;
    Quillmark::OPtr<Quillmark::IHostValueStore> m_hostStore;
    Quillmark::OPtr<Quillmark::IHostProjectRegistry> m_projectRegistry;
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
    Quillmark::OPtr<RUX::ProjectNotificationLink> m_projectLink;
    double m_lastSampleRate { 0 };
    RUX::DanteDeviceList m_danteDevices;
    Quillmark::String m_selectedCard;
    std::map<Quillmark::int32, Quillmark::int32> m_previousMapping;
    std::map<Quillmark::int32, Quillmark::int32> m_currentMapping;
    bool m_fullResend { true };
    Quillmark::int32 m_systemLinkChannel { -1 };
    bool m_synclaneOutSeen { false };
    Quillmark::FUnknown* m_watchedProject { nullptr };
    bool m_systemLinkRefresh { false };
    bool m_projectPending { false };
    Dante::IHandler2* m_danteHandler { nullptr };
    Dante::IHandler2* m_danteHandler2 { nullptr };
};

} // namespace VAMO
