#pragma once

#include "sim/common/Bytes.h"
#include "sim/common/MonoPicture.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// An 8-bit grey image, rows top first, written as PNG: the display pictures of a unit
// enlarged (lit pixels white on black) and a sheet of a fader unit's strips, labelled with the unit
// and each strip in a small built-in font of capitals and digits.
struct GreyImage {
    static constexpr std::uint8_t kLit = 255;
    static constexpr std::uint8_t kDark = 0;
    // The gaps of a sheet, and the cell of a strip whose picture never came.
    static constexpr std::uint8_t kFrame = 64;
    static constexpr int kSheetColumns = 8;
    // The label font's cell in font pixels; a glyph is one column narrower.
    static constexpr int kGlyphAdvance = 6;
    static constexpr int kGlyphHeight = 7;

    int width { 0 };
    int height { 0 };
    std::vector<std::uint8_t> pixels;

    GreyImage(int width, int height, std::uint8_t fill);

    // Each pixel of the picture as scale x scale pixels.
    static GreyImage ofPicture(const MonoPicture& picture, int scale);
    // The strips' pictures in rows of kSheetColumns, strip 0 top left, kFrame between them;
    // "UNIT n" above them all and "STRIP k" above each picture, font pixels of scale x scale.
    static GreyImage sheet(const std::vector<std::optional<MonoPicture>>& pictures, int unitIndex, int scale);

    // The image as a PNG file; empty when it cannot be encoded.
    std::optional<Bytes> png() const;

private:
    void paste(const GreyImage& image, int left, int top);
    // Writes text in kLit from its top-left corner; characters without a glyph stay blank.
    void label(const std::string& text, int left, int top, int scale);
};

} // namespace sim
