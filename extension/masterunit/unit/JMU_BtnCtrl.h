#pragma once

#include "extension/device/controls/KIV_BtnCtrl.h"

namespace Quillmark {
class IHostServiceDirectory;
}

namespace JMU {

class JMU;

// The master unit's button controller: its key areas by area id, through which the unit's
// switch items find their keys (an item of an area or element it lacks finds none and is
// dropped). Made by the device's initialize; its areas do not change afterwards. Main thread
// only, but for the lookups of the device's receive threads.
class JMU_BtnCtrl final : public KIV_BtnCtrl {
    QM_CLASS(JMU_BtnCtrl, KIV_BtnCtrl)
public:
    // Makes the DSP access (0), knob keys (3), monitor (5), studio (4), control-room (6),
    // numeric-keys (12), automation (7), user-assignable (8), navigation (11), edit (10), wheel
    // (13) and communication (9) areas in this order; an area id already present keeps its
    // first area. The unit outlives the controller, and its
    // display manager is made before it.
    JMU_BtnCtrl(Quillmark::IHostServiceDirectory* hostContext, JMU* unit);

    // Sends the LEDs of every area's refreshed keys again, in the areas' order of refresh.
    void refresh();
};

} // namespace JMU
