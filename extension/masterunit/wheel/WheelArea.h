#pragma once

#include "extension/masterunit/keys/JMU_KeyArea.h"

#include "base/core/object/OPtr.h"

namespace Quillmark {
class IHostServiceDirectory;
class UIntValue;
} // namespace Quillmark

namespace JMU {

class JMU_Device;

// Area 13, the jog-wheel section: scrub (1), the wheel-mode keys (2, 3, 5, 10), range select
// (4), quick zoom (6),
// the fade and trim keys (7, 8, 11, 12), split (9, with the area's last-key value), the
// increment keys (13, 14), the modifier keys (15 to 17), the navigation keys (18 to 22, left
// and right sharing their pairing value), undo (23) and save (24). A refresh sends the LEDs
// of scrub, the wheel-mode, quick-zoom, fade, split and trim keys, releases the modifier keys
// and lights enter dim.
class WheelArea final : public JMU_KeyArea {
    QM_CLASS(WheelArea, JMU_KeyArea)
public:
    WheelArea(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit);

private:
    // The left and right keys' pairing value; each holds it as well.
    Quillmark::OPtr<Quillmark::UIntValue> m_pairing;
    // The key of the area that last ran its command.
    Quillmark::OPtr<Quillmark::UIntValue> m_lastKey;
};

} // namespace JMU
