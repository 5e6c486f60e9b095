/*
 * Runs one master unit as a device, from its creation by the factory to its end. The start builds
 * a panel frame, a model and a display manager, then an RFB server that serves the frame through
 * the panel link. Stopping and restarting the panel replaces only that server, while the shared
 * values and the link live as long as the device object holds them. Received items go to the
 * unit's decoder first and to the base class if it declines them; host messages take a separate
 * path and can change the display page.
 */
#include "extension/masterunit/JMU.h"

#include "extension/device/decode/KIV_Decode.h"
#include "extension/device/encode/IUnitCommunication.h"
#include "extension/masterunit/JMU_Decoder.h"
#include "extension/masterunit/JMU_DisplayBitmap.h"
#include "extension/masterunit/JMU_PanelLink.h"
#include "extension/masterunit/JMU_PanelPattern.h"
#include "extension/masterunit/JMU_SharedValues.h"
#include "extension/masterunit/MultiFunctionDisplayManager.h"
#include "extension/masterunit/RFBServer.h"
#include "extension/model/KIV_Model.h"
#include "extension/rfb/OffscreenWindow.h"
#include "extension/settings/unit/SetupDeviceJMU.h"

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

// Gives 0 when getInt writes nothing, and a "Mode" of 0 leads to the setup page.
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
    return factory;
}

OPtr<KIV_Device> JMU::create(IHostServiceDirectory* hostContext, IUnitCommunication* communication, int32 deviceId,
    int32 deviceRole, uint64 unitKey)
{
    return adoptRef<KIV_Device>(new JMU(hostContext, communication, deviceId, deviceRole, unitKey));
}

JMU::JMU(IHostServiceDirectory* hostContext, IUnitCommunication* communication, int32 deviceId, int32 deviceRole,
    uint64 unitKey)
    : KIV_Device(hostContext, communication, deviceId, deviceRole, unitKey)
    , m_sharedValues(std::make_unique<JMU_SharedValues>(hostContext))
    , m_panelLink(adoptRef(new JMU_PanelLink(this)))
{
    // The maximum is set before the start page is written below, so the value has its full range
    // by then. A null page value is skipped in both places.
    IValue* page = m_sharedValues->value(JMU_SharedValues::kDisplayPage);
    if (page)
        page->setMax(kLastPage);
    m_sharedValues->messageGroup = FMessenger::instance()->createGroup();
    if (page)
        page->setValueNotify(kTransportPage, true);
}

JMU::~JMU()
{
    // The server stops first because it was made from the panel link and the frame, which must
    // still exist while it shuts down. The link is counted and may be held elsewhere, so it is cut
    // off from this device before the members go.
    stopPanel();
    m_panelLink->clearDevice();
    m_sharedValues->panelLink = nullptr;
    m_sharedValues->messageGroup = -1;
    m_sharedValues.reset();
    m_mfdManager = nullptr;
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
    // With another host role, or with no communication object, the check passes. The call below
    // needs no null test, since hostRoleIsZero is true only when the object exists.
    if (!hostRoleIsZero())
        return true;
    return communication()->isUnitReadyOnMonitor(unitKey());
}

bool JMU::initialize()
{
    // A failed check returns before anything is replaced, and a later resume tries again.
    if (!networkCheck())
        return false;
    // A server of an earlier start serves the panel frame that is replaced below.
    stopPanel();
    setSetupDevice(adoptRef(new SetupDeviceJMU(hostContext(), communication(), uint32(deviceId()))).get());
    makePanelFrame();
    m_model = adoptRef(new KIV_Model(hostContext()));
    m_mfdManager = adoptRef(new MultiFunctionDisplayManager(hostContext(), communication(), deviceId(),
        m_sharedValues->value(JMU_SharedValues::kModifiers)));
    m_panelLink->setViaMonitorSession(hostRoleIsZero());
    m_displayBitmap = std::make_unique<JMU_DisplayBitmap>(this);
    m_sharedValues->panelLink = m_panelLink.get();
    // The frame and the link must exist by now. Finding no tunnel does not fail the start:
    // m_rfbServer stays null and resume tries the panel again.
    startServer();
    markInitialized();
    return true;
}

void JMU::makePanelFrame()
{
    m_panelFrame = adoptRef(new OffscreenWindow(nullptr, "", nullptr));
    m_panelFrame->setSize(URect(0, 0, kPanelWidth, kPanelHeight), true);
    // The touch pages' stand-in.
    m_panelFrame->addSubview(new JMU_PanelPattern(kPanelWidth, kPanelHeight));
}

void JMU::startServer()
{
    if (!m_panelFrame)
        return;
    // Each pass builds a new server and keeps it only if it has a tunnel; otherwise its reference
    // ends with the pass.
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
    // Does nothing without a server, so the start, the shutdown and the destructor can call it in
    // any state.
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
    // The result tells whether the decoder took the item. An item can be taken without producing
    // an event, and then it ends here without reaching the base.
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
    // A nonzero keepPanel leaves the server running, and resume then finds m_rfbServer set and
    // starts no second one.
    if (!keepPanel)
        stopPanel();
    KIV_Device::shutdown(keepPanel);
}

void JMU::resume()
{
    IUnitCommunication* core = communication();
    if (!core || core->hostRole() == IUnitCommunication::kNoHostRole)
        return;
    // The host role can differ from the one seen at the start, so the link is told again before
    // the panel may be restarted.
    m_panelLink->setViaMonitorSession(hostRoleIsZero());
    const bool checked = networkCheck();
    // A unit that has not started yet gets its whole start here, without the LED resend and the
    // base's resume.
    if (!isInitialized()) {
        if (checked)
            initialize();
        return;
    }
    if (checked && !m_rfbServer)
        startPanel();
    if (m_mfdManager)
        m_mfdManager->resendLEDs();
    KIV_Device::resume();
}

int32 JMU::pageOfDisplayMode(int64 mode)
{
    // The low byte alone counts: mode 3 reads index 2 and gives page 9, and so does 0x103. Modes 0
    // and 11 lie outside the table.
    const int32 low = int32(mode & 0xFF);
    if (low < 1 || low > int32(std::size(kPageOfMode)))
        return kSetupPage;
    return kPageOfMode[low - 1];
}

// Returns 1 for a message taken and 0 for any other. A display mode counts as taken even when
// there is no page value to write.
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
    // The keypad request and the GPIO inputs belong to the view manager and the GPIO manager,
    // which take them once they are part of the device.
    if (std::strcmp(name, kNumPadModeMessage) == 0 || std::strcmp(name, kGPIODataMessage) == 0)
        return 1;
    return 0;
}

} // namespace JMU
