/*
 * Builds one motor fader per strip and afterwards reaches it through its area id, which
 * stripAreaId derives from the strip number. init must run first, since sendAllPositions and
 * setSlotChannel work on the faders it added. A channel arriving for a slot is handed to that
 * strip's fader, which binds itself anew.
 */
#include "extension/faderunit/faders/JLU_FaderCtrl.h"

#include "extension/faderunit/faders/JLU_Fader.h"

using namespace Quillmark;

namespace JLU {

JLU_FaderCtrl::JLU_FaderCtrl(UnitValues* unitValues, StripMap* stripMap)
    : m_unitValues(unitValues)
    , m_stripMap(stripMap)
{
}

tresult JLU_FaderCtrl::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<TrackMixer::IChannelSlotTarget>(iid, this, obj))
        return kResultOk;
    return KIV_FaderCtrl::queryInterface(iid, obj);
}

tresult JLU_FaderCtrl::init(IHostServiceDirectory* hostContext, KIV_Device* device)
{
    for (int32 strip = 0; strip < kSlotCount; ++strip) {
        const uint8 areaId = stripAreaId(strip);
        OPtr<JLU_Fader> made
            = adoptRef(new JLU_Fader(hostContext, device, uint8(strip), areaId, m_unitValues, m_stripMap));
        if (!findFader(areaId))
            addFader(areaId, made.get());
        // A failed attach ends the loop without undoing anything: if strip 3 fails, strips 0 to 3
        // stay added and 4 to 15 are not made.
        const tresult result = made->attach();
        if (result != kResultOk)
            return result;
    }
    return kResultOk;
}

JLU_Fader* JLU_FaderCtrl::fader(uint8 areaId) const
{
    // dynamic_cast passes a null through, so callers need only one test.
    return dynamic_cast<JLU_Fader*>(findFader(areaId));
}

tresult JLU_FaderCtrl::sendAllPositions()
{
    for (int32 strip = 0; strip < kSlotCount; ++strip) {
        JLU_Fader* stripFader = fader(stripAreaId(strip));
        if (stripFader && stripFader->motorOn())
            stripFader->sendPosition(uint16(stripFader->positionOfValue(false)));
    }
    return kResultOk;
}

tresult JLU_FaderCtrl::setSlotChannel(int32 slot, TrackMixer::IMixerObject* channel, int32)
{
    // A slot outside the strips gives area id 0, where no fader is.
    JLU_Fader* slotFader = fader(stripAreaId(slot));
    if (!slotFader)
        return kInvalidArgument;
    slotFader->assignChannel(channel);
    return kResultOk;
}

} // namespace JLU
