#pragma once

#include "extension/masterunit/keys/JMU_KeyArea.h"

#include "base/core/object/OPtr.h"

namespace Quillmark {
class IHostServiceDirectory;
class UIntValue;
} // namespace Quillmark

namespace JMU {

class JMU_Device;

// Area 8, the user-assignable section: its access key (page 10) and the twelve keys of the
// user's assignment (1 to 12; 1 "Transport" "StartStop" and 2 "Transport" "Stop" until one is
// assigned), all refreshed. The keys share the area's last-key value.
class UserAssignableArea final : public JMU_KeyArea {
    QM_CLASS(UserAssignableArea, JMU_KeyArea)
public:
    static constexpr Quillmark::uint8 kKeyCount = 12;

    UserAssignableArea(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit);

private:
    Quillmark::OPtr<Quillmark::UIntValue> m_lastKey;
};

} // namespace JMU
