#pragma once

#include "extension/faderunit/base/ButtonArea.h"

namespace Quillmark {
class IHostServiceDirectory;
}

class IControlDevice;

namespace JLU {

// The automation keys of a fader unit (button area 1): automation on (element 0), latch
// (1), preview (2) and punch preview (3), each watching its host values.
//
// Use: the button controller adds the area under its id and builds it once. The host
// context and the device outlive it. Main thread only.
class AutomationArea : public ButtonArea {
    QM_CLASS(AutomationArea, ButtonArea)
public:
    static constexpr Quillmark::uint8 kAreaId = 1;

    // Makes, registers and binds elements 0 to 3 (an element already present keeps its
    // first control). 0.
    Quillmark::int32 build(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device,
        Quillmark::uint8 areaId);

    // Every key shows its values again (the latch key off without its mode, the preview
    // and punch keys nothing without theirs): 0 when the latch, preview or punch key is
    // present, else 1. The console device is not used.
    Quillmark::int32 refresh(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) override;
    // No key of the area stays held. 0.
    Quillmark::int32 shutdown() override { return 0; }
};

} // namespace JLU
