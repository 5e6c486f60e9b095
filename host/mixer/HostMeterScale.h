#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/trackmixer/IMeterScale.h"

namespace hostsim {

// The host's meter scale: a channel's "allMeter" level (0-1) is the fraction of the meter's
// height it reaches on every scale, levels outside that range held at its ends.
class HostMeterScale final : public Quillmark::FObject, public Quillmark::TrackMixer::IMeterScale {
    QM_REFCOUNT_METHODS(FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    double fractionOfLevel(double level, Quillmark::int32 scale) override;
};

} // namespace hostsim
