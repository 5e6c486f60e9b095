#pragma once

#include "extension/device/controls/KIV_AreaCtrl.h"

// The areas of a unit's touch sensors, by area id.
class KIV_TouchSensCtrl : public KIV_AreaCtrl {
    QM_CLASS(KIV_TouchSensCtrl, KIV_AreaCtrl)
};
