#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// An index into the table of the 33 standard colours. An index outside kBlack..kBlack70
// (negative ones too) stands for kBlack.
enum StandardColor : int32 {
    kBlack,
    kWhite,
    kGray5,
    kGray10,
    kGray20,
    kGray30,
    kGray40,
    kGray50,
    kGray60,
    kGray70,
    kGray80,
    kGray90,
    kRed,
    kLightRed,
    kDarkRed,
    kGreen,
    kLightGreen,
    kDarkGreen,
    kBlue,
    kLightBlue,
    kDarkBlue,
    kMagenta,
    kLightMagenta,
    kDarkMagenta,
    kYellow,
    kLightYellow,
    kDarkYellow,
    kOrange,
    kLightOrange,
    kDarkOrange,
    kGold,
    kBlack50,
    kBlack70,
    kStandardColorCount
};

} // namespace Quillmark
