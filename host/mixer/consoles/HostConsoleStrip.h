#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/trackmixer/IConsoleStrip.h"

#include <array>
#include <string>

namespace Quillmark {
class UIntValue;
class UpdateHandler;
}

namespace hostsim {

class HostRecord;

// One strip of a console device's window: it keeps what it was last told to show for each
// knob (value, text, modes, colour) and records every call, as "<device> strip <n> ...".
// It watches each knob's value and records what the window then shows of it, as
// "knob <row> shows <number> <text>". Each knob has a touch value 0 or 1 of its own. Main
// thread only; the update handler outlives the strip.
class HostConsoleStrip final : public Quillmark::FObject, public Quillmark::TrackMixer::IConsoleStrip {
    QM_CLASS(HostConsoleStrip, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr Quillmark::int32 kKnobRows = 2;
    static constexpr Quillmark::int32 kButtonsPerKnob = 4;

    // What a knob shows.
    struct KnobDisplay {
        Quillmark::IPtr<Quillmark::IValue> value;
        std::string text;
        Quillmark::int32 showMode = 0;
        Quillmark::int32 style = 0;
        Quillmark::uint32 colour = 0;
    };

    // prefix starts every line the strip records.
    HostConsoleStrip(std::string prefix, HostRecord& record, Quillmark::UpdateHandler& updates);
    // Stops watching the knobs' values.
    ~HostConsoleStrip() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    const KnobDisplay& knob(Quillmark::int32 row) const;

    // IConsoleStrip
    Quillmark::int32 setKnobDisplay(Quillmark::int32 row, Quillmark::IValue* value, const Quillmark::char8* text,
        Quillmark::int32 showMode, Quillmark::int32 style) override;
    void setKnobColour(Quillmark::int32 row, Quillmark::uint32 argb) override;
    Quillmark::IValue* getKnobTouch(Quillmark::int32 row) override;
    Quillmark::int32 setButtonDisplay(Quillmark::int32 knob, Quillmark::int32 button, Quillmark::IValue* value,
        const Quillmark::char8* text, Quillmark::int32 length) override;
    Quillmark::int32 setButtonColour(Quillmark::int32 knob, Quillmark::int32 button, Quillmark::uint32 argb) override;
    Quillmark::int32 setButtonMode(Quillmark::int32 knob, Quillmark::int32 button, Quillmark::int32 mode) override;

    // A change of a knob's value: records what the knob shows.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;

private:
    static bool isRow(Quillmark::int32 row) { return row >= 0 && row < kKnobRows; }
    static bool isButton(Quillmark::int32 knob, Quillmark::int32 button);
    void recordEvent(const std::string& what);

    std::string m_prefix;
    HostRecord& m_record;
    Quillmark::UpdateHandler& m_updates;
    std::array<KnobDisplay, kKnobRows> m_knobs;
    std::array<Quillmark::OPtr<Quillmark::UIntValue>, kKnobRows> m_touch;
};

} // namespace hostsim
