#pragma once

#include "base/core/object/Types.h"

namespace Quillmark::Graphics {

// The platform's description of a font, field for field what the font faces read and
// write: a negative height is the character height in pixels, a positive one the cell
// height; weights run from 100 to 900 (400 normal, 700 bold).
struct LogFont {
    static constexpr int32 kFaceNameSize = 32;
    static constexpr int32 kWeightNormal = 400;
    static constexpr int32 kWeightBold = 700;
    static constexpr uint8 kDefaultCharSet = 1;
    static constexpr uint8 kSymbolCharSet = 2;
    static constexpr uint8 kProofQuality = 2;

    int32 height = 0;
    int32 width = 0;
    int32 escapement = 0;
    int32 orientation = 0;
    int32 weight = 0;
    uint8 italic = 0;
    uint8 underline = 0;
    uint8 strikeOut = 0;
    uint8 charSet = 0;
    uint8 outPrecision = 0;
    uint8 clipPrecision = 0;
    uint8 quality = 0;
    uint8 pitchAndFamily = 0;
    char16 faceName[kFaceNameSize] {};
};

} // namespace Quillmark::Graphics
