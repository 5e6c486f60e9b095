#pragma once

#include "extension/device/controls/KIV_Area.h"

namespace Quillmark {
class IHostServiceDirectory;
}

namespace JLU {

class FaderTouchSens;
class StripMap;
class UnitValues;

// The touch sensors of one strip (area id strip + 10): the upper and the lower knob's
// (elements 11 and 14) and the fader's (element 0). Main thread only.
class CSTouchSensArea : public KIV_Area {
    QM_CLASS(CSTouchSensArea, KIV_Area)
public:
    // Makes the sensors, each only where its element id is free, and initializes the fader
    // sensor. The values and the strip map belong to the unit, which outlives the area.
    void build(Quillmark::IHostServiceDirectory* hostContext, Quillmark::int32 strip, UnitValues* values,
        StripMap* stripMap);
    // Lets every finger go: each sensor gets the input 0. 0.
    Quillmark::int32 releaseAll();

    // The fader's sensor, or null before build.
    FaderTouchSens* faderSensor() const;
};

} // namespace JLU
