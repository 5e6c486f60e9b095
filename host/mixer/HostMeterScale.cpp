/*
 * Turns a meter level into a fraction of the meter's height by limiting it to 0 to 1, whatever the
 * scale number.
 */
#include "host/mixer/HostMeterScale.h"

#include <algorithm>
#include <cmath>

using namespace Quillmark;
using Quillmark::TrackMixer::IMeterScale;

namespace hostsim {

tresult HostMeterScale::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IMeterScale>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

double HostMeterScale::fractionOfLevel(double level, int32)
{
    // NaN needs its own test because std::clamp would pass it through; 1.3 gives 1.0.
    return std::isnan(level) ? 0.0 : std::clamp(level, 0.0, 1.0);
}

} // namespace hostsim
