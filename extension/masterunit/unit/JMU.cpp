#include "extension/masterunit/unit/JMU.h"

#include "extension/device/controls/KIV_SmallDisplay.h"
#include "extension/device/decode/KIV_Decode.h"
#include "extension/device/encode/IUnitCommunication.h"
#include "extension/masterunit/unit/GPIOManager.h"
#include "extension/masterunit/unit/JMU_BtnCtrl.h"
#include "extension/masterunit/unit/JMU_Decoder.h"
#include "extension/masterunit/framebuffer/JMU_PanelLink.h"
#include "extension/masterunit/framebuffer/JMU_PanelPattern.h"
#include "extension/masterunit/knobs/JMU_REncoderCtrl.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/masterunit/knobs/JMU_TouchSensCtrl.h"
#include "extension/masterunit/wheel/JMU_WheelCtrl.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/masterunit/framebuffer/RFBServer.h"
#include "extension/model/KIV_Model.h"
#include "extension/rfb/OffscreenWindow.h"
#include "extension/settings/unit/SetupDeviceJMU.h"
#include "extension/setup/JMU_MainWindowManager.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/messages/IMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/graphics/types/URect.h"

#include <cstring>

using namespace Quillmark;
using Quillmark::RFB::OffscreenWindow;

namespace JMU {

namespace {

// The pages of "MsgDisplayMode" by its "Mode" 1 to 10; any other mode shows the setup page.
constexpr int32 kPageOfMode[] { 1, 2, 9, 8, 6, 7, 10, 11, 12, 13 };
constexpr int32 kSetupPage = 0;
// The knob manager's selection that holds the keypad mode (0 to 6).

// The master unit's device role, its kind in its unit key, and the ports it joins with:
// port roles 0 and 1 for remote control, 0 to 2 for monitoring.
constexpr int32 kDeviceRole = 32;
constexpr int32 kUnitKind = 0x10;
constexpr uint16 kRemotePortBits = 0x3;
constexpr uint16 kMonitorPortBits = 0x7;

int64 intAttribute(IMessage& message, const char8* name)
{
    int64 value = 0;
    message.getInt(name, &value);
    return value;
}

} // namespace

KIV_DeviceFactory JMU::deviceFactory()
{
    KIV_DeviceFactory factory;
    factory.create = &create;
    factory.roles = { kDeviceRole, kDeviceRole };
    factory.unitKinds = { kUnitKind, kUnitKind };
    factory.remotePortBits = kRemotePortBits;
    factory.monitorPortBits = kMonitorPortBits;
    factory.createSetupWindow = &SetupWindowManager::create<JMU_HardwareSetup::MainWindowManager>;
    return factory;
}

OPtr<KIV_Device> JMU::create(IHostServiceDirectory* hostContext, IUnitCommunication* communication, int32 deviceId,
    int32 deviceRole, uint64 unitKey)
{
    return adoptRef<KIV_Device>(new JMU(hostContext, communication, deviceId, deviceRole, unitKey));
}

JMU::JMU(IHostServiceDirectory* hostContext, IUnitCommunication* communication, int32 deviceId, int32 deviceRole,
    uint64 unitKey)
    : JMU_Device(hostContext, communication, deviceId, deviceRole, unitKey)
    , m_sharedValues(std::make_unique<JMU_SharedValues>(hostContext))
    , m_panelLink(adoptRef(new JMU_PanelLink(this)))
{
    IValue* page = m_sharedValues->value(JMU_SharedValues::kDisplayPage);
    if (page)
        page->setMax(kLastPage);
    m_sharedValues->messageGroup = FMessenger::instance()->createGroup();
    if (page)
        page->setValueNotify(kTransportPage, true);
}

JMU::~JMU()
{
    closePanelViews();
    stopPanel();
    m_panelLink->clearDevice();
    // The keys go before the values they share.
    setButtonController(nullptr);
    m_buttons = nullptr;
    dropWheel();
    setEncoderController(nullptr);
    setTouchController(nullptr);
    m_encoders = nullptr;
    m_touchSensors = nullptr;
    m_sharedValues->panelLink = nullptr;
    m_sharedValues->messageGroup = -1;
    m_sharedValues.reset();
    m_mfdManager = nullptr;
    dropGpio();
    m_model = nullptr;
    m_panelFrame = nullptr;
}

tresult JMU::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IMessageReceiver>(iid, this, obj))
        return kResultOk;
    return KIV_Device::queryInterface(iid, obj);
}

