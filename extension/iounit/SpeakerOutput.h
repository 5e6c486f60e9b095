#pragma once

#include "base/core/object/Types.h"
#include "base/core/string/String.h"
#include "base/core/templates/TArray.h"

#include <array>

namespace Quillmark::TrackMixer {
class IMixerObject;
class IRoutingList;
}

class CR_Device;

namespace Dante {
class IHandler2;
}

namespace RUX {

class ITQ16D_Device;

// The rack speaker number (1 to 8) of each channel position of a surround format, in the
// order of the channel's ports; count entries are used.
struct SpeakerPositions {
    static constexpr Quillmark::int32 kMostPositions = 8;

    const Quillmark::char8* format;
    Quillmark::int32 count;
    std::array<Quillmark::uint8, kMostPositions> positions;
};

// The helpers around the control room's selected speaker output, which the racks do the
// surround processing of, and the push of the host's sample rate to every rack. They reach
// the host through the extension's host context and the racks through the device registry
// (IoUnits); without either they give their empty result. Main thread only.

// The setup item of the sample rate, its unit text, and the rates it takes.
inline constexpr const Quillmark::char8* kSampleRateItem = "mixer/fs";
inline constexpr const Quillmark::char8* kSampleRateUnit = "Hz";

// The arrangement name of the speaker bits of every entry of list together; empty for null.
Quillmark::String speakerArrangementOfPorts(Quillmark::TrackMixer::IRoutingList* list);
// The control room's speaker output that its "outputSelect" chooses, or null.
Quillmark::TrackMixer::IMixerObject* selectedSpeakerChannel(CR_Device& controlRoom);
// The arrangement of the speaker output that the control room's "outputSelect" chooses;
// empty when anything on the way is missing.
Quillmark::String selectedSpeakerArrangement(CR_Device& controlRoom);
bool isSelectedArrangementSupported(CR_Device& controlRoom);
// Whether name is one of the surround formats of the racks (case-sensitive).
bool isSupportedSurroundFormat(const Quillmark::String& name);
// The speaker positions of the channel's format; null for an unsupported format (also
// "Stereo" and "Mono") or when the channel's ports cannot be read.
const SpeakerPositions* speakerPositions(Quillmark::TrackMixer::IMixerObject* channel);
// Appends to racks, once each and in the order of their first port, the racks that receive
// a port of the selected speaker output over Dante.
void findRackForSpeakerOutput(CR_Device* controlRoom, Quillmark::TArray<ITQ16D_Device*>& racks);
// The text of "mixer/fs" for a rate: the highest of the rates the item takes that the rate
// reaches, "44100" below 48000.
const Quillmark::char8* sampleRateText(double rate);
// Every rack gets the rate as "mixer/fs" (sent at once, without the driver gate) and keeps
// the exact rate.
void applySampleRate(double rate);
// The Dante module's sample-rate report of the device of that name: applied when the
// device is the host's audio driver (a virtual sound card or the maker's card).
void onDanteSampleRate(Dante::IHandler2* handler, const char* name, Quillmark::int64 value);

} // namespace RUX
