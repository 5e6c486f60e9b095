#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {
class IValue;
}

namespace Quillmark::TrackMixer {

// The quick controls of a channel, answered by its "Quick Controls" child: the host values
// the user assigned to the channel's numbered quick controls. Main thread only.
class IQuickControls : public FUnknown {
public:
    static constexpr FUID iid { 0xDE9C5F12, 0x8D704380, 0x8BD65094, 0x8E78B931 };

    // The value of quick control index (0-based), or null when none is assigned or the index
    // is outside the channel's quick controls; no reference for the caller.
    virtual IValue* getQuickControl(int32 index) = 0;
    // Assigns value (null: none) to quick control index; kResultOk when done, kInvalidArgument
    // for an index outside the channel's quick controls.
    virtual tresult setQuickControl(int32 index, IValue* value) = 0;

protected:
    ~IQuickControls() = default;
};

} // namespace Quillmark::TrackMixer
