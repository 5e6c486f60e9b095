#pragma once

#include "extension/faderunit/base/ButtonArea.h"

namespace Quillmark {
class IHostServiceDirectory;
}

class KIV_Device;

namespace JLU {

// Area 2 of a fader unit's buttons: the four workspace keys (elements 0 to 3), which run the
// host's workspaces 1 to 4. Main thread only.
class WorkspaceArea : public ButtonArea {
    QM_CLASS(WorkspaceArea, ButtonArea)
public:
    static constexpr Quillmark::uint8 kAreaId = 2;

    // Makes and registers the keys 0 to 3 in that order (an element already present keeps
    // its first key); each shows dim. The host context and the device outlive the area.
    void build(Quillmark::IHostServiceDirectory* hostContext, KIV_Device* device);
    // Every key shows dim again: 0. The console device is not used.
    Quillmark::int32 refresh(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) override;
    // No key of the area stays held: 0.
    Quillmark::int32 shutdown() override { return 0; }
};

} // namespace JLU
