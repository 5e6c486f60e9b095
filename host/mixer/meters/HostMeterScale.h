#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/trackmixer/IMeterScale.h"

namespace hostsim {

// The host's meter scale. On the channel displays' scale (and any unknown one) a channel's
// "allMeter" (0-1) reaches that fraction of a meter's height. The touch panel's scales are
// linear in decibels: the standard one from kStandardFloor to kStandardTop, the one with
// headroom from kHeadroomFloor to kHeadroomTop. Levels beyond a scale stay at its bottom or
// top; a level that is no number is at the bottom.
class HostMeterScale final : public Quillmark::FObject, public Quillmark::TrackMixer::IMeterScale {
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr double kStandardFloor = -60;
    static constexpr double kStandardTop = 6;
    static constexpr double kHeadroomFloor = -80;
    static constexpr double kHeadroomTop = 12;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    double fractionOfLevel(double level, Quillmark::int32 scale) override;
};

} // namespace hostsim
