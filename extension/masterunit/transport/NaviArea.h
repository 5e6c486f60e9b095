#pragma once

#include "extension/masterunit/keys/JMU_KeyArea.h"

namespace Quillmark {
class IHostServiceDirectory;
}

namespace JMU {

class JMU_Device;

// Area 11, the navigation and transport section: its access key (page 11), the transport
// switches (1 to 6, 16, 17), the locate keys (7, 8), the previous and next event keys (9, 10),
// the zoom memory keys (11, 12), Stop (15) and the wind keys (14 Rewind, 13 Forward); the
// access key, the switches and the zoom memory keys are refreshed.
class NaviArea final : public JMU_KeyArea {
    QM_CLASS(NaviArea, JMU_KeyArea)
public:
    NaviArea(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit);
};

} // namespace JMU
