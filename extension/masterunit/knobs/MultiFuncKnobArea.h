#pragma once

#include "extension/masterunit/keys/JMU_KeyArea.h"

namespace Quillmark {
class IHostServiceDirectory;
}

namespace JMU {

class JMU_Device;

// Area 3, the keys of the eight multi-function knobs (elements 0 to 23); the knob manager
// sends their LEDs, so a refresh leaves them alone.
class MultiFuncKnobArea final : public JMU_KeyArea {
    QM_CLASS(MultiFuncKnobArea, JMU_KeyArea)
public:
    MultiFuncKnobArea(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit);
};

} // namespace JMU
