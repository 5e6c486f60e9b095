#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {
class IValue;
}

namespace Quillmark::TrackMixer {

class IChannelSlotTarget;
class IMixerObject;
class IMixerUIControllerNotification;

// The host's console device of one fader unit: a mixer window whose strips mirror the
// unit's, the source of the unit's channel slots. Handed out by IConsoleDeviceService.
class IConsoleDevice : public FUnknown {
public:
    static constexpr FUID iid { 0x0A4CBA97, 0x1A3C439F, 0xB823E5A4, 0x2CE6DE59 };

    // The device assigns every slot to target at once and after each change of its view;
    // it keeps one reference until the target is removed. A target added again is assigned
    // again and still held once.
    virtual tresult addSlotTarget(IChannelSlotTarget* target) = 0;
    virtual tresult removeSlotTarget(IChannelSlotTarget* target) = 0;
    // notification is told when the device goes away; not held.
    virtual tresult addNotification(IMixerUIControllerNotification* notification) = 0;
    virtual tresult removeNotification(IMixerUIControllerNotification* notification) = 0;

    virtual void alignChannels(bool on) = 0;
    virtual void enableFreeScroll(bool on) = 0;
    // A value of the window by name ("horizontalScroll", "ch-filter:" values ...), or null;
    // no reference for the caller.
    virtual IValue* findValue(const char8* name) = 0;
    // 0 when channel lies in the place named ("hidden", "leftZone", "rightZone",
    // "centerZone"), else non-zero.
    virtual int32 testChannel(IMixerObject* channel, const char8* place) = 0;

protected:
    ~IConsoleDevice() = default;
};

} // namespace Quillmark::TrackMixer
