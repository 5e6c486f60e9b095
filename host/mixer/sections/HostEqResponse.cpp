/*
 * Computes the curves an EQ display draws from an object's named values. A curve request reads the
 * settings it needs, then works out a gain for each column at the frequency that column stands
 * for. Depending on the kind, the main response is the sum of the bands or the effect of the two
 * cuts. The spectrum is generated from a formula and a running phase and reads no audio.
 */
#include "host/mixer/sections/HostEqResponse.h"

#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"

#include <cmath>
#include <cstdio>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace hostsim {

namespace {

constexpr int32 kLowShelf = 1;
constexpr int32 kHighShelf = 2;
constexpr double kShelfSteepness = 4;
// Keeps a stored "q" of 0 from giving a bell that is equally high at every frequency.
constexpr double kLowestQ = 0.1;
// A band's "q" counts thousandths of its Q.
constexpr double kQSteps = 1000;
// A cut falls by this much per octave, down to the floor.
constexpr double kCutSlope = 12;
constexpr double kCutFloor = -48;
constexpr double kSpectrumTop = -12;
constexpr double kPinkSlope = 3;
constexpr double kRippleDepth = 4;
constexpr double kHoldAbove = 6;
// With so small an exponent the axis is almost logarithmic: from 20 to 20000 Hz the middle lies at
// about 636 Hz.
constexpr double kAxisExponent = 0.001;

bool validCurve(int32 count, const float* values)
{
    return count > 0 && values;
}

} // namespace

// Only a reference to values is kept, so that object must outlive the response.
HostEqResponse::HostEqResponse(IMixerObject& values, Kind kind)
    : m_values(values)
    , m_kind(kind)
{
}

