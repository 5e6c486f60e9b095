#pragma once

#include "extension/model/KIV_Plugin.h"

namespace Quillmark {
class IHostObjectTree;
namespace TrackMixer {
class IChannelBus;
}
} // namespace Quillmark

// The instrument of an instrument channel (part kind 14): its child "Slot", else the entry
// of the host's instrument rack that feeds the channel (rack true).
class KIV_Instrument : public KIV_Plugin {
    QM_CLASS(KIV_Instrument, KIV_Plugin)
public:
    KIV_Instrument(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::FUnknown* hostContext);

    bool rack() const { return m_rack; }

private:
    bool m_rack = false;
};

// The first child of "PLX Mixer"'s "PLX Instruments" whose routing test says it feeds bus,
// or null (also without lookup). The host keeps it; no reference for the caller.
Quillmark::TrackMixer::IMixerObject* findRackInstrument(
    Quillmark::IHostObjectTree* lookup, Quillmark::TrackMixer::IChannelBus* bus);
