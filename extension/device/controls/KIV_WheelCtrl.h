#pragma once

#include "extension/device/controls/KIV_Command.h"

// The jog wheel of a unit: its input is the wheel's 10-bit position. The device's queue
// keeps only the newest position per modifier between two idle calls; the master unit's
// wheel gives it its meaning.
class KIV_WheelCtrl : public KIV_Command {
    QM_CLASS(KIV_WheelCtrl, KIV_Command)
public:
    Coalescing coalescing() const override { return Coalescing::kNewestPosition; }

protected:
    KIV_WheelCtrl() = default;
};
