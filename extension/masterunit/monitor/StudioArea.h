#pragma once

#include "extension/masterunit/keys/JMU_KeyArea.h"

namespace Quillmark {
class IHostServiceDirectory;
}

namespace JMU {

class JMU_Device;

// Area 4, the studio section: its access key (page 7), the studio mutes (1 to 4), refreshed,
// and the studios' cue level LEDs (5 to 8), which refresh themselves.
class StudioArea final : public JMU_KeyArea {
    QM_CLASS(StudioArea, JMU_KeyArea)
public:
    StudioArea(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit);
};

} // namespace JMU
