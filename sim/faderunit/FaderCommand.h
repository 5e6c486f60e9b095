#pragma once

#include "sim/common/ControlItems.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// One line of the simulated fader unit's command file, checked. Strips are 0 to 15 (area
// strip + 10); numbers are decimal or 0x hex.
//   touch STRIP / release STRIP     touch sensor of the strip's fader (kind 4, element 0)
//   move STRIP POSITION             fader position 0 to 1023 (kind 3, element 0)
//   switch AREA ELEMENT VALUE       a key, VALUE 0 released (kind 0)
//   encoder AREA ELEMENT STEPS      signed detents (kind 1)
//   capslider TIME LEVEL...         the slider's sensor levels at the unit's time (kind 5)
//   capswipe TIME FROM TO ITEMS GAP a finger drawn along the slider's 49 pads from FROM to TO
//                                   (tenths of a pad, 0 to 480): ITEMS slider items (2 to 100)
//                                   GAP ms apart, from time stamp TIME on, then the finger
//                                   lifted GAP later; the items are sent GAP ms apart too
//   knob touch STRIP ROW            touch sensor of the strip's knob (kind 4; ROW 0 element 11,
//   knob release STRIP ROW          ROW 1 element 14)
//   knob turn STRIP ROW DETENTS     signed detents of the knob (kind 1)
//   knob push STRIP ROW             the knob's switch pressed and let go (kind 0, 1 then 0)
//   modifier BYTE | modifier off    the items that follow carry the modifier (kinds 6-11)
//   await fader STRIP [POSITION]    a fader position of the host
//   await led AREA LED [R G B] [lit|dim]
//                                   an LED colour of the host, lit or dim when given
//   await ring AREA ELEMENT         a ring LED of the host
//   await picture STRIP             a display picture of the host
//   wait MS                         sleeps
//   sheet NAME                      writes the sheet of the strips' latest pictures now, as
//                                   unitN-sheet-NAME.png in the pictures folder (letters,
//                                   digits, "-" and "_")
struct FaderCommand {
    enum class Kind { Input,
        Modifier,
        Await,
        Wait,
        Sheet,
        Invalid };

    // A host output that an await waits for; the optional fields match anything when empty.
    struct Awaited {
        control::HostOutput::Kind kind { control::HostOutput::Kind::Other };
        std::uint8_t area { 0 };
        std::optional<std::uint8_t> element;
        std::optional<std::uint16_t> position;
        std::optional<std::array<std::uint8_t, 3>> colour;
        // An LED's dim flag.
        std::optional<bool> dim;

        bool matches(const control::HostOutput& output) const;
    };

    Kind kind { Kind::Invalid };
    // The items an input line sends, in order: one, or two for a knob's push.
    std::vector<control::UnitInput> inputs;
    std::optional<std::uint8_t> modifier;
    Awaited awaited;
    std::chrono::milliseconds duration { 0 };
    // The time between two of the inputs when they are sent (a swipe's items).
    std::chrono::milliseconds gap { 0 };
    // The sheet's name (kind Sheet).
    std::string name;
    // Why the line was refused (kind Invalid).
    std::string error;

    static FaderCommand parse(const std::string& line);
};

} // namespace sim
