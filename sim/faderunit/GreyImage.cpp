#include "sim/faderunit/GreyImage.h"

#include <algorithm>
#include <png.h>

namespace sim {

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
            if (picture.isLit(x / scale, y / scale))
                image.pixels[std::size_t(y) * std::size_t(image.width) + std::size_t(x)] = kLit;
        }
    }
    return image;
}

GreyImage GreyImage::sheet(const std::vector<std::optional<MonoPicture>>& pictures, int scale)
{
    const int gap = 4 * scale;
    const int cellWidth = MonoPicture::kWidth * scale;
    const int cellHeight = MonoPicture::kHeight * scale;
    const int count = static_cast<int>(pictures.size());
    const int columns = std::min(count, kSheetColumns);
    const int rows = (count + kSheetColumns - 1) / kSheetColumns;
    GreyImage sheet(gap + columns * (cellWidth + gap), gap + rows * (cellHeight + gap), kFrame);
    for (int index = 0; index < count; ++index) {
        const int left = gap + (index % kSheetColumns) * (cellWidth + gap);
        const int top = gap + (index / kSheetColumns) * (cellHeight + gap);
        if (pictures[std::size_t(index)])
            sheet.paste(ofPicture(*pictures[std::size_t(index)], scale), left, top);
    }
    return sheet;
}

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
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), width, nullptr))
        return std::nullopt;
    Bytes bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), width, nullptr))
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

} // namespace sim
