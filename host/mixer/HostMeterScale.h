#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/trackmixer/IMeterScale.h"

namespace hostsim {

// The host's meter scale: a channel's "allMeter" (0-1) reaches that fraction of a meter's
// height on every scale; levels outside 0-1 stay at the bottom or the top.
class HostMeterScale final : public Quillmark::FObject, public Quillmark::TrackMixer::IMeterScale {
    QM_REFCOUNT_METHODS(FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    double fractionOfLevel(double level, Quillmark::int32 scale) override;
};

} // namespace hostsim
