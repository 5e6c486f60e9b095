#pragma once

#include "extension/masterunit/keys/JMU_KeyArea.h"

namespace Quillmark {
class IHostServiceDirectory;
class IValue;
} // namespace Quillmark

namespace JMU {

class JMU_Device;

// Area 5, the monitor section: its access key (page 6), the proxy keys of the external
// returns (1) and the mix (2), the multiple-source switch (3), the studio proxies (5 to 8),
// the external returns (9 to 14) and the mix sources (17 to 24). Its ext-sync and mix-sync
// values carry the source keys' refreshes to the proxy keys. All are refreshed.
class MonitorArea final : public JMU_KeyArea {
    QM_CLASS(MonitorArea, JMU_KeyArea)
public:
    MonitorArea(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit);
    // Lets the keys go, then the sync values.
    ~MonitorArea() override;

private:
    Quillmark::IPtr<Quillmark::IValue> m_extSync;
    Quillmark::IPtr<Quillmark::IValue> m_mixSync;
};

} // namespace JMU
