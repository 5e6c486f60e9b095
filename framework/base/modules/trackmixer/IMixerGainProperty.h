#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::TrackMixer {

// Told by the host's mixer about its gain property.
class IMixerGainPropertyNotification : public FUnknown {
public:
    static constexpr FUID iid { 0x1E4B27C9, 0x5A0D4F63, 0x9C8E21B7, 0xD4F06A35 };

    // The gain property is now setting. Answers kResultOk.
    virtual tresult onGainPropertyChanged(double setting) = 0;
    // mixer (the object that answered IMixerGainProperty) was replaced; whoever held it looks
    // the mixer up again. Answers kResultOk.
    virtual tresult onMixerReset(FUnknown* mixer) = 0;

protected:
    ~IMixerGainPropertyNotification() = default;
};

// The gain property of the host's mixer ("PLX Mixer"): the number of its fader and meter
// scale (2.0 the standard scale, 4.0 the one with headroom above 0 dB). Registered
// notifications are not referenced; each is removed before it goes.
class IMixerGainProperty : public FUnknown {
public:
    static constexpr FUID iid { 0x4DDDCB1A, 0x67374DA2, 0xB93EAB59, 0xC2787AF8 };

    // kResultOk with the property in setting; another result leaves setting as it was.
    virtual tresult getGainProperty(double& setting) = 0;
    // kResultOk when added; a notification already registered is not added twice.
    virtual tresult addGainPropertyNotification(IMixerGainPropertyNotification* notification) = 0;
    // kResultOk when removed; kResultFalse when it was not registered.
    virtual tresult removeGainPropertyNotification(IMixerGainPropertyNotification* notification) = 0;

protected:
    ~IMixerGainProperty() = default;
};

} // namespace Quillmark::TrackMixer
