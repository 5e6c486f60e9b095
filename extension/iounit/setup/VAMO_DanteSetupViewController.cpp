/*
 * Connects one Dante strip to its sources of change: the host's port registry, the Dante module's
 * notifications and a repeating tick. initialize fills the strip, registers for port changes and
 * starts the tick, which polls the strip; port and device events refresh its interface list. Value
 * changes are turned away until the first tick has run. close undoes the connections and may be
 * called repeatedly, and the destructor calls it too.
 */
#include "extension/iounit/setup/VAMO_DanteSetupViewController.h"

#include "extension/iounit/setup/PageTicker.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/headamp/IHandler2.h"
#include "base/modules/host/IHostInputState.h"

using namespace Quillmark;
using RUX_HardwareSetup::DanteInterfaceSelector;

namespace VAMO_HardwareSetup {

namespace {

constexpr int32 kStripTag = 0;
constexpr int32 kPortsChanged = 100;
// Dante events of a device that came or went.
constexpr int32 kDeviceActive = 0;
constexpr int32 kDeviceRemoved = 1;

} // namespace

DanteSetupViewController::DanteSetupViewController(IHostServiceDirectory* hostContext)
    : SetupController(hostContext, false)
    , m_controlRoom(hostContext)
    , m_updates(lookupHostService<IUpdateHandler>(hostContext))
{
}

DanteSetupViewController::~DanteSetupViewController()
{
    close();
}

tresult DanteSetupViewController::initialize()
{
    m_strip.addValues(values(), kStripTag);
    m_strip.connect(hostContext(), this);
    m_strip.fillList();
    // m_watching records that the registration took place, so close removes it just in that case
    // and needs no further null checks.
    if (m_updates && m_controlRoom.portRegistry()) {
        m_watching = true;
        m_updates->addDependent(m_controlRoom.portRegistry(), this);
    }
    m_ticker = adoptRef(new RUX_HardwareSetup::PageTicker(kTickMs, [this] { onIdle(); }));
    return kResultOk;
}

void DanteSetupViewController::close()
{
    if (m_closed)
        return;
    m_closed = true;
    // The tick's function captures this page, so it is dropped before the strip is disconnected.
    m_ticker = nullptr;
    if (m_watching)
        m_updates->removeDependent(m_controlRoom.portRegistry(), this);
    m_watching = false;
    m_strip.disconnect(this);
}

tresult DanteSetupViewController::onValueChanged(int32 tag, IValue& value)
{
    if (!m_ready)
        return kResultFalse;
    return m_strip.valueChanged(tag, value) == DanteInterfaceSelector::kNotStrip ? kResultFalse : kResultOk;
}

void DanteSetupViewController::update(FUnknown* changed, int32 message)
{
    // Identities are compared because one object can be reached through different interface
    // pointers.
    if (message == kPortsChanged && changed && identityOf(changed) == identityOf(m_controlRoom.portRegistry()))
        m_strip.refreshInterfaceList();
}

void DanteSetupViewController::notify(const char* text, std::int32_t code, std::int64_t value1, std::int64_t)
{
    // Handled before the handler is used, so the strip does not keep a handler of a module that is
    // stopping.
    if (DanteInterfaceSelector::isModuleStop(code, value1)) {
        m_strip.forgetHandler();
        return;
    }
    Dante::IHandler2* handler = m_strip.handler();
    if (!handler || !text)
        return;
    const int32 kind = handler->getDeviceKind(text);
    const bool strips = kind == DanteInterfaceSelector::kSoundcardDevice || kind == DanteInterfaceSelector::kCardDevice;
    if (strips && (code == kDeviceActive || code == kDeviceRemoved))
        m_strip.refreshInterfaceList();
}

void DanteSetupViewController::onIdle()
{
    if (m_closed)
        return;
    OPtr<IHostInputState> clock = lookupHostService<IHostInputState>(hostContext());
    // Without a host clock the strip is polled with time 0.
    m_strip.poll(clock ? uint32(clock->getMilliseconds()) : 0);
    m_ready = true;
}

} // namespace VAMO_HardwareSetup
