#pragma once

#include "extension/panel/shared/TimeFormat.h"

#include <array>
#include <utility>

// How the keypad pages show a time's fields: the number format of each field by format kind
// (one integer conversion, of a long long), the x ranges of the fields from their row's left
// edge (unused fields 0, 0) in a row of large digits and in a row of time entry, and the
// names of the kinds in the pages' bitmaps ("popup_" and the name head a page of the kind).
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
    static constexpr std::array<Boxes, TimeFormat::kKinds> kEntryBoxes { {
        { { { 0, 135 }, { 157, 211 }, { 233, 287 }, { 310, 391 } } },
        { { { 20, 74 }, { 122, 176 }, { 224, 278 }, { 310, 391 } } },
        { { { 20, 74 }, { 122, 176 }, { 224, 278 }, { 318, 372 } } },
        { { { 117, 278 }, { 318, 372 }, { 0, 0 }, { 0, 0 } } },
        { { { 117, 278 }, { 318, 372 }, { 0, 0 }, { 0, 0 } } },
        { { { 102, 372 }, { 0, 0 }, { 0, 0 }, { 0, 0 } } },
        { { { 20, 74 }, { 122, 176 }, { 224, 278 }, { 318, 372 } } },
    } };
    static constexpr std::array<const Quillmark::char8*, TimeFormat::kKinds> kKindNames { "bartsp", "seconds",
        "timecode", "feet_16", "feet_35", "samples", "user" };
};
