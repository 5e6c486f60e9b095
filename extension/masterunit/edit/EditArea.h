#pragma once

#include "extension/masterunit/keys/JMU_KeyArea.h"

#include "base/core/object/OPtr.h"

namespace Quillmark {
class IHostServiceDirectory;
class UIntValue;
} // namespace Quillmark

namespace JMU {

class JMU_Device;

// Area 10, the edit section: its access key (page 12), the snap and auto-scroll keys of the
// project (1, 2), auto select (3), the tool keys (4, 5), the event key (6) and cut, copy and
// paste (7 to 9), all refreshed. The keys that run commands share the area's last-key value.
class EditArea final : public JMU_KeyArea {
    QM_CLASS(EditArea, JMU_KeyArea)
public:
    EditArea(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit);

private:
    Quillmark::OPtr<Quillmark::UIntValue> m_lastKey;
};

} // namespace JMU
