#pragma once

#include "extension/device/controls/KIV_AreaCtrl.h"

// The areas of a unit's rotary encoders, by area id.
class KIV_REncoderCtrl : public KIV_AreaCtrl {
    QM_CLASS(KIV_REncoderCtrl, KIV_AreaCtrl)
};
