/*
 * Draws one-bit display pictures into an 8-bit grey buffer and encodes it as PNG through libpng.
 * ofPicture enlarges a single picture; sheet works out a grid, creates an image filled with the
 * frame grey and then places labels and enlarged pictures on it with label and paste. All drawing
 * addresses pixels as y * width + x, one byte each without row padding, so pixels must keep
 * exactly width * height entries.
 */
#include "sim/common/GreyImage.h"

#include <algorithm>
#include <png.h>

namespace sim {

namespace {

// The label font: seven rows of five pixels per character, the top bit of each row leftmost.
struct Glyph {
    char character;
    std::array<std::uint8_t, GreyImage::kGlyphHeight> rows;
};

// Holds the digits and just the letters that "UNIT" and "STRIP" need; a label with another
// character needs a new entry here, or leaves a gap.
constexpr Glyph kGlyphs[] = {
    { '0', { 0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E } },
    { '1', { 0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E } },
    { '2', { 0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F } },
    { '3', { 0x1E, 0x01, 0x01, 0x0E, 0x01, 0x01, 0x1E } },
    { '4', { 0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02 } },
    { '5', { 0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E } },
    { '6', { 0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E } },
    { '7', { 0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08 } },
    { '8', { 0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E } },
    { '9', { 0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C } },
    { 'I', { 0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E } },
    { 'N', { 0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11 } },
    { 'P', { 0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10 } },
    { 'R', { 0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11 } },
    { 'S', { 0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E } },
    { 'T', { 0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04 } },
    { 'U', { 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E } },
};
constexpr int kGlyphWidth = GreyImage::kGlyphAdvance - 1;

const Glyph* glyphOf(char character)
{
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.character == character)
            return &glyph;
    }
    return nullptr;
}

} // namespace

GreyImage::GreyImage(int width, int height, std::uint8_t fill)
    : width(width)
    , height(height)
    , pixels(std::size_t(width) * std::size_t(height), fill)
{
}

GreyImage GreyImage::ofPicture(const MonoPicture& picture, int scale)
{
    GreyImage image(MonoPicture::kWidth * scale, MonoPicture::kHeight * scale, kDark);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Integer division repeats each source pixel: at scale 3, x of 6, 7 and 8 all read
            // column 2.
            if (picture.isLit(x / scale, y / scale))
                image.pixels[std::size_t(y) * std::size_t(image.width) + std::size_t(x)] = kLit;
        }
    }
    return image;
}

GreyImage GreyImage::sheet(const std::vector<std::optional<MonoPicture>>& pictures, int unitIndex, int scale)
{
    const int gap = 4 * scale;
    const int textHeight = kGlyphHeight * scale;
    // A strip's label with one font pixel below it, then its picture.
    const int labelHeight = textHeight + scale;
    const int cellWidth = MonoPicture::kWidth * scale;
    const int cellHeight = labelHeight + MonoPicture::kHeight * scale;
    // The unit's label has a gap above and below it. At scale 1 that is 4 + 7 + 4, so the first
    // row of cells starts at y = 15.
    const int firstRowTop = gap + textHeight + gap;
    const int count = static_cast<int>(pictures.size());
    const int columns = std::min(count, kSheetColumns);
    // Rounds up: 8 pictures take (8 + 7) / 8 = 1 row, 9 take 2, and none take 0.
    const int rows = (count + kSheetColumns - 1) / kSheetColumns;
    // Each cell brings the gap to its right and below it; the leading gap and firstRowTop supply
    // the left and top margins.
    GreyImage sheet(gap + columns * (cellWidth + gap), firstRowTop + rows * (cellHeight + gap), kFrame);
    sheet.label("UNIT " + std::to_string(unitIndex), gap, gap, scale);
    for (int index = 0; index < count; ++index) {
        const int left = gap + (index % kSheetColumns) * (cellWidth + gap);
        const int top = firstRowTop + (index / kSheetColumns) * (cellHeight + gap);
        sheet.label("STRIP " + std::to_string(index), left, top, scale);
        // A strip without a picture keeps its label and the frame grey that the sheet was filled
        // with.
        if (pictures[std::size_t(index)])
            sheet.paste(ofPicture(*pictures[std::size_t(index)], scale), left, top + labelHeight);
    }
    return sheet;
}

void GreyImage::label(const std::string& text, int left, int top, int scale)
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        const Glyph* glyph = glyphOf(text[at]);
        const int glyphLeft = left + int(at) * kGlyphAdvance * scale;
        // A character without a glyph skips the loop but still takes its advance, so the text
        // after it stays in place. Right and bottom edges are clipped; left and top are not
        // checked and must not be negative.
        for (int y = 0; glyph && y < kGlyphHeight * scale && top + y < height; ++y) {
            for (int x = 0; x < kGlyphWidth * scale && glyphLeft + x < width; ++x) {
                // The mask starts at the leftmost of five bits and moves right by one font column
                // every scale pixels. A row of 0x11 lights columns 0 and 4, which at scale 2 are x
                // of 0, 1, 8 and 9.
                if (glyph->rows[std::size_t(y / scale)] & (0x10 >> (x / scale)))
                    pixels[std::size_t(top + y) * std::size_t(width) + std::size_t(glyphLeft + x)] = kLit;
            }
        }
    }
}

// Overwrites what lies beneath, and cuts off what passes the right or bottom edge. As in label,
// left and top must not be negative.
void GreyImage::paste(const GreyImage& image, int left, int top)
{
    for (int y = 0; y < image.height && top + y < height; ++y) {
        for (int x = 0; x < image.width && left + x < width; ++x)
            pixels[std::size_t(top + y) * std::size_t(width) + std::size_t(left + x)]
                = image.pixels[std::size_t(y) * std::size_t(image.width) + std::size_t(x)];
    }
}

std::optional<Bytes> GreyImage::png() const
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_GRAY;
    png_alloc_size_t size = 0;
    // With no buffer, libpng stores the number of bytes needed in size, and the second call then
    // writes into a buffer of that length. The row stride is width because a grey pixel is one
    // byte.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), width, nullptr))
        return std::nullopt;
    Bytes bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), width, nullptr))
        return std::nullopt;
    // The second call sets size to the bytes really written, so nothing is left over behind the
    // PNG data.
    bytes.resize(size);
    return bytes;
}

} // namespace sim
