#pragma once

#include "extension/model/KIV_ChParameters.h"
#include "extension/model/KIV_DirectRoutingSlot.h"

#include "base/core/object/IPtr.h"
#include "base/core/templates/TArray.h"

// A channel's direct routing (part kind 11): "summingMode" of its child "DirectRouting",
// slot 0 for the channel's main output and one slot per child of "DirectRouting". A channel
// without "DirectRouting" has no slot at all.
class KIV_DirectRouting : public KIV_ChParameters {
    QM_CLASS(KIV_DirectRouting, KIV_ChParameters)
public:
    KIV_DirectRouting(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::FUnknown* hostContext);

    Quillmark::int32 countSlots() const { return m_slots.count(); }
    KIV_DirectRoutingSlot* slot(Quillmark::int32 index);

private:
    Quillmark::TArray<Quillmark::IPtr<KIV_DirectRoutingSlot>> m_slots { 0, 10 };
};
