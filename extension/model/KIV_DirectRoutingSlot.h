#pragma once

#include "extension/model/KIV_ChParameters.h"

// One destination of a channel's direct routing. Slot 0 is the channel's main output
// ("outputBusEnable", "outputBus" of the channel); every further slot a child of
// "DirectRouting" ("on", "outputBus").
class KIV_DirectRoutingSlot : public KIV_ChParameters {
    QM_CLASS(KIV_DirectRoutingSlot, KIV_ChParameters)
public:
    KIV_DirectRoutingSlot(
        Quillmark::TrackMixer::IMixerObject* object, Quillmark::FUnknown* hostContext, Quillmark::int32 slotIndex);
};
