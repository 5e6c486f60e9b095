#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {
class FUnknown;
class IValue;
namespace TrackMixer {
class IMixerObject;
}
} // namespace Quillmark

namespace JLU {

// The reads of host values and objects that the strips' multi-function buttons and knobs
// share. Each takes null and answers as for a missing value or object. Main thread only.

// The integer of value; 0 for null.
Quillmark::int32 integerOfValue(Quillmark::IValue* value);
// Whether value is valid: a value's validity is its enabled state.
bool isValidValue(Quillmark::IValue* value);
// Whether left and right are faces of one object (their FUnknown identities are the same).
bool isOneObject(Quillmark::FUnknown* left, Quillmark::FUnknown* right);
// Whether channel is a MIDI channel ("MidiChannel").
bool isMidiChannel(Quillmark::TrackMixer::IMixerObject* channel);

} // namespace JLU
