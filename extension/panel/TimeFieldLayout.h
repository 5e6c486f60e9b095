#pragma once

#include "extension/panel/TimeFormat.h"

#include <array>
#include <utility>

// How the keypad pages show a time's fields: the number format of each field by format kind
// (one integer conversion, of a long long), and the x ranges of the fields in a row of large
// digits, from the row's left edge.
struct TimeFieldLayout {
    using Boxes = std::array<std::pair<Quillmark::int32, Quillmark::int32>, TimeFormat::kMaxFields>;
    using Formats = std::array<const Quillmark::char8*, TimeFormat::kMaxFields>;

    static constexpr std::array<Formats, TimeFormat::kKinds> kFormats { {
        { "%lld", "%lld", "%lld", "%lld" },
        { "%02lld", "%02lld", "%02lld", "%03lld" },
        { "%02lld", "%02lld", "%02lld", "%02lld" },
        { "%lld", "%02lld", "", "" },
        { "%lld", "%02lld", "", "" },
        { "%04lld", "", "", "" },
        { "%02lld", "%02lld", "%02lld", "%02lld" },
    } };
    static constexpr std::array<Boxes, TimeFormat::kKinds> kLargeBoxes { {
        { { { 5, 230 }, { 267, 357 }, { 394, 484 }, { 522, 657 } } },
        { { { 40, 130 }, { 209, 299 }, { 378, 468 }, { 522, 657 } } },
        { { { 40, 130 }, { 209, 299 }, { 378, 468 }, { 527, 617 } } },
        { { { 199, 468 }, { 527, 617 }, { 0, 0 }, { 0, 0 } } },
        { { { 199, 468 }, { 527, 617 }, { 0, 0 }, { 0, 0 } } },
        { { { 169, 617 }, { 0, 0 }, { 0, 0 }, { 0, 0 } } },
        { { { 40, 130 }, { 209, 299 }, { 378, 468 }, { 527, 617 } } },
    } };
};
