#pragma once

#include "extension/device/controls/KIV_Area.h"

namespace Quillmark::TrackMixer {
class IConsoleDevice;
class IMixerObject;
}

namespace JLU {

// A button area of a fader unit as its button controller drives it: refreshed when the unit
// binds its targets again, shut down with the unit (held buttons are let go).
class ButtonArea : public KIV_Area {
    QM_CLASS(ButtonArea, KIV_Area)
public:
    // Shows the area's state again; the areas that show the console device take it (it may
    // be null). 0 when something was shown.
    virtual Quillmark::int32 refresh(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) = 0;
    // Lets the area's held buttons go.
    virtual Quillmark::int32 shutdown() = 0;
    // A slot assignment of the console device (slot, channel or null, slot flags), which the
    // channel-view area follows; the other areas ignore it.
    virtual void assignSlot(Quillmark::int32, Quillmark::TrackMixer::IMixerObject*, Quillmark::int32) { }
};

} // namespace JLU
