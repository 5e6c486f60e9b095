#pragma once

#include "extension/masterunit/keys/JMU_KeyArea.h"

namespace Quillmark {
class IHostServiceDirectory;
}

namespace JMU {

class JMU_Device;

// Area 12, the numeric keypad: its mode keys (0 to 4) on the display manager's keypad mode and
// key values, and the keys 6 to 19 and 21 to 26 (5 and 20 do not exist); the mode keys and
// the panel-mode key (26) are refreshed.
class NumKeysArea final : public JMU_KeyArea {
    QM_CLASS(NumKeysArea, JMU_KeyArea)
public:
    NumKeysArea(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit);
};

} // namespace JMU
