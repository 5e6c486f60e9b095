/*
 * Turns a level into a fraction of a meter's height, by a linear map between floor and top or by a
 * plain clamp.
 */
#include "host/mixer/meters/HostMeterScale.h"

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

namespace {

double fractionBetween(double level, double floor, double top)
{
    // On the standard scale -27 gives (-27 + 60) / 66 = 0.5.
    return std::clamp((level - floor) / (top - floor), 0.0, 1.0);
}

} // namespace

double HostMeterScale::fractionOfLevel(double level, int32 scale)
{
    // std::clamp would hand NaN back unchanged, so it is caught before any scale is chosen.
    if (std::isnan(level))
        return 0.0;
    switch (scale) {
    case IMeterScale::kPanelStandard:
        return fractionBetween(level, kStandardFloor, kStandardTop);
    case IMeterScale::kPanelHeadroom:
        return fractionBetween(level, kHeadroomFloor, kHeadroomTop);
    default:
        return std::clamp(level, 0.0, 1.0);
    }
}

} // namespace hostsim
