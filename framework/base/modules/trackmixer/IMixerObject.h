#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {
class IValue;
}

namespace Quillmark::TrackMixer {

// An object of the host's mixer: the mixer ("PLX Mixer"), the control room ("PLX Control
// Room"), a channel, or a part of one ("Panner", "Inserts", "Channels", an effect slot).
// Values are found by name and by id, children by index; the object keeps what it hands out alive and the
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
    // The host's identifier of the object's kind ("AudioChannel", "Inserts", "Slot",
    // "Panner", "Channels"; empty for an unnamed part such as a plug-in of "Sends"), never
    // null.
    virtual const char8* getIdentifier() = 0;
    // The title the host shows for the object (a channel's name, a panner's kind such as
    // "Plain Placer"), UTF-16, never null.
    virtual const char16* getTitle() = 0;
    virtual int32 countValues() = 0;
    // The id of the value at index in the object's order; 0, which no value has, outside.
    virtual int32 getValueId(int32 index) = 0;
    // The name of the value of id, or null.
    virtual const char8* getValueNameOfId(int32 id) = 0;
    // The value of id, or null.
    virtual IValue* findValueById(int32 id) = 0;

protected:
    ~IMixerObject() = default;
};

} // namespace Quillmark::TrackMixer
