#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/Types.h"

#include <vector>

namespace Quillmark {
class IHostServiceDirectory;
class IValue;
class String;
}

namespace JLU {

// What the files of MultiFunctionKnob's facets (MultiFunctionKnob*.cpp) share: the halves of
// the unit's strips, the console's show mode of a selector and style of a pan position, the
// colours more than one binder lights, the message that asks the unit's buttons to show the
// edited parameter, and the client name the knobs open remote-control maps under. Included
// by those files alone.

constexpr Quillmark::int32 kHalfStrips = 8;
constexpr Quillmark::int32 kSelectorShowMode = 1;
// The console's style of a pan position.
constexpr Quillmark::int32 kPanStyle = 4;

// The colours of a slot selector (the foldback and quick-control selectors), the panner
// parameters and the left-right pan.
constexpr Quillmark::int32 kFoldbackSlotActive = 21;
constexpr Quillmark::int32 kFoldbackSlotIdle = 44;
constexpr Quillmark::int32 kPannerActive = 19;
constexpr Quillmark::int32 kPannerIdle = 42;
constexpr Quillmark::int32 kPanLeftRightActive = 0;
constexpr Quillmark::int32 kPanLeftRightIdle = 23;

constexpr const Quillmark::char8* kChangeParameterMessage = "ChangeParameterMessage";
constexpr const Quillmark::char8* kRemoteClient = "VORDA";

// The strip within its half of the unit: 0 to 7.
constexpr Quillmark::int32 stripInHalf(Quillmark::int32 strip)
{
    return strip >= kHalfStrips ? strip - kHalfStrips : strip;
}

// A new list value of the host's value factory holding the texts, or null.
Quillmark::IPtr<Quillmark::IValue> createHostListValue(Quillmark::IHostServiceDirectory* hostContext,
    const std::vector<Quillmark::String>& texts);

} // namespace JLU