bool JMU::hostRoleIsZero()
{
    IUnitCommunication* core = communication();
    return core && core->hostRole() == 0;
}

bool JMU::networkCheck()
{
    if (!hostRoleIsZero())
        return true;
    return communication()->isUnitReadyOnMonitor(unitKey());
}

bool JMU::initialize()
{
    if (!networkCheck())
        return false;
    // A server of an earlier start serves the panel frame that is replaced below.
    closePanelViews();
    stopPanel();
    setSetupDevice(adoptRef(new SetupDeviceJMU(hostContext(), communication(), uint32(deviceId()))).get());
    makePanelFrame();
    m_model = adoptRef(new KIV_Model(hostContext()));
    dropGpio();
    m_gpio = adoptRef(new GPIOManager(hostContext(), communication(), deviceId()));
    m_mfdManager = adoptRef(new MultiFunctionDisplayManager(hostContext(), communication(), deviceId(),
        m_sharedValues->value(JMU_SharedValues::kModifiers)));
    m_mfdManager->setChannelFunction(m_sharedValues->value(JMU_SharedValues::kDspSubPage));
    m_mfdManager->setNavigation(m_sharedValues->wheelValues());
    m_panelLink->setViaMonitorSession(hostRoleIsZero());
    m_displayBitmap = std::make_unique<KIV_SmallDisplay>(this);
    m_sharedValues->panelLink = m_panelLink.get();
    m_buttons = adoptRef(new JMU_BtnCtrl(hostContext(), this));
    setButtonController(m_buttons.get());
    makeWheel();
    m_encoders = adoptRef(new JMU_REncoderCtrl(hostContext(), this));
    setEncoderController(m_encoders.get());
    m_touchSensors = adoptRef(new JMU_TouchSensCtrl(hostContext(), this));
    setTouchController(m_touchSensors.get());
    // The server greets the unit as it starts, and a client that has not ended its handshake
    // within the server's time is dropped: the pages are made first, which on a busy machine
    // takes the main thread longer than that.
    makePanelViews();
    startServer();
    markInitialized();
    return true;
}

void JMU::makeWheel()
{
    dropWheel();
    m_wheel = adoptRef(new JMU_WheelCtrl(hostContext(), m_sharedValues.get(), this));
    setJogWheel(m_wheel.get());
    FMessenger::instance()->addToGroup(m_sharedValues->messageGroup, m_wheel.get());
}

void JMU::dropWheel()
{
    if (!m_wheel)
        return;
    setJogWheel(nullptr);
    FMessenger::instance()->removeFromGroup(m_sharedValues->messageGroup, m_wheel.get());
    m_wheel = nullptr;
}

void JMU::dropGpio()
{
    if (!m_gpio)
        return;
    m_gpio->close();
    m_gpio = nullptr;
}

void JMU::makePanelViews()
{
    if (!m_panelViewsFactory)
        return;
    m_panelViews = m_panelViewsFactory({ hostContext(), m_panelFrame.get(),
        m_sharedValues->value(JMU_SharedValues::kDisplayPage), m_mfdManager->selection(MultiFunctionDisplayManager::kKeypadModeSelection),
        m_model.get(), m_mfdManager.get(), communication(), deviceId(), hostProductKind() });
    m_panelViews->createViews();
    m_panelViews->setMonitorAvailable(hostRoleIsZero());
    m_panelViews->showPanel();
}

void JMU::closePanelViews()
{
    if (!m_panelViews)
        return;
    m_panelViews->releaseKeys();
    m_panelViews->close();
    m_panelViews = nullptr;
}

void JMU::makePanelFrame()
{
    m_panelFrame = adoptRef(new OffscreenWindow(nullptr, "", nullptr));
    m_panelFrame->setSize(URect(0, 0, kPanelWidth, kPanelHeight), true);
    // The touch pages' stand-in when the module gave no maker of them.
    if (!m_panelViewsFactory)
        m_panelFrame->addSubview(new JMU_PanelPattern(kPanelWidth, kPanelHeight));
}

