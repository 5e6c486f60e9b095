#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/trackmixer/IGainConverter.h"

namespace hostsim {

// The host's fader curve between a volume's normalised value n (0-1) and its linear gain:
//   gain = top(scale) x n^e,   n = (gain / top(scale))^(1/e)
// with top 4.0 (+12.04 dB) for scale 0 (the mixer's "faderScale" 2.0) and 2.0 (+6.02 dB) for
// scale 1 (any other "faderScale"), and e = ln 4 / ln(1023 / 816), so that unity gain sits at
// n = 816 / 1023 = 0.7976539589442815 on scale 0 (and at 2^(-1/e) on scale 1). n = 0 is
// silence; gains above the top give n = 1. Any scale other than 0 counts as scale 1.
class HostGainConverter final : public Quillmark::FObject, public Quillmark::TrackMixer::IGainConverter {
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr double kUnityPosition = 816.0;
    static constexpr double kPositionRange = 1023.0;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // The curve's plain value at n = 1 for scale: the plain value at -50 dB is the fader's
    // linear-branch constant of that scale (1486.2019 for scale 0, 2725.3418 for scale 1), so
    // that the fader's two laws meet there.
    static double volumeMaximum(Quillmark::int32 scale);

    double gainFromNormalized(double normalized, Quillmark::int32 scale) override;
    double normalizedFromGain(double gain, Quillmark::int32 scale) override;
    double unityGain(Quillmark::int32 scale) override;
};

} // namespace hostsim
