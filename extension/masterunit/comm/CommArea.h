#pragma once

#include "extension/masterunit/keys/JMU_KeyArea.h"

#include "base/core/object/OPtr.h"

namespace Quillmark {
class IHostServiceDirectory;
class UIntValue;
} // namespace Quillmark

namespace JMU {

class JMU_Device;

// Area 9, the communication section: its access key (page 13), the two keys of the
// "Communication" assignment (1, 2), which share the area's last-key value, and talkback (3),
// all refreshed.
class CommArea final : public JMU_KeyArea {
    QM_CLASS(CommArea, JMU_KeyArea)
public:
    CommArea(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit);

private:
    Quillmark::OPtr<Quillmark::UIntValue> m_lastKey;
};

} // namespace JMU