tresult HostEqResponse::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IEQResponse>(iid, static_cast<IEQResponse*>(this), obj))
        return kResultOk;
    // The band interface is offered for a channel EQ alone; for an input filter the request goes
    // on to FObject.
    if (m_kind == kChannelEq && answerInterface<IEQBandResponse>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult HostEqResponse::getGainRange(float& lowest, float& highest)
{
    lowest = kLowestGain;
    highest = kHighestGain;
    return kResultOk;
}

tresult HostEqResponse::getFrequencyRange(float& lowest, float& highest)
{
    lowest = kLowestFrequency;
    highest = kHighestFrequency;
    return kResultOk;
}

double HostEqResponse::frequencyAt(int32 column, int32 count)
{
    const double low = std::pow(double(kLowestFrequency), kAxisExponent);
    const double high = std::pow(double(kHighestFrequency), kAxisExponent);
    // A single column would divide by zero, so it is placed at the lowest frequency.
    const double t = count > 1 ? double(column) / double(count - 1) : 0;
    return std::pow(low + t * (high - low), 1 / kAxisExponent);
}

// A missing value is no error: the caller's fallback stands in, so an object without a band's "on"
// value has that band off.
float HostEqResponse::valueOf(const char* name, float fallback)
{
    IValue* value = m_values.findValue(name);
    return value ? value->getFloatValue() : fallback;
}

HostEqResponse::Band HostEqResponse::readBand(int32 band)
{
    Band read;
    char name[32];
    std::snprintf(name, sizeof name, "eqs:band%d:on", int(band + 1));
    read.on = valueOf(name, 0) != 0;
    std::snprintf(name, sizeof name, "eqs:band%d:type", int(band + 1));
    read.type = int32(valueOf(name, 0));
    std::snprintf(name, sizeof name, "eqs:band%d:gain", int(band + 1));
    read.gain = valueOf(name, 0);
    std::snprintf(name, sizeof name, "eqs:band%d:freq", int(band + 1));
    read.centre = valueOf(name, 0);
    std::snprintf(name, sizeof name, "eqs:band%d:q", int(band + 1));
    // A stored 2500 becomes 2.5, 50 is raised to 0.1, and a missing value gives 1.
    read.q = std::fmax(kLowestQ, valueOf(name, float(kQSteps)) / kQSteps);
    return read;
}

double HostEqResponse::bandGain(const Band& band, double frequency)
{
    // A centre of 0 or less has no logarithm to measure from, so it counts as no gain.
    if (!band.on || band.centre <= 0)
        return 0;
    // Distance from the centre in octaves, negative below it. A shelf has half its gain at the
    // centre. A bell of 12 dB with a Q of 1 has 12 / e, about 4.4 dB, one octave away on either
    // side.
    const double octaves = std::log2(frequency / band.centre);
    if (band.type == kLowShelf)
        return band.gain / (1 + std::exp(kShelfSteepness * band.q * octaves));
    if (band.type == kHighShelf)
        return band.gain / (1 + std::exp(-kShelfSteepness * band.q * octaves));
    return band.gain * std::exp(-(octaves * band.q) * (octaves * band.q));
}

// With a low cut at 100 Hz, 25 Hz lies two octaves below and gets -24 dB; from four octaves on,
// the floor of -48 dB holds. A cutoff of 0 means that cut is off.
double HostEqResponse::filterGain(const Filter& filter, double frequency)
{
    double gain = 0;
    if (filter.lowCut > 0 && frequency < filter.lowCut)
        gain -= kCutSlope * std::log2(filter.lowCut / frequency);
    if (filter.highCut > 0 && frequency > filter.highCut)
        gain -= kCutSlope * std::log2(frequency / filter.highCut);
    return std::fmax(gain, kCutFloor);
}

tresult HostEqResponse::getResponse(int32 count, float* values)
{
    if (!validCurve(count, values))
        return kInvalidArgument;
    const bool bypassed = m_kind == kChannelEq && valueOf("eqs:bypass", 0) != 0;
    // A cut that is off is at 0.
    const Filter filter { valueOf("lowCutOn", 0) != 0 ? double(valueOf("lowCutFreq", kLowestFrequency)) : 0,
        valueOf("highCutOn", 0) != 0 ? double(valueOf("highCutFreq", kHighestFrequency)) : 0 };
    // The bands are read once before the columns, so the values are not looked up again for every
    // point. For an input filter they stay unread and unused.
    Band bands[kBandCount];
    for (int32 band = 0; band < kBandCount && m_kind == kChannelEq; ++band)
        bands[band] = readBand(band);
    for (int32 column = 0; column < count; ++column) {
        const double frequency = frequencyAt(column, count);
        double gain = 0;
        if (m_kind == kInputFilter) {
            gain = filterGain(filter, frequency);
        } else if (!bypassed) {
            for (const Band& band : bands)
                gain += bandGain(band, frequency);
        }
        // Scaled so that 24 dB becomes 1. Nothing is clamped: a cut at its floor gives -2, and
        // overlapping bands can add up to more than 1.
        values[column] = float(gain / kHighestGain);
    }
    return kResultOk;
}

tresult HostEqResponse::getBandPoint(int32 band, float& frequency, float& gain)
{
    if (band < 0 || band >= kBandCount)
        return kInvalidArgument;
    char name[32];
    std::snprintf(name, sizeof name, "eqs:band%d:freq", int(band + 1));
    IValue* centre = m_values.findValue(name);
    std::snprintf(name, sizeof name, "eqs:band%d:gain", int(band + 1));
    IValue* level = m_values.findValue(name);
    // Both values are found before either output is written, so a failure leaves the caller's
    // variables as they were. The results are in Hz and dB, not scaled like the curves.
    if (!centre || !level)
        return kResultFalse;
    frequency = centre->getFloatValue();
    gain = level->getFloatValue();
    return kResultOk;
}

tresult HostEqResponse::getBandResponse(int32 band, int32 count, float* values)
{
    if (band < 0 || band >= kBandCount || !validCurve(count, values))
        return kInvalidArgument;
    // Bypass is not consulted here, so a band keeps its own curve while the EQ is bypassed; a band
    // that is off gives zeros.
    const Band read = readBand(band);
    for (int32 column = 0; column < count; ++column)
        values[column] = float(bandGain(read, frequencyAt(column, count)) / kHighestGain);
    return kResultOk;
}

tresult HostEqResponse::getSpectrum(int32 curve, int32 count, float* values)
{
    if ((curve != 0 && curve != 1) || !validCurve(count, values))
        return kInvalidArgument;
    // Only curve 0 moves the phase on. Curve 1 requested after it reuses that phase, so it has the
    // same ripple and lies exactly 6 dB higher.
    if (curve == 0)
        ++m_spectrumPhase;
    for (int32 column = 0; column < count; ++column) {
        const double octaves = std::log2(frequencyAt(column, count) / 1000);
        // Each phase step shifts the ripple by seven columns, which makes the curve appear to
        // move.
        const double ripple = kRippleDepth * std::sin(0.05 * double(column + 7 * m_spectrumPhase));
        // Stays in dB. Before the ripple, curve 0 is at -12 at 1000 Hz and at -15 at 2000 Hz, one
        // octave up.
        values[column] = float(kSpectrumTop - kPinkSlope * octaves + ripple + (curve == 1 ? kHoldAbove : 0));
    }
    return kResultOk;
}

} // namespace hostsim
