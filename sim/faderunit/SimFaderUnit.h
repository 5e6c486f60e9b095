#pragma once

#include "sim/common/ControlItems.h"
#include "sim/common/MonoPicture.h"
#include "sim/common/Recorder.h"
#include "sim/faderunit/FaderCommand.h"
#include "sim/unit/SimUnit.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// A fader unit joined to a DAW host's unit session: it sends the touch, fader, switch,
// encoder and cap-slider items of its command lines, decodes the fader positions, LEDs, ring
// LEDs and display pictures the host sends, and writes one trace line per item either way
// ("12.345678 unit  touch strip 0", seconds with microseconds). Awaits wait for a decoded
// output; at the end the strips' latest pictures are written as PNG files, with the last
// picture each strip got while its fader was touched (the parameter view) beside them. The
// latest colour of each strip knob's LED and the latest levels of the level knob's ring are
// kept for the unit's owner. A link that the host ends is traced with why ("link ended: ...").
class SimFaderUnit {
public:
    struct Settings {
        // 0 to 2: the unit's device role is 64 + index.
        std::uint8_t index { 0 };
        std::uint64_t unitKey { 0x0011223344550030ull };
        std::chrono::milliseconds awaitTimeout { 10000 };
        // Where the pictures go; none are written when empty.
        std::string picturesFolder;
        int scale { 4 };
        // Where the session's own events go (joins, frames); nowhere when empty.
        std::string sessionRecord;
        // The moment the trace's times count from; the start when not given.
        std::optional<std::chrono::steady_clock::time_point> traceOrigin;
    };

    // The unit's first device role; unit index n has role kFirstRole + n.
    static constexpr int kFirstRole = 64;

    SimFaderUnit(Settings settings, Recorder& trace);

    // Joins the host's unit session (its monitor session when monitor is set) with both
    // ports and waits for the answers; false when a connection failed or the host refused,
    // which the trace and failure (when given) then say.
    bool join(const std::string& address, std::uint16_t port, bool monitor = false, std::string* failure = nullptr);
    // Runs one command line; false (with a trace line saying why) for a line that is refused.
    bool runCommand(const std::string& line);
    // The number of refused lines and awaits that timed out so far.
    int failures() const { return m_failures.load(); }
    // Writes the pictures and names the files in the trace; false when one could not be written.
    bool writePictures();
    // Writes the sheet of the strips' latest pictures now as unitN-sheet-NAME.png and names
    // the file in the trace; true without a pictures folder, false when it could not be
    // written.
    bool writeSheet(const std::string& name);

    // The latest picture of each strip.
    std::vector<std::optional<MonoPicture>> pictures() const;
    // The latest picture of each strip that came while its fader was touched.
    std::vector<std::optional<MonoPicture>> touchedPictures() const;

    // The latest LED colour of each strip's knobs, [strip][row]; empty until the host sent one.
    using KnobColour = std::optional<std::array<std::uint8_t, 3>>;
    std::vector<std::array<KnobColour, 2>> knobColours() const;
    // The latest levels of the level knob's ring, one per segment; empty until the host sent them.
    std::optional<std::vector<std::uint8_t>> levelRing() const;
    // Writes that record into the trace: "knob strip S row R -> R G B" for each knob whose
    // LED the host set, and "level ring -> L... (N lit)".
    void traceKnobs();

    // A host item as the unit reads it: the trace's meaning, the output unless the item was
    // refused (or is no output, as a setup document), and a picture's pixels.
    struct Reading {
        std::string meaning;
        std::optional<control::HostOutput> output;
        std::optional<MonoPicture> picture;
    };
    // Empty for a keep-alive item.
    static std::optional<Reading> read(const VrcmItem& item);

    // A decoded output as the trace shows it, and an input the same way.
    static std::string describe(const control::HostOutput& output);
    static std::string describe(const control::UnitInput& input);

private:
    static constexpr std::uint16_t kModelId = 48;

    SimUnit::Settings unitSettings();
    void onHostItem(std::uint8_t portRole, const VrcmItem& item);
    // A line of the trace, timed now unless a moment is given.
    void traceLine(const char* party, const std::string& meaning,
        std::chrono::steady_clock::time_point at = std::chrono::steady_clock::now());
    bool send(control::UnitInput input);
    // Keeps which strips' faders are touched after a sent touch or release item.
    void noteTouch(const control::UnitInput& input);
    // Keeps a knob LED's colour or the level ring's levels; called with the lock held.
    void noteKnobOutput(const control::HostOutput& output);
    // Waits up to the time-out for an output that matches and no await saw before; it and the
    // earlier outputs of the same control then count as seen.
    bool await(const FaderCommand::Awaited& awaited, const std::string& text);

    Settings m_settings;
    Recorder& m_trace;
    Recorder m_sessionRecord;
    const std::chrono::steady_clock::time_point m_started;
    std::optional<std::uint8_t> m_modifier;
    std::atomic<int> m_failures { 0 };
    mutable std::mutex m_lock;
    std::condition_variable m_outputsChanged;
    // The outputs not yet seen by an await, bounded; pictures without their bytes.
    std::deque<control::HostOutput> m_outputs;
    std::vector<std::optional<MonoPicture>> m_pictures;
    std::vector<std::optional<MonoPicture>> m_touchedPictures;
    // Which strips' faders this unit holds touched, as its last touch items said.
    std::vector<bool> m_touched;
    std::vector<std::array<KnobColour, 2>> m_knobColours;
    std::optional<std::vector<std::uint8_t>> m_levelRing;
    // Last, as its links call onHostItem until it is gone.
    SimUnit m_unit;
};

} // namespace sim
