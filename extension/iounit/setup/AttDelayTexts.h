#pragma once

#include "base/core/object/Types.h"
#include "base/core/string/String.h"

#include <optional>
#include <vector>

namespace RUX_HardwareSetup {

// The texts of a monitor speaker's attenuation and delay, as the attenuation and delay page
// shows them, keeps them in the host store and in its presets, and sends them to the I/O
// racks. An attenuation is held in dB, -12.1 standing for "-oo" (the speaker muted by the
// rack); a delay is held as half of the milliseconds shown, so the range 0 to 15 shows
// 0 to 30 ms. Pure functions.
class AttDelayTexts {
public:
    static constexpr double kAttenuationOff = -12.1;
    static constexpr double kAttenuationMost = 12.0;
    // Below this an attenuation is shown as kOffText.
    static constexpr double kAttenuationLeast = -12.0;
    static constexpr double kDelayHeldMost = 15.0;
    static constexpr const Quillmark::char8* kOffText = "-oo";

    // A number written with "%lf", trailing zeros dropped but one decimal kept: -3.5 gives
    // "-3.5", 0 gives "0.0", 1.25 gives "1.25".
    static Quillmark::String numberText(double value);
    // The leading decimal number of text, nullopt when it has none.
    static std::optional<double> leadingNumber(const Quillmark::String& text);

    // "-oo", then -12.0 to 12.0 by 0.1 with one decimal: 242 texts.
    static const std::vector<Quillmark::String>& attenuationChoices();
    // 0 to 30 ms by 0.02 with two decimals and a trailing "0" dropped: 1501 texts.
    static const std::vector<Quillmark::String>& delayChoices();

    // The same lists as wide texts ended by a null text, for a list value's items.
    static const Quillmark::char16* const* attenuationItems();
    static const Quillmark::char16* const* delayItems();

    // The attenuation a typed text sets: "-oo" and numbers at or below -12.1 give -12.1,
    // numbers at or above 12 give 12, others their value to one decimal; nullopt (nothing
    // changes) for any other text.
    static std::optional<double> attenuationOfText(const Quillmark::String& text);
    // The held delay a typed text of milliseconds sets: the milliseconds rounded up to an
    // even hundredth, halved, within 0 to 15; nullopt for a text that is not a number.
    static std::optional<double> heldDelayOfText(const Quillmark::String& text);

    // The attenuation as the row shows it: "-oo" below -12, else one decimal.
    static Quillmark::String attenuationShown(double attenuation);
    // The delay as the row shows it: twice the held delay with "%3.2f".
    static Quillmark::String delayShown(double heldDelay);

    // The choice-list positions of levels and back: position 0 of the attenuations is
    // "-oo"; position n of the delays is n / 100 held (n * 0.02 ms).
    static Quillmark::int32 attenuationIndex(double attenuation);
    static double attenuationOfIndex(Quillmark::int32 index);
    static Quillmark::int32 delayIndex(double heldDelay);
    static double heldDelayOfIndex(Quillmark::int32 index);

    // The number of a shown attenuation text: "-oo" gives -12.1, numbers are clamped to
    // -12.1 to 12, 0 without a number.
    static double attenuationLevel(const Quillmark::String& text);
    // The milliseconds of a shown delay text, unclamped; 0 without a number.
    static double delayLevel(const Quillmark::String& text);
};

} // namespace RUX_HardwareSetup
