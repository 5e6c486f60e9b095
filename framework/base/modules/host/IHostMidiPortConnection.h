#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IHostPort;

// The MIDI ports of a host object that takes MIDI from or sends it to the host's ports (a
// MIDI channel, or the "MidiChannel" child of an instrument or sampler channel), answered by
// that object. The ports are those of the host's port registry.
class IHostMidiPortConnection : public FUnknown {
public:
    static constexpr FUID iid { 0x21F79B80, 0xBB134DE0, 0x899B786D, 0x7F524242 };

    // Whether the input port is connected to the object; false for null.
    virtual bool isPortConnected(IHostPort* port) = 0;
    // The output port the object sends to, or null for none; no reference added.
    virtual IHostPort* getOutputPort() = 0;
    // Connects port by its direction: an input as the object's input, an output as its
    // output. kInvalidArgument for null.
    virtual tresult connectPort(IHostPort* port) = 0;

protected:
    ~IHostMidiPortConnection() = default;
};

} // namespace Quillmark
