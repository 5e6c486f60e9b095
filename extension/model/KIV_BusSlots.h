#pragma once

#include "extension/model/KIV_BusSlot.h"
#include "extension/model/KIV_ChParameters.h"

#include "base/core/object/IPtr.h"
#include "base/core/templates/TArray.h"

// A channel's list of bus slots below its child listName: "bypass" and "summingMode" of the
// list, then one KIV_BusSlot per child "Slot", in the host's order.
class KIV_BusSlots : public KIV_ChParameters {
    QM_CLASS(KIV_BusSlots, KIV_ChParameters)
public:
    KIV_BusSlots(const Quillmark::char8* listName, Quillmark::TrackMixer::IMixerObject* channel,
        Quillmark::FUnknown* hostContext, bool panCheck);

    Quillmark::int32 countSlots() const { return m_slots.count(); }
    // The slot at index, or null.
    KIV_BusSlot* slot(Quillmark::int32 index);

private:
    Quillmark::TArray<Quillmark::IPtr<KIV_BusSlot>> m_slots { 0, 10 };
};
