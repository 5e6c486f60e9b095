#pragma once

#include "extension/device/controls/KIV_AreaCtrl.h"

// The areas of a unit's cap sliders, by area id.
class KIV_CapSliderCtrl : public KIV_AreaCtrl {
    QM_CLASS(KIV_CapSliderCtrl, KIV_AreaCtrl)
};
