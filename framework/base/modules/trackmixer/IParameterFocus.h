#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {
class IValue;
}

namespace Quillmark::TrackMixer {

// The host's parameter focus, asked for from the host context: the value that the host
// currently designates for remote control (the parameter the user last touched in a
// plug-in's window or the mixer). Main thread only.
class IParameterFocus : public FUnknown {
public:
    static constexpr FUID iid { 0x5A7DAF6D, 0x282E470A, 0xA2D8ED57, 0x752012A5 };

    // The focused value, or null when none is; no reference for the caller.
    virtual IValue* currentValue() = 0;

protected:
    ~IParameterFocus() = default;
};

} // namespace Quillmark::TrackMixer
