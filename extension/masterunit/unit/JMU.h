#pragma once

#include "extension/device/KIV_DeviceFactory.h"
#include "extension/masterunit/framebuffer/IPanelViews.h"
#include "extension/masterunit/core/JMU_Device.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/runtime/messages/IMessageReceiver.h"

#include <memory>

class KIV_Model;
struct KIV_SmallDisplay;

namespace Quillmark::RFB {
class OffscreenWindow;
}

namespace JMU {

class GPIOManager;
class JMU_BtnCtrl;
class JMU_PanelLink;
class JMU_SharedValues;
class JMU_REncoderCtrl;
class JMU_TouchSensCtrl;
class JMU_WheelCtrl;
class MultiFunctionDisplayManager;
class RFBServer;

// The device of the connected master unit (unit kind 1): its setup data, the 800 x 480 panel
// frame that the touch pages are drawn into (a test pattern until the pages come), the
// project model, the multi-function knobs' manager, the values its areas share, and the
// framebuffer server whose tunnel carries the panel to the unit. It decodes what the unit
// sends on the receive threads; its posted messages (display and keypad modes, GPIO data),
// initialize, resume, shutdown and the destructor run on the host's main thread.
//
// While this host holds the management role (host role 0) the device starts only once the
// monitor session holds all of the unit's connections (the network check); a failed start
// leaves it uninitialized, and resume tries again.
class JMU final : public JMU_Device, public Quillmark::IMessageReceiver {
    QM_CLASS(JMU, JMU_Device)
    QM_REFCOUNT_METHODS(KIV_Device)
public:
    static constexpr Quillmark::int32 kPanelWidth = 800;
    static constexpr Quillmark::int32 kPanelHeight = 480;
    // How many framebuffer servers a start of the panel tries.
    static constexpr Quillmark::int32 kServerTries = 50;
    // The highest page id of the access page value (14 only passes).
    static constexpr Quillmark::int32 kLastPage = 14;
    static constexpr Quillmark::int32 kTransportPage = 11;
    static constexpr const Quillmark::char8* kDisplayModeMessage = "MsgDisplayMode";
    static constexpr const Quillmark::char8* kNumPadModeMessage = "MsgNumPadMode";
    static constexpr const Quillmark::char8* kGPIODataMessage = "MsgGPIOData";

    // The master unit kind's row of the device registry's factory table: create, the device
    // role 32, the unit-key kind 0x10 with its ports, and the master unit's setup window.
    static KIV_DeviceFactory deviceFactory();
    static Quillmark::OPtr<KIV_Device> create(Quillmark::IHostServiceDirectory* hostContext,
        IUnitCommunication* communication, Quillmark::int32 deviceId, Quillmark::int32 deviceRole,
        Quillmark::uint64 unitKey);

    // Makes the shared values and the jog wheel's messenger group, and shows the transport
    // page (11).
    JMU(Quillmark::IHostServiceDirectory* hostContext, IUnitCommunication* communication, Quillmark::int32 deviceId,
        Quillmark::int32 deviceRole, Quillmark::uint64 unitKey);
    // Stops the panel and lets everything go; messages still posted to the device are
    // cancelled.
    ~JMU() override;

    // IMessageReceiver with a reference; the base's ids as the base answers them.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    Quillmark::int32 deviceKind() override { return kMasterUnit; }

    // Builds the unit's objects and starts the panel; false, building nothing, when the
    // network check fails.
    bool initialize() override;
    // A control item goes through the decoder and its event is dispatched; otherwise a
    // whole setup document goes to the unit's setup data. False for anything else.
    bool onMessage(const Quillmark::uint8* item, Quillmark::int32 length, bool fromMonitor) override;
    // keepPanel (non-zero) keeps the panel's server and tunnel, and while the host role is
    // 0 its pages stay live too; otherwise they stop. The device is marked shut down.
    void shutdown(Quillmark::int32 keepPanel) override;
    // The unit is back: nothing while this host holds no role; else the panel starts again
    // when it does not run, the knob LEDs and the hardware setup go to the unit again; an
    // uninitialized device is initialized once the network check passes.
    void resume() override;

