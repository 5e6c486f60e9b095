#pragma once

#include "extension/device/controls/KIV_Area.h"

namespace Quillmark {
class IHostServiceDirectory;
}

namespace JMU {

class JMU_Device;
class JMU_LevelKnob;

// Encoder area 6: the control-room level knob, element 14. Made by the unit's encoder
// controller; it does not change afterwards. Main thread only.
class ControlRoomEncoder final : public KIV_Area {
    QM_CLASS(ControlRoomEncoder, KIV_Area)
public:
    // The unit's small-display buffer exists and outlives the area.
    ControlRoomEncoder(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit);

    // Null when the knob could not be made.
    JMU_LevelKnob* levelKnob() const;
};

} // namespace JMU
