#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/trackmixer/IEQResponse.h"

namespace Quillmark::TrackMixer {
class IMixerObject;
}

namespace hostsim {

// A facet of an EQ object (HostMixerObject::addFacet) that draws analytic curves from the
// values of another object, which outlives it. The channel EQ reads the four bands
// "eqs:band%d:on", "type", "gain" (dB), "freq" (Hz) and "q" (thousandths of the Q) of the
// channel and answers
// IEQBandResponse: type 1 is a low shelf, 2 a high shelf, any other a bell. The input filter
// reads "lowCutOn", "lowCutFreq", "highCutOn" and "highCutFreq" of the "InputFilter" and
// answers IEQResponse only. The analyser is a fixed pink slope whose ripple moves on each
// call (curve 1 holds 6 dB above curve 0). Main thread only.
class HostEqResponse final : public Quillmark::FObject, public Quillmark::TrackMixer::IEQBandResponse {
    QM_REFCOUNT_METHODS(FObject)
public:
    enum Kind { kChannelEq,
        kInputFilter };

    static constexpr float kLowestGain = -24;
    static constexpr float kHighestGain = 24;
    static constexpr float kLowestFrequency = 20;
    static constexpr float kHighestFrequency = 20000;
    static constexpr Quillmark::int32 kBandCount = 4;

    HostEqResponse(Quillmark::TrackMixer::IMixerObject& values, Kind kind);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    Quillmark::tresult getGainRange(float& lowest, float& highest) override;
    Quillmark::tresult getFrequencyRange(float& lowest, float& highest) override;
    Quillmark::tresult getResponse(Quillmark::int32 count, float* values) override;
    Quillmark::tresult getBandPoint(Quillmark::int32 band, float& frequency, float& gain) override;
    Quillmark::tresult getBandResponse(Quillmark::int32 band, Quillmark::int32 count, float* values) override;
    Quillmark::tresult getSpectrum(Quillmark::int32 curve, Quillmark::int32 count, float* values) override;

    // The frequency of column of count, spaced as the display's axis.
    static double frequencyAt(Quillmark::int32 column, Quillmark::int32 count);

private:
    // A band's settings and the cuts' frequencies (0 for off), read once per curve.
    struct Band {
        bool on = false;
        Quillmark::int32 type = 0;
        double gain = 0;
        double centre = 0;
        double q = 1;
    };
    struct Filter {
        double lowCut;
        double highCut;
    };

    Band readBand(Quillmark::int32 band);
    // The band's gain in dB at frequency; 0 for a band that is off or incomplete.
    static double bandGain(const Band& band, double frequency);
    static double filterGain(const Filter& filter, double frequency);
    float valueOf(const char* name, float fallback);

    Quillmark::TrackMixer::IMixerObject& m_values;
    Kind m_kind;
    Quillmark::int32 m_spectrumPhase = 0;
};

} // namespace hostsim
