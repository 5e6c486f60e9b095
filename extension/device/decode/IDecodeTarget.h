#pragma once

#include "base/core/object/FUnknown.h"

class KIV_DecodeCapSlider;
class KIV_DecodeControlEvent;

// The device that a unit's decoded reports are for, as the decoders reach it: it queues
// the control events for the host's main thread and takes posted messages. The device base
// implements it; a decoded report keeps a reference to its device.
class IDecodeTarget : public Quillmark::FUnknown {
public:
    static constexpr Quillmark::FUID iid { 0x7B2E94A1, 0x3C6D4F58, 0x8A19E0B7, 0x5D42C61F };

    // The event queued for the control of its area id and element id in the button,
    // encoder or touch controller, for the jog wheel, for the fader of its area id, or for
    // a cap slider; receive threads.
    virtual void dispatchSwitch(const KIV_DecodeControlEvent& event) = 0;
    virtual void dispatchEncoder(const KIV_DecodeControlEvent& event) = 0;
    virtual void dispatchTouch(const KIV_DecodeControlEvent& event) = 0;
    virtual void dispatchJogWheel(const KIV_DecodeControlEvent& event) = 0;
    virtual void dispatchFader(const KIV_DecodeControlEvent& event) = 0;
    virtual void dispatchCapSlider(KIV_DecodeCapSlider& event) = 0;
    // What messages for the device are posted to: the object whose posted messages the
    // device cancels as it goes.
    virtual Quillmark::FUnknown* messageReceiver() = 0;

protected:
    ~IDecodeTarget() = default;
};
