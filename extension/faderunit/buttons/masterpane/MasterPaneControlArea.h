#pragma once

#include "extension/faderunit/base/ButtonArea.h"

namespace Quillmark {
class IHostServiceDirectory;
}

class KIV_Device;

namespace JLU {

// Area 5 of a fader unit's buttons: the master pane of the host's console. Its page button
// (element 0), pane buttons (1 and 2, console button ids 6 and 4) and arrows (3 to 6,
// console button ids 12, 14, 11 and 13). Main thread only.
class MasterPaneControlArea : public ButtonArea {
    QM_CLASS(MasterPaneControlArea, ButtonArea)
public:
    static constexpr Quillmark::uint8 kAreaId = 5;

    // Makes the buttons in the order 3, 4, 5, 6, 0, 1, 2 (an element already present keeps
    // its first button); the page and pane buttons show dim. The host context and the
    // device outlive the area; the console device (not held) may be null.
    void build(Quillmark::IHostServiceDirectory* hostContext, KIV_Device* device,
        Quillmark::TrackMixer::IConsoleDevice* consoleDevice);
    // Every button takes the console device; the page and pane buttons show dim: 0.
    Quillmark::int32 refresh(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) override;
    // The arrows are let go, which ends a held arrow's repeat: 0.
    Quillmark::int32 shutdown() override;
};

} // namespace JLU
