#pragma once

#include "extension/model/KIV_BusSlots.h"

// A channel strip's module list (part kind 2): the slots of its "Strips", and its "bypass"
// at position 2.
class KIV_Strips : public KIV_BusSlots {
    QM_CLASS(KIV_Strips, KIV_BusSlots)
public:
    KIV_Strips(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::FUnknown* hostContext)
        : KIV_BusSlots("Strips", channel, hostContext, false)
    {
        addValueByName("bypass");
    }
};