    // IMessageReceiver: "MsgDisplayMode" shows the page of its "Mode", "MsgNumPadMode" and
    // "MsgGPIOData" are taken (1), the GPIO bytes by the GPIO manager once it exists; any
    // other message 0.
    Quillmark::int32 notify(Quillmark::IMessage* message) override;

    // Stops the panel, then starts a new framebuffer server with up to kServerTries tries;
    // true when one with a running tunnel exists afterwards.
    bool startPanel();
    // Releases a touch held on the panel, stops the tunnel and the framebuffer server;
    // nothing while no server runs.
    void stopPanel();

    // The maker of the touch pages, given by the module before initialize; without one the
    // panel shows a test pattern.
    void setPanelViewsFactory(IPanelViews::Factory factory) { m_panelViewsFactory = factory; }
    // Null before initialize and without a factory.
    IPanelViews* panelViews() const { return m_panelViews.get(); }

    // The page id of a "Mode" of "MsgDisplayMode" (its low byte); 0, the setup page, for an
    // unknown one.
    static Quillmark::int32 pageOfDisplayMode(Quillmark::int64 mode);

    // JMU_Device.
    JMU_SharedValues& sharedValues() const override { return *m_sharedValues; }
    JMU_PanelLink* panelLink() const override { return m_panelLink.get(); }
    Quillmark::RFB::OffscreenWindow* panelFrame() const override { return m_panelFrame.get(); }
    MultiFunctionDisplayManager* displayManager() const override { return m_mfdManager.get(); }
    KIV_SmallDisplay* displayBitmap() const override { return m_displayBitmap.get(); }
    // Null before initialize.
    KIV_Model* model() const { return m_model.get(); }
    // Null while the panel is stopped.
    RFBServer* framebufferServer() const { return m_rfbServer.get(); }
    // Null before initialize.
    JMU_BtnCtrl* buttonController() const { return m_buttons.get(); }
    // Null before initialize.
    JMU_WheelCtrl* wheel() const { return m_wheel.get(); }
    // Null before initialize.
    GPIOManager* gpioManager() const { return m_gpio.get(); }
    // Null before initialize.
    JMU_REncoderCtrl* encoderController() const { return m_encoders.get(); }

private:
    // Passes unless this host holds the management role (0) and the monitor session lacks
    // one of the unit's connections.
    bool networkCheck();
    bool hostRoleIsZero();
    // Up to kServerTries servers; the first with a tunnel is kept.
    void startServer();
    void makePanelFrame();
    // Makes the touch pages into the panel frame and shows them.
    void makePanelViews();
    void closePanelViews();
    // Makes the jog wheel, installs it and adds it to the unit's messenger group; the wheel
    // of an earlier start leaves the group first.
    void makeWheel();
    void dropWheel();
    // Closes the GPIO manager of an earlier start and lets it go.
    void dropGpio();

    std::unique_ptr<JMU_SharedValues> m_sharedValues;
    Quillmark::IPtr<JMU_PanelLink> m_panelLink;
    std::unique_ptr<KIV_SmallDisplay> m_displayBitmap;
    Quillmark::OPtr<Quillmark::RFB::OffscreenWindow> m_panelFrame;
    Quillmark::OPtr<RFBServer> m_rfbServer;
    Quillmark::OPtr<KIV_Model> m_model;
    Quillmark::OPtr<GPIOManager> m_gpio;
    Quillmark::OPtr<MultiFunctionDisplayManager> m_mfdManager;
    Quillmark::OPtr<JMU_BtnCtrl> m_buttons;
    Quillmark::OPtr<JMU_WheelCtrl> m_wheel;
    Quillmark::OPtr<JMU_REncoderCtrl> m_encoders;
    Quillmark::OPtr<JMU_TouchSensCtrl> m_touchSensors;
    IPanelViews::Factory m_panelViewsFactory = nullptr;
    Quillmark::OPtr<IPanelViews> m_panelViews;
};

} // namespace JMU
