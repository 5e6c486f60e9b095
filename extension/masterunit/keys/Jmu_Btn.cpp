/*
 * Gives the keys their shared means: lookups of host services, watching of host objects, idle
 * passes and the timing of a press. The update handler is kept from construction, while the other
 * services are looked up at each use and may be absent. The smart-switch delay is read at
 * construction and again when its setting's message comes; markPress and pressLatches then measure
 * a press against it. What a key joins or watches it must also leave.
 */
#include "extension/masterunit/keys/Jmu_Btn.h"

#include "extension/model/CR_Device.h"
#include "extension/settings/SetupAccessors.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IADRController.h"
#include "base/modules/host/IHostControllerInstances.h"
#include "base/modules/host/IHostIdleService.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/idle/IdleLink.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace JMU {

Jmu_Btn::Jmu_Btn(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 ledId, uint8 areaId, uint8 red,
    const char8* category, const char8* name)
    : KIV_Button(hostContext, device, ledId, areaId, red, 0, 0, category, name)
    , m_updateHandler(lookupHostService<IUpdateHandler>(hostContext))
{
    readOthersDelay();
}

Jmu_Btn::~Jmu_Btn()
{
    leaveIdle();
}

FUnknown* Jmu_Btn::activeProject() const
{
    const OPtr<IHostProjectRegistry> projects = lookupHostService<IHostProjectRegistry>(hostContext());
    return projects ? projects->getActiveProject() : nullptr;
}

IPtr<IADRController> Jmu_Btn::findADRController() const
{
    const OPtr<IHostControllerInstances> instances = lookupHostService<IHostControllerInstances>(hostContext());
    if (!instances)
        return nullptr;
    return adoptRef(
        queryInterfaceOf<IADRController>(instances->getInstance(IADRController::kCategory, IADRController::kName)));
}

void Jmu_Btn::joinIdle()
{
    const OPtr<IHostIdleService> idle = lookupHostService<IHostIdleService>(hostContext());
    // A key that has a link already keeps it, so a second call does not register it twice.
    if (!idle || m_idleLink)
        return;
    m_idleLink = adoptRef(new IdleLink<Jmu_Btn>(this));
    idle->addIdleHandler(m_idleLink.get());
}

void Jmu_Btn::leaveIdle()
{
    if (!m_idleLink)
        return;
    // The link is told to forget the key even when the host no longer gives its idle service,
    // since the key may be about to go.
    m_idleLink->forget();
    if (const OPtr<IHostIdleService> idle = lookupHostService<IHostIdleService>(hostContext()))
        idle->removeIdleHandler(m_idleLink.get());
    m_idleLink = nullptr;
}

bool Jmu_Btn::forgetDestroyedControlRoom(CR_Device& controlRoom, FUnknown* changed, int32 message)
{
    IMixerObject* room = controlRoom.controlRoom();
    // Identities are compared, not pointers, because one object can have a different pointer for
    // each interface.
    if (message != UValue::kDestroyed || !room || !changed || identityOf(changed) != identityOf(room))
        return false;
    // The room is unwatched while its pointer is still at hand; only then does controlRoom drop
    // it.
    unwatch(room);
    controlRoom.forgetControlRoom();
    return true;
}

int32 Jmu_Btn::delayOfIndex(int32 index)
{
    // Index 0 gives 0 ms, 3 gives 300 and 4 gives -1. The range is not checked: 5 would give 500.
    return index == kOffIndex ? kSmartSwitchOff : index * kDelayStepMs;
}

void Jmu_Btn::readOthersDelay()
{
    m_othersDelay = delayOfIndex(getSmartSwitchOthersDelay(hostContext()));
}

int32 Jmu_Btn::handleMessage(FMessage& message)
{
    const int32 handled = KIV_Button::handleMessage(message);
    if (!message.isMessage(kOthersDelaySetting))
        return handled;
    readOthersDelay();
    return 1;
}

void Jmu_Btn::watch(FUnknown* object)
{
    if (m_updateHandler && object)
        m_updateHandler->addDependent(object, this);
}

void Jmu_Btn::unwatch(FUnknown* object)
{
    if (m_updateHandler && object)
        m_updateHandler->removeDependent(object, this);
}

void Jmu_Btn::joinOthersDelayGroup()
{
    setSmartSwitchOthersDelayReceiver(hostContext(), true, this);
}

void Jmu_Btn::leaveOthersDelayGroup()
{
    setSmartSwitchOthersDelayReceiver(hostContext(), false, this);
}

int32 Jmu_Btn::now() const
{
    return m_clock ? m_clock->ticks() : IIdleClock::system().ticks();
}

bool Jmu_Btn::periodPassed(int32& last, int32 periodMs) const
{
    const int32 tick = now();
    // With last at 5000 and a period of 1000, tick 6000 is too early and 6001 passes. last then
    // becomes 6001, so a late pass moves the following ones instead of being caught up.
    if (tick - last <= periodMs)
        return false;
    last = tick;
    return true;
}

void Jmu_Btn::markPress()
{
    m_pressedAt = now();
}

bool Jmu_Btn::pressLatches() const
{
    // With a delay of 200, a release after 199 ms latches and one after 200 does not. A delay of 0
    // latches nothing.
    return m_othersDelay != kSmartSwitchOff && now() - m_pressedAt < m_othersDelay;
}

} // namespace JMU
