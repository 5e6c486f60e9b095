/*
 * Builds and drives the picture factories and display ports of one unit, paired by strip. Channels
 * come in through setSlotChannel and clearSlots, which change the factories' pictures; display
 * requests come in through take, which lets the ports note work that flush later carries out.
 * refresh goes around that cycle and sends at once. init has to run first, since before it both
 * arrays hold null and the calls find nothing to act on.
 */
#include "extension/faderunit/displays/JLU_OLEDCtrl.h"

#include "extension/device/KIV_Device.h"
#include "extension/faderunit/displays/ChOLED.h"
#include "extension/faderunit/displays/ChOLEDBitmapFactory.h"
#include "extension/faderunit/displays/DisplayRequests.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/device/encode/IUnitCommunication.h"
#include "extension/device/encode/UnitSendBatch.h"

#include "base/modules/host/IDeviceDependent.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "platform/system/Assert.h"

using namespace Quillmark;

namespace JLU {

JLU_OLEDCtrl::JLU_OLEDCtrl(StripMap& stripMap)
    : m_stripMap(stripMap)
{
}

JLU_OLEDCtrl::~JLU_OLEDCtrl()
{
    // DisplayRequests keeps a plain pointer to this controller, so it has to be taken out before
    // the ports go, or the next request would reach a destroyed object.
    DisplayRequests::remove(*this);
    if (!m_dependencies)
        return;
    // The registry was given plain pointers in init; they are withdrawn while m_factories still
    // holds the objects.
    for (const OPtr<ChOLEDBitmapFactory>& factory : m_factories) {
        if (factory)
            m_dependencies->removeDeviceDependent(factory.get());
    }
}

tresult JLU_OLEDCtrl::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<TrackMixer::IChannelSlotTarget>(iid, this, obj))
        return kResultOk;
    // FUnknown is answered through the slot target base, so a caller gets the same pointer for it
    // each time. The reference added here belongs to the caller.
    if (iid == FUnknown::iid) {
        addRef();
        *obj = static_cast<TrackMixer::IChannelSlotTarget*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

int32 JLU_OLEDCtrl::init(IHostServiceDirectory* hostContext, KIV_Device* device, UnitValues& unitValues)
{
    m_dependencies = queryHostService<IDeviceDependencyService>(hostContext);
    m_communication = device ? device->communication() : nullptr;
    const bool tesslyHost = device && device->hostProductKind() == IUnitCommunication::kTessly;
    // Strip 0 gets area id 10 and strip 15 gets 25. The factory is made first and is given its
    // port once that has been initialized.
    for (int8 strip = 0; strip < kSlotCount; ++strip) {
        const auto areaId = uint8(kFirstStripArea + strip);
        OPtr<ChOLEDBitmapFactory>& factory = m_factories[size_t(strip)];
        factory = adoptRef(new ChOLEDBitmapFactory(hostContext, strip, unitValues, m_stripMap));
        factory->initialize(tesslyHost);
        if (m_dependencies)
            m_dependencies->addDeviceDependent(factory.get());
        OPtr<ChOLED>& display = m_displays[size_t(strip)];
        display = adoptRef(new ChOLED(device, hostContext, strip, areaId, m_stripMap));
        display->initialize();
        factory->setDisplay(display.get());
    }
    // Added last, so that the first request finds all the ports in place.
    DisplayRequests::add(*this);
    return 1;
}

void JLU_OLEDCtrl::refresh()
{
    // The batch lives until the function returns and so spans the sends of all the ports.
    const UnitSendBatch batch(m_communication);
    for (const OPtr<ChOLED>& display : m_displays) {
        if (!display)
            continue;
        // A refresh sends every picture, changed or not: the unit may have come back blank.
        display->forgetSent();
        // The update is noted and flushed here directly, without waiting for the end of a dispatch
        // cycle. forgetSent comes first so that the flush does not go by what was sent earlier.
        display->noteUpdate(true);
        display->flush();
    }
}

void JLU_OLEDCtrl::take(const ChOLED::Request& request)
{
    const UnitSendBatch batch(m_communication);
    // An update of one port concerns the port of that strip only.
    if (request.kind == ChOLED::Request::kUpdate && !request.everyPort) {
        // An index past the last strip, such as 16, reaches no port and is dropped without an
        // error.
        if (request.index < kSlotCount && m_displays[request.index])
            m_displays[request.index]->take(request);
        return;
    }
    for (const OPtr<ChOLED>& display : m_displays) {
        if (display)
            display->take(request);
    }
}

void JLU_OLEDCtrl::flush()
{
    const UnitSendBatch batch(m_communication);
    for (const OPtr<ChOLED>& display : m_displays) {
        if (display)
            display->flush();
    }
}

tresult JLU_OLEDCtrl::setSlotChannel(int32 slot, TrackMixer::IMixerObject* channel, int32 slotFlags)
{
    // A slot outside the strips gives area id 0, where no factory is.
    const uint8 areaId = stripAreaId(slot);
    // This lookup is also the range check for slot: slotFlags below is indexed with it unchecked,
    // so the early return has to stay ahead of that write.
    ChOLEDBitmapFactory* picture = factory(areaId);
    if (!picture)
        return kInvalidArgument;
    const bool hatched = (slotFlags & kSlotHatched) != 0;
    // The channel is attached before renderPicture, so that the picture is made for the new
    // channel and not for the one before.
    picture->attachChannel(channel);
    m_stripMap.slotFlags[size_t(slot)] = hatched;
    picture->renderPicture();
    // init makes a strip's display with its picture factory.
    ChOLED* port = display(areaId);
    QM_ASSERT(port, "a strip with a picture factory has no display");
    if (port)
        port->setScrollLocked(hatched);
    // Slot 15 sets off the full refresh, so slots are expected in rising order; a caller that
    // assigns slots 0 to 14 alone gets no refresh from here.
    if (slot == kSlotCount - 1)
        refresh();
    return kResultOk;
}

tresult JLU_OLEDCtrl::clearSlots()
{
    // Stays false before init, when there is no factory; the result is then kResultFalse and
    // nothing is sent.
    bool any = false;
    for (const OPtr<ChOLEDBitmapFactory>& picture : m_factories) {
        if (!picture)
            continue;
        any = true;
        picture->attachChannel(nullptr);
        picture->renderPicture();
    }
    // The unit's displays go blank too, not only the pictures kept here.
    if (any)
        refresh();
    return any ? kResultOk : kResultFalse;
}

ChOLEDBitmapFactory* JLU_OLEDCtrl::factory(int32 areaId) const
{
    // Area id 10 gives strip 0, 25 gives 15, and 0 gives -10 and so null. The 64-bit subtraction
    // can't overflow, whatever area id comes in.
    const int64 strip = int64(areaId) - kFirstStripArea;
    return strip >= 0 && strip < kSlotCount ? m_factories[size_t(strip)].get() : nullptr;
}

ChOLED* JLU_OLEDCtrl::display(int32 areaId) const
{
    const int64 strip = int64(areaId) - kFirstStripArea;
    return strip >= 0 && strip < kSlotCount ? m_displays[size_t(strip)].get() : nullptr;
}

} // namespace JLU
