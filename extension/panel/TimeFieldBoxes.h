#pragma once

#include "extension/panel/TimeFormat.h"

#include <array>
#include <utility>

// The names of the kinds in the keypad pages' bitmaps ("popup_" and the name heads a page of the
// kind).
inline constexpr std::array<const Quillmark::char8*, TimeFormat::kKinds> kTimeKindNames { "bartsp", "seconds",
    "timecode", "feet_16", "feet_35", "samples", "user" };

// The keypad pages' rows of time entry, which draw the fields of a TimeFormat of each kind
// side by side: each field's left and right edge within its row (unused fields 0, 0), and
// the number format of each field (one integer conversion of a long long).
using TimeFieldBoxes = std::array<std::pair<Quillmark::int32, Quillmark::int32>, TimeFormat::kMaxFields>;

inline constexpr std::array<TimeFieldBoxes, TimeFormat::kKinds> kTimeEntryBoxes { {
    { { { 0, 135 }, { 157, 211 }, { 233, 287 }, { 310, 391 } } },
    { { { 20, 74 }, { 122, 176 }, { 224, 278 }, { 310, 391 } } },
    { { { 20, 74 }, { 122, 176 }, { 224, 278 }, { 318, 372 } } },
    { { { 117, 278 }, { 318, 372 }, { 0, 0 }, { 0, 0 } } },
    { { { 117, 278 }, { 318, 372 }, { 0, 0 }, { 0, 0 } } },
    { { { 102, 372 }, { 0, 0 }, { 0, 0 }, { 0, 0 } } },
    { { { 20, 74 }, { 122, 176 }, { 224, 278 }, { 318, 372 } } },
} };

inline constexpr std::array<std::array<const Quillmark::char8*, TimeFormat::kMaxFields>, TimeFormat::kKinds>
    kTimeFieldFormats { {
        { "%lld", "%lld", "%lld", "%lld" },
        { "%02lld", "%02lld", "%02lld", "%03lld" },
        { "%02lld", "%02lld", "%02lld", "%02lld" },
        { "%lld", "%02lld", "", "" },
        { "%lld", "%02lld", "", "" },
        { "%04lld", "", "", "" },
        { "%02lld", "%02lld", "%02lld", "%02lld" },
    } };
