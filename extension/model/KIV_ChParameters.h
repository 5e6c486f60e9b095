#pragma once

#include "extension/model/KIV_Value.h"

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/templates/TArray.h"

namespace Quillmark::TrackMixer {
class IMixerObject;
}

// The base of every part of a channel (KIV_Channel::getParameters): the host object below
// the channel whose values the part binds (its current object, not held: the host keeps it
// while the channel lives) and the fixed list of those values, which users read by
// position. A position whose value the host lacks holds no object. Main thread only.
class KIV_ChParameters : public Quillmark::FObject {
    QM_CLASS(KIV_ChParameters, FObject)
public:
    // The part kinds of a channel, each made by createChannelParameters.
    enum CH_PARAMETER {
        kBasicParameters,
        kEQ,
        kStrips,
        kGate,
        kCompressor,
        kTools,
        kSaturator,
        kLimiter,
        kSends,
        kCues,
        kPan,
        kDirectRouting,
        kInserts,
        kMidiInserts,
        kInstrument,
        kSampler,
        kPartKindCount
    };

    // Starts at object and moves to its child named childName (selectChild with index -1);
    // an empty or null childName keeps object. Without object, or when the child is
    // missing, the part has no current object.
    KIV_ChParameters(Quillmark::TrackMixer::IMixerObject* object, Quillmark::FUnknown* hostContext,
        const Quillmark::char8* childName);

    Quillmark::TrackMixer::IMixerObject* currentObject() const { return m_current; }
    Quillmark::FUnknown* hostContext() const { return m_hostContext; }
    Quillmark::int32 countValues() const { return m_values.count(); }
    // The value at position, or null (an empty position or none there).
    KIV_Value* value(Quillmark::int32 position);
    // The host value at position of part, or null (no part, or no value there).
    static Quillmark::IValue* hostValueAt(KIV_ChParameters* part, Quillmark::int32 position);

    // Makes the first child of the current object whose identifier is exactly name the
    // current object (index -1), or the first such child whose own first child is "Slot"
    // (any other index); an empty name keeps the current object. False, keeping it, when no
    // child is taken.
    bool selectChild(const Quillmark::char8* name, Quillmark::int32 index);
    // Appends one position per name, the current object's value of that name or empty.
    void addValuesByName(const Quillmark::char8* const* names, Quillmark::int32 count);
    // Appends one position per id, the current object's value of that id or empty (0 is no
    // id).
    void addValuesById(const Quillmark::int32* ids, Quillmark::int32 count);
    // Appends every value of object (when includeOwn) and of all its descendants, depth
    // first in the host's order, without empty positions.
    void addAllValues(Quillmark::TrackMixer::IMixerObject* object, bool includeOwn);

    // The steps the parts build their lists from.
    void setCurrentObject(Quillmark::TrackMixer::IMixerObject* object) { m_current = object; }
    // Appends the current object's value of name, or an empty position.
    void addValueByName(const Quillmark::char8* name);
    void addValueById(Quillmark::int32 id);
    // Puts a new wrapper of value, named name, at position (which must exist).
    void replaceValue(Quillmark::int32 position, Quillmark::IValue* value, const Quillmark::char8* name);
    // Keeps the first count positions.
    void cutValues(Quillmark::int32 count);
    void removeAllValues() { m_values.removeAll(); }

private:
    void addValue(Quillmark::IValue* value, const Quillmark::char8* name);

    Quillmark::FUnknown* m_hostContext;
    Quillmark::TrackMixer::IMixerObject* m_current = nullptr;
    Quillmark::TArray<Quillmark::IPtr<KIV_Value>> m_values { 0, 10 };
};
