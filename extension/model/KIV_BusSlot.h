#pragma once

#include "extension/model/KIV_ChParameters.h"
#include "extension/model/KIV_Pan.h"

#include "base/core/object/OPtr.h"

// One slot of a bus list (a send, a cue send, a strip module): "on", "volume", "prePost",
// "outputBus" and "edit" of the host's slot object, and the slot's panner.
class KIV_BusSlot : public KIV_ChParameters {
    QM_CLASS(KIV_BusSlot, KIV_ChParameters)
public:
    KIV_BusSlot(Quillmark::TrackMixer::IMixerObject* slot, Quillmark::FUnknown* hostContext, bool panCheck);

    // The slot's panner; null without a slot object.
    KIV_Pan* panner() const { return m_panner.get(); }

private:
    Quillmark::OPtr<KIV_Pan> m_panner;
};
