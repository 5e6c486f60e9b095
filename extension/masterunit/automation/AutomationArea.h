#pragma once

#include "extension/masterunit/keys/JMU_KeyArea.h"

namespace Quillmark {
class IHostServiceDirectory;
}

namespace JMU {

class JMU_Device;

// Area 7, the automation section: its access key (page 9) and the eight automation keys (1 to
// 8) with their default commands of "Automation", all refreshed.
class AutomationArea final : public JMU_KeyArea {
    QM_CLASS(AutomationArea, JMU_KeyArea)
public:
    AutomationArea(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit);
};

} // namespace JMU
