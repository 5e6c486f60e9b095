#pragma once

#include "extension/device/controls/KIV_AreaCtrl.h"

// The areas of a unit's buttons, by area id.
class KIV_BtnCtrl : public KIV_AreaCtrl {
    QM_CLASS(KIV_BtnCtrl, KIV_AreaCtrl)
};
