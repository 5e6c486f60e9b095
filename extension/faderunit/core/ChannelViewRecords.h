#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"
#include "base/core/string/String.h"

#include <vector>

namespace Quillmark {
class FUnknown;
class IHostServiceDirectory;
namespace TrackMixer {
class IConsoleDevice;
class IMixerObject;
}
}

namespace JLU {

class StripMap;

// The view history of a fader unit's channel-view buttons, by the linked rule: the linked
// units' copy in SharedState while the unit is linked, else the unit's own in its StripMap.
// The records hold one entry per mixer channel, in mixer order, and may be shorter than the
// mixer once channels were added: readers look only at the entries they hold. Main thread
// only.
namespace ChannelViewRecords {

// The name of the agent applied last; empty when none.
Quillmark::String& currentAgent(StripMap& map);
// 1 per channel that was hidden (selected) when the record was taken.
std::vector<Quillmark::uint32>& hiddenRecord(StripMap& map);
std::vector<Quillmark::uint32>& selectionRecord(StripMap& map);
// The channels the console scrolls back to on the left and on the right.
Quillmark::IPtr<Quillmark::FUnknown>& leftAnchor(StripMap& map);
Quillmark::IPtr<Quillmark::FUnknown>& rightAnchor(StripMap& map);

// The host's "Mixer", or null.
Quillmark::OPtr<Quillmark::TrackMixer::IMixerObject> mixer(Quillmark::IHostServiceDirectory* hostContext);
// Writes the channel's "selected" in the mixer's selection mode 3, then the mode it had;
// nothing for a channel without the value.
void setChannelSelected(Quillmark::IHostServiceDirectory* hostContext, Quillmark::TrackMixer::IMixerObject* channel,
    bool selected, bool notify);
// Selects exactly the channels whose entry of record is 1 (those beyond it keep their
// selection).
void selectRecorded(Quillmark::IHostServiceDirectory* hostContext, const std::vector<Quillmark::uint32>& record,
    bool notify);
// Whether channel is hidden by the console device (never without one).
bool isHidden(Quillmark::TrackMixer::IConsoleDevice* consoleDevice, Quillmark::TrackMixer::IMixerObject* channel);

} // namespace ChannelViewRecords
} // namespace JLU
