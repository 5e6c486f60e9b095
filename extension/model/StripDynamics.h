#pragma once

#include "base/core/object/Types.h"

#include <span>

namespace Quillmark::TrackMixer {
class IMixerObject;
}

class KIV_ChParameters;

// The tables and the binding steps of the channel strip's dynamics parts (KIV_Gate,
// KIV_Compressor, KIV_Tools, KIV_Saturator, KIV_Limiter).

// One parameter of an effect: by name, or by id; with a fallback id, by id when the object
// has a value of it, else by the fallback.
struct StripDynamicsParameter {
    const Quillmark::char8* name;
    Quillmark::int32 id;
    Quillmark::int32 fallbackId;
};

// An effect that a dynamics slot may hold, by the exact text of its "effectType".
struct StripDynamicsEffect {
    const Quillmark::char8* name;
    std::span<const StripDynamicsParameter> parameters;
};

// A dynamics slot of the strip: its slot and module children and its effects in the
// order compared; the effect kind is the place in that order from 1.
struct StripDynamicsTable {
    const Quillmark::char8* slot;
    const Quillmark::char8* module;
    std::span<const StripDynamicsEffect> effects;
};

// The positions "on" and "effectType" come first; the effect's parameters follow, then
// "preset" and "bypass".
constexpr Quillmark::int32 kStripDynamicsFixedCount = 2;

// Binds part, made on channel, as its constructor does: "on" and "effectType" of the slot
// (of the channel without a strip), then the effect's parameters of the module; the slot
// stays the current object. Answers the effect kind.
Quillmark::int32 bindStripDynamics(
    KIV_ChParameters& part, Quillmark::TrackMixer::IMixerObject* channel, const StripDynamicsTable& table);
// Cuts part's list to its fixed positions and binds the parameters of the effect that
// "effectType" names, on the current object; answers the effect kind (0 for an unknown
// effect or none), or effectKind unchanged without a current object.
Quillmark::int32 rebindStripDynamics(
    KIV_ChParameters& part, const StripDynamicsTable& table, Quillmark::int32 effectKind);
