#pragma once

#include "extension/device/controls/KIV_Control.h"

// The jog wheel of a unit: its input is the wheel's 10-bit position. The device's queue
// keeps only the newest position per modifier between two idle calls; the master unit's
// wheel gives it its meaning, following the host's modal mode as every control does.
class KIV_WheelCtrl : public KIV_Control {
    QM_CLASS(KIV_WheelCtrl, KIV_Control)
public:
    Coalescing coalescing() const override { return Coalescing::kNewestPosition; }

protected:
    // Without a host the wheel never sees modal mode; device may be null.
    explicit KIV_WheelCtrl(Quillmark::IHostServiceDirectory* hostContext = nullptr, IControlDevice* device = nullptr)
        : KIV_Control(hostContext, device)
    {
    }
};
