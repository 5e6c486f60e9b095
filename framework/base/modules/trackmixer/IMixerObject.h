#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {
class IValue;
}

namespace Quillmark::TrackMixer {

// An object of the host's mixer: the mixer ("PLX Mixer"), the control room ("PLX Control
// Room"), a channel, or a part of one ("Panner", "Inserts", "Channels", an effect slot).
// Values and children are found by name; the object keeps what it hands out alive and the
// caller gets no reference. Dependents registered with the update handler on a value hear
// its changes; on a channel they hear message 2 when it is removed.
class IMixerObject : public FUnknown {
public:
    static constexpr FUID iid { 0x52A465A7, 0xA64143FF, 0xA90B5E8D, 0x62608CBF };

    // The object's own name ("Panner", "Inserts", a channel's name), never null.
    virtual const char8* getObjectName() = 0;
    // The host's type name ("AudioChannel", "MidiChannel", "Plain Placer" ...), never null.
    virtual const char8* getTypeName() = 0;
    virtual int32 countChildren() = 0;
    // The child at index in the host's order, or null.
    virtual IMixerObject* getChild(int32 index) = 0;
    // The value of that name, or null.
    virtual IValue* findValue(const char8* name) = 0;
    // The name under which value belongs to this object, or null when it is none of its.
    virtual const char8* getValueName(IValue* value) = 0;

protected:
    ~IMixerObject() = default;
};

} // namespace Quillmark::TrackMixer
