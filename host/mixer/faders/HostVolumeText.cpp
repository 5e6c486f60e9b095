#include "host/mixer/faders/HostVolumeText.h"

#include "host/objects/HostNumberText.h"
#include "host/mixer/faders/HostGainConverter.h"

#include "base/core/string/IString.h"
#include "base/core/string/String.h"
#include "base/runtime/valueobjects/IValue.h"

#include <charconv>
#include <cmath>
#include <string>

using namespace Quillmark;

namespace hostsim {

namespace {

constexpr double kHalfHundredth = 0.005;

} // namespace

tresult HostVolumeText::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IValueFormatter>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult HostVolumeText::toText(IValue* value, IString* text)
{
    if (!value || !text)
        return kInvalidArgument;
    const double gain = HostGainConverter().gainFromNormalized(value->getNormalized(), m_scale);
    if (gain <= 0) {
        text->setText8(kSilence);
        return kResultOk;
    }
    // Within half a hundredth of unity the text is "0.00", never "-0.00".
    double shown = 20 * std::log10(gain);
    if (std::fabs(shown) < kHalfHundredth)
        shown = 0;
    // As "%.2f" writes it; a finite double's decibels have at most four digits before the
    // point, so the buffer holds any of them.
    char decibels[32];
    const std::to_chars_result written
        = std::to_chars(decibels, decibels + sizeof decibels - 1, shown, std::chars_format::fixed, 2);
    *written.ptr = 0;
    text->setText8(decibels);
    return kResultOk;
}

tresult HostVolumeText::fromText(IValue* value, const char16* text)
{
    if (!value || !text)
        return kInvalidArgument;
    String wide(text);
    const std::string narrow = wide.narrowText();
    if (narrow == kSilence) {
        value->setNormalized(0, true);
        return kResultOk;
    }
    double decibels = 0;
    // Text that is no number of decibels leaves the volume as it is, rather than being read
    // as a plain value.
    if (!readsWhole(narrow, decibels) || !std::isfinite(decibels))
        return kResultOk;
    HostGainConverter converter;
    value->setNormalized(static_cast<float>(converter.normalizedFromGain(std::pow(10.0, decibels / 20), m_scale)), true);
    return kResultOk;
}

} // namespace hostsim