void JMU::startServer()
{
    if (!m_panelFrame)
        return;
    for (int32 tries = 0; tries < kServerTries; ++tries) {
        OPtr<RFBServer> server = adoptRef(new RFBServer(m_panelLink.get(), m_panelFrame.get()));
        if (server->hasTunnel()) {
            m_rfbServer = std::move(server);
            return;
        }
    }
}

bool JMU::startPanel()
{
    stopPanel();
    startServer();
    return m_rfbServer != nullptr;
}

void JMU::stopPanel()
{
    if (!m_rfbServer)
        return;
    // A touch held now is released, and no press stays behind for the next client.
    if (m_panelFrame)
        m_panelFrame->releasePointer(Point(0, 0));
    m_rfbServer->stopTunnel();
    m_rfbServer->stop();
    m_rfbServer = nullptr;
}

bool JMU::onMessage(const uint8* item, int32 length, bool fromMonitor)
{
    OPtr<KIV_Decode> event;
    if (JMU_Decoder(this, m_panelLink.get()).decode(item, length, event)) {
        if (event)
            event->dispatch();
        return true;
    }
    // The base takes a whole setup document into the unit's setup data.
    return KIV_Device::onMessage(item, length, fromMonitor);
}

void JMU::shutdown(int32 keepPanel)
{
    // The unit is gone: no key of it stays held.
    m_sharedValues->heldKeys.releaseAll();
    if (m_panelViews) {
        m_panelViews->releaseKeys();
        // A panel kept while the host serves the unit on its monitor session stays live.
        if (!keepPanel || !hostRoleIsZero())
            m_panelViews->hidePanel();
    }
    // A touch the unit held as its link ended is let go of, outside every view; a panel
    // kept for the unit's return keeps no press.
    if (m_panelFrame)
        m_panelFrame->releasePointer(Point(-1, -1));
    if (!keepPanel)
        stopPanel();
    KIV_Device::shutdown(keepPanel);
}

void JMU::resume()
{
    IUnitCommunication* core = communication();
    if (!core || core->hostRole() == IUnitCommunication::kNoHostRole)
        return;
    m_panelLink->setViaMonitorSession(hostRoleIsZero());
    const bool checked = networkCheck();
    if (!isInitialized()) {
        if (checked)
            initialize();
        return;
    }
    if (checked && !m_rfbServer)
        startPanel();
    if (m_panelViews) {
        m_panelViews->showPanel();
        m_panelViews->setMonitorAvailable(hostRoleIsZero());
        m_panelViews->refresh();
    }
    if (m_mfdManager)
        m_mfdManager->resendLEDs();
    if (m_buttons)
        m_buttons->refresh();
    if (m_encoders)
        m_encoders->refresh();
    KIV_Device::resume();
    if (m_gpio)
        m_gpio->sendOutputs();
}

int32 JMU::pageOfDisplayMode(int64 mode)
{
    const int32 low = int32(mode & 0xFF);
    if (low < 1 || low > int32(std::size(kPageOfMode)))
        return kSetupPage;
    return kPageOfMode[low - 1];
}

int32 JMU::notify(IMessage* message)
{
    const char8* name = message ? message->getName() : nullptr;
    if (!name)
        return 0;
    if (std::strcmp(name, kDisplayModeMessage) == 0) {
        if (IValue* page = m_sharedValues->value(JMU_SharedValues::kDisplayPage))
            page->setValueNotify(pageOfDisplayMode(intAttribute(*message, "Mode")), true);
        return 1;
    }
    if (std::strcmp(name, kNumPadModeMessage) == 0) {
        if (m_panelViews && isInitialized())
            m_panelViews->setPendingNumPadMode(
                uint8(intAttribute(*message, "Mode")), uint8(intAttribute(*message, "Flag")));
        return 1;
    }
    if (std::strcmp(name, kGPIODataMessage) == 0) {
        if (m_gpio)
            m_gpio->takeInputs(*message);
        return 1;
    }
    return 0;
}

} // namespace JMU
