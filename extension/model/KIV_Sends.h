#pragma once

#include "extension/model/KIV_BusSlots.h"
#include "extension/model/KIV_Inserts.h"
#include "extension/model/KIV_Plugin.h"

#include "base/core/object/IPtr.h"
#include "base/core/templates/TArray.h"

// A channel's sends (part kind 8): the slots of its "Sends" with their panners, four
// values of the channel by id after "bypass" and "summingMode", the send plug-ins (the
// unnamed children of "Sends"), and the inserts of the channel that a send feeds, found on
// request and kept.
class KIV_Sends : public KIV_BusSlots {
    QM_CLASS(KIV_Sends, KIV_BusSlots)
public:
    static constexpr Quillmark::int32 kChannelIds[] = { 10038, 10039, 10040, 10041 };

    KIV_Sends(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::FUnknown* hostContext);

    Quillmark::int32 countPlugins() const { return m_plugins.count(); }
    KIV_Plugin* plugin(Quillmark::int32 index);

    // The first insert plug-in of the FX or output channel (FX channels first) that slot
    // index feeds; the sends part keeps it (through the destination inserts). Null for an
    // index outside the slots, a slot without routing test, or a send that feeds none.
    KIV_Plugin* destinationFirstInsert(Quillmark::int32 index);

private:
    Quillmark::TrackMixer::IMixerObject* m_channel;
    Quillmark::TArray<Quillmark::IPtr<KIV_Plugin>> m_plugins { 0, 10 };
    Quillmark::IPtr<KIV_Inserts> m_destinationInserts;
};
