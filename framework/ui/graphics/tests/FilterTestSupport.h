#pragma once

#include "ui/graphics/interfaces/IBitmap.h"
#include "ui/graphics/interfaces/IBitmapAccessor.h"
#include "ui/graphics/interfaces/IBitmapFactory.h"
#include "ui/graphics/interfaces/IBitmapFilter.h"
#include "ui/graphics/interfaces/IBitmapFilterFactory.h"
#include "ui/graphics/interfaces/IGraphicsFactory.h"
#include "ui/graphics/selection/GraphicsFactorySelection.h"
#include "base/core/object/OPtr.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Quillmark::Graphics::FilterTestSupport {

// Bitmaps of the Cairo back end written and read as 0xAARRGGBB through locks, and filters
// run as the framework bitmap runs them. The process-wide factory serves them, so that the
// back end's state is made once and not torn down while its font map is still starting.
class FilterFixture {
public:
    IPtr<IGraphicsFactory> factory = getGraphicsFactory(true);

    // Pixels in row order, straight colours (mode 0) or as stored (kLockPremultiplied).
    OPtr<IBitmap> make(int32 width, int32 height, const std::vector<uint32>& pixels, int32 mode = 0)
    {
        OPtr<IBitmap> bitmap = adoptRef(factory->getBitmapFactory()->createBitmap({ double(width), double(height) }));
        OPtr<IBitmapAccessor> access = adoptRef(bitmap->lock(mode | kLockWrite));
        for (int32 y = 0; y < height; ++y) {
            uint8* row = access->getRow(y);
            for (int32 x = 0; x < width; ++x) {
                uint32 argb = pixels[size_t(y * width + x)];
                uint8* pixel = row + x * 4;
                pixel[0] = uint8(argb);
                pixel[1] = uint8(argb >> 8);
                pixel[2] = uint8(argb >> 16);
                pixel[3] = uint8(argb >> 24);
            }
        }
        return bitmap;
    }

    static std::vector<uint32> pixels(IBitmap* bitmap, int32 mode = 0)
    {
        std::vector<uint32> result;
        Point size = bitmap->getSize();
        OPtr<IBitmapAccessor> access = adoptRef(bitmap->lock(mode));
        if (!access)
            return result;
        for (int32 y = 0; y < int32(size.y); ++y) {
            const uint8* row = access->getRow(y);
            for (int32 x = 0; x < int32(size.x); ++x) {
                const uint8* pixel = row + x * 4;
                result.push_back(uint32(pixel[3]) << 24 | uint32(pixel[2]) << 16 | uint32(pixel[1]) << 8 | pixel[0]);
            }
        }
        return result;
    }

    OPtr<IBitmapFilter> filter(const char8* name)
    {
        return adoptRef(factory->getBitmapFilterFactory()->createFilter(name));
    }

    // Sets the input and reads the output; null when the filter gives none. The caller
    // holds its own reference.
    static IPtr<IBitmap> run(IBitmapFilter* filter, IBitmap* input)
    {
        VariantValue value;
        value.type = VariantValue::kObject;
        value.object = input;
        if (input && filter->setParameter("Bitmap", value) != kResultOk)
            return {};
        VariantValue output;
        if (filter->getParameter("Bitmap", output, 1) != kResultOk)
            return {};
        return adoptRef(queryInterfaceOf<IBitmap>(output.object));
    }

    static tresult set(IBitmapFilter* filter, const char8* name, double number)
    {
        VariantValue value;
        value.type = VariantValue::kFloat;
        value.floatValue = number;
        return filter->setParameter(name, value);
    }
    static tresult setInteger(IBitmapFilter* filter, const char8* name, int64 number)
    {
        VariantValue value;
        value.type = VariantValue::kInteger;
        value.intValue = number;
        return filter->setParameter(name, value);
    }
    static tresult setObject(IBitmapFilter* filter, const char8* name, FUnknown* object)
    {
        VariantValue value;
        value.type = VariantValue::kObject;
        value.object = object;
        return filter->setParameter(name, value);
    }
};

// Opaque pixels as 0xFFRRGGBB in row order, and their binary PPM files.
struct Rgb {
    int32 width = 0;
    int32 height = 0;
    std::vector<uint32> pixels;
};

inline void writePpm(const std::filesystem::path& path, const Rgb& image)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n"
        << image.width << " " << image.height << "\n255\n";
    for (uint32 argb : image.pixels) {
        const char bytes[3] = { char(argb >> 16), char(argb >> 8), char(argb) };
        out.write(bytes, 3);
    }
}

inline Rgb readPpm(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int32 maxval = 0;
    Rgb image;
    in >> magic >> image.width >> image.height >> maxval;
    in.get();
    if (magic != "P6" || maxval != 255)
        return {};
    for (int32 i = 0; i < image.width * image.height; ++i) {
        unsigned char bytes[3] {};
        in.read(reinterpret_cast<char*>(bytes), 3);
        image.pixels.push_back(0xFF000000 | uint32(bytes[0]) << 16 | uint32(bytes[1]) << 8 | bytes[2]);
    }
    return image;
}

} // namespace Quillmark::Graphics::FilterTestSupport
