/*
 * Converts between fader position and linear gain by a power law and its inverse. Both directions
 * take the same exponent and top gain, so they undo each other inside the range, apart from
 * rounding.
 */
#include "host/mixer/faders/HostGainConverter.h"

#include <algorithm>
#include <cmath>

using namespace Quillmark;
using Quillmark::TrackMixer::IGainConverter;

namespace hostsim {

namespace {

// The curve's exponent: top 4.0 reached from unity at 816 / 1023.
double gainCurveExponent()
{
    // ln 4 / ln(1.2537) is about 6.13.
    return std::log(4.0) / std::log(HostGainConverter::kPositionRange / HostGainConverter::kUnityPosition);
}

double topGainOfScale(int32 scale)
{
    return scale == 0 ? 4.0 : 2.0;
}

} // namespace

tresult HostGainConverter::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IGainConverter>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

double HostGainConverter::volumeMaximum(int32 scale)
{
    const double linearBranchEnd = scale == 0 ? 1486.2019 : 2725.3418;
    HostGainConverter converter;
    // For scale 0, -50 dB is a gain of about 0.00316 at n = 0.312, so the maximum is about 4764.
    return linearBranchEnd / converter.normalizedFromGain(std::pow(10.0, -50.0 / 20.0), scale);
}

double HostGainConverter::gainFromNormalized(double normalized, int32 scale)
{
    // Written as a negated test so that NaN also gives silence.
    if (!(normalized > 0))
        return 0;
    return topGainOfScale(scale) * std::pow(std::min(normalized, 1.0), gainCurveExponent());
}

double HostGainConverter::normalizedFromGain(double gain, int32 scale)
{
    if (!(gain > 0))
        return 0;
    return std::min(1.0, std::pow(gain / topGainOfScale(scale), 1.0 / gainCurveExponent()));
}

double HostGainConverter::unityGain(int32 scale)
{
    return normalizedFromGain(1.0, scale);
}

} // namespace hostsim
