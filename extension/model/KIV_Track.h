#pragma once

#include "extension/model/KIV_Value.h"

#include "base/core/object/IPtr.h"
#include "base/core/templates/TArray.h"
#include "base/objects/object/CmObject.h"

#include <array>

namespace Quillmark::TrackMixer {
class ITrackNode;
}

// A track of the host project as the track-list pages see it: its kind (the index of the
// host kind name it was collected under) and its values, which are looked up once, in the
// second value set of the track first, then among its own. The host keeps the track alive
// while the project is open; the object is rebuilt after every project change.
class KIV_Track : public Quillmark::CmObject {
public:
    // The host's track kind names, by kind.
    static constexpr std::array<const Quillmark::char8*, 18> kKinds { "audio", "midi", "video", "instrument",
        "automation", "marker", "folder", "playorder", "transpose", "tempo", "signature", "ruler", "group", "effect",
        "rewire", "instrumentChannel", "vca", "sampler" };
    // The positions of the values.
    enum Value { kName,
        kColorSpec,
        kMute,
        kSolo,
        kRecordEnable,
        kListen,
        kSoloDefeat,
        kValueCount };
    // The colour of a track whose host tells none.
    static constexpr Quillmark::uint32 kDefaultColor = 0xFF919E9E;
    static constexpr std::array<const Quillmark::char8*, kValueCount> kValueNames { "name", "colorspec", "mute",
        "solo", "recordEnable", "listen", "soloDefeat" };

    // The values stay empty when track has no values (ITrackValues).
    KIV_Track(Quillmark::FUnknown* hostContext, Quillmark::int32 kind, Quillmark::TrackMixer::ITrackNode* track);

    Quillmark::int32 kind() const { return m_kind; }
    Quillmark::TrackMixer::ITrackNode* hostTrack() const { return m_track; }
    Quillmark::FUnknown* hostContext() const { return m_hostContext; }
    // The value at position, or null (an empty position or none there).
    KIV_Value* value(Quillmark::int32 position);
    Quillmark::int32 countValues() const { return m_values.count(); }

    // Selects or deselects the host track in the active project; a selected track is shown
    // in the project view. False when it could not.
    bool setSelected(bool on);
    // The integer of the track's "mixerIndex"; 0 when it has none.
    Quillmark::int32 getMixerIndex();
    // The track's colour as the host shows it in project's track list, opaque (0xFFRRGGBB);
    // kDefaultColor when the project or the track tells none.
    Quillmark::uint32 getColor(Quillmark::FUnknown* project) const;

private:
    // The track's value of that name, second set first; null for none.
    Quillmark::IValue* findTrackValue(const Quillmark::char8* name) const;

    Quillmark::FUnknown* m_hostContext;
    Quillmark::int32 m_kind;
    Quillmark::TrackMixer::ITrackNode* m_track;
    Quillmark::TArray<Quillmark::IPtr<KIV_Value>> m_values { 0, 10 };
};
