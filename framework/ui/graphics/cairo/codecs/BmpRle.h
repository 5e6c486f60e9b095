#pragma once

#include "base/objects/streams/IStreamWrapper.h"

#include <vector>

namespace Quillmark::Graphics {

// The run-length compressed pixel data of Windows bitmap files: 8 bits (one index a byte)
// or 4 bits (two indices a byte, high nibble first).
namespace BmpRle {

constexpr uint32 kCompressionRle8 = 1;
constexpr uint32 kCompressionRle4 = 2;

// Expands the data that follows in input into palette indices, one byte a pixel, width
// a row, the file's bottom row first. Pixels the data passes over (a delta, a row or the
// image ended early) keep index 0; runs beyond a row's end are cut there. False when the
// data ends inside the image before its end-of-bitmap code, or a delta leads outside it.
bool expand(IStreamWrapper& input, uint32 bits, int32 width, int32 height, std::vector<uint8>& indices);

} // namespace BmpRle

} // namespace Quillmark::Graphics
