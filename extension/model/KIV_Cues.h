#pragma once

#include "extension/model/KIV_BusSlots.h"

// A channel's cue sends (part kind 9): the slots of its "Foldbacks"; their panners do not
// test "pannerType".
class KIV_Cues : public KIV_BusSlots {
    QM_CLASS(KIV_Cues, KIV_BusSlots)
public:
    KIV_Cues(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::FUnknown* hostContext)
        : KIV_BusSlots("Foldbacks", channel, hostContext, false)
    {
    }
};
