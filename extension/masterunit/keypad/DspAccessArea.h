#pragma once

#include "extension/masterunit/keys/JMU_KeyArea.h"

namespace Quillmark {
class IHostServiceDirectory;
}

namespace JMU {

class JMU_Device;

// Area 0, the DSP access keys: elements 0 to 5 call the pages 0 to 5 (setup, track list,
// channel, and the channel page's three sub-pages); all are refreshed.
class DspAccessArea final : public JMU_KeyArea {
    QM_CLASS(DspAccessArea, JMU_KeyArea)
public:
    DspAccessArea(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit);
};

} // namespace JMU
