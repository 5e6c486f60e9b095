#pragma once

#include "extension/model/KIV_Plugin.h"

// The sampler of a sampler channel (part kind 15): its child "Slot".
class KIV_Sampler : public KIV_Plugin {
    QM_CLASS(KIV_Sampler, KIV_Plugin)
public:
    KIV_Sampler(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::FUnknown* hostContext)
        : KIV_Plugin(channel, hostContext, "Slot")
    {
    }
};
