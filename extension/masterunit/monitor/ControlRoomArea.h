#pragma once

#include "extension/masterunit/keys/JMU_KeyArea.h"

namespace Quillmark {
class IHostServiceDirectory;
}

namespace JMU {

class JMU_Device;

// Area 6, the control room: its access key (page 8), the reference level (1), solo clear
// (2), mute (3), alert dim (4), the down-mix presets (5 to 8), the speaker sets (9 to 12)
// and phones (13), refreshed, and the level encoder's push (14).
class ControlRoomArea final : public JMU_KeyArea {
    QM_CLASS(ControlRoomArea, JMU_KeyArea)
public:
    ControlRoomArea(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit);
};

} // namespace JMU
