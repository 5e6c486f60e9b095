#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IEncoderEditingNotification;
class IStringResult;
namespace TrackMixer {
class IMixerObject;
}

// The host's encoder editing: the object (an event, an audio event, a range selection) whose
// properties the unit's knobs edit, with its values by name ("start", "length", ...).
class IHostEncoderEditing : public FUnknown {
public:
    static constexpr FUID iid { 0x26003995, 0xBAB7475E, 0x85DD171B, 0xCBCE85C2 };

    // The object under edit, or null; the host keeps it and the caller gets no reference.
    virtual TrackMixer::IMixerObject* getEditObject() = 0;
    // Hands the class name of the object under edit ("Event", "AudioEvent",
    // "RangeSelection", ...) to name; kResultFalse without an object.
    virtual tresult getEditObjectClass(IStringResult* name) = 0;
    virtual tresult addEncoderEditingNotification(IEncoderEditingNotification* listener) = 0;
    virtual tresult removeEncoderEditingNotification(IEncoderEditingNotification* listener) = 0;

protected:
    ~IHostEncoderEditing() = default;
};

} // namespace Quillmark
