#pragma once

#include "extension/model/KIV_Inserts.h"

// The MIDI inserts of a channel (part kind 13; of its "MidiChannel" child for an
// instrument or sampler channel): "inserts:bypass" and four ids of the object, and one
// KIV_Plugin per unnamed child of its "Inserts".
class KIV_MidiInserts : public KIV_Inserts {
    QM_CLASS(KIV_MidiInserts, KIV_Inserts)
public:
    static constexpr Quillmark::int32 kIds[] = { 10221, 10222, 10223, 10224 };

    KIV_MidiInserts(Quillmark::TrackMixer::IMixerObject* object, Quillmark::FUnknown* hostContext)
        : KIV_Inserts(object, hostContext, "", kIds, Quillmark::int32(std::size(kIds)))
    {
    }
};
