/*
 * Decodes and encodes PNG through libpng over an IStreamWrapper. The data callbacks raise
 * png_error when a read or write fails, reportError jumps back to the setjmp in decode or encode,
 * and both then destroy the library's structs on either outcome. Bitmaps with alpha hold
 * premultiplied pixels while PNG stores straight alpha, so decode premultiplies once the whole
 * image is read and encode reverses that on a copy of each row.
 */
#include "ui/graphics/cairo/codecs/PngImage.h"

#include "ui/graphics/cairo/bitmaps/CairoBitmap.h"
#include "ui/graphics/cairo/bitmaps/PixelAlpha.h"
#include "ui/graphics/cairo/codecs/ImageLimits.h"
#include "ui/graphics/cairo/codecs/StreamReader.h"
#include "base/core/object/OPtr.h"

#include <png.h>

#include <vector>

namespace Quillmark::Graphics::PngImage {

namespace {

void readData(png_structp png, png_bytep data, size_t size)
{
    auto* input = static_cast<IStreamWrapper*>(png_get_io_ptr(png));
    if (size > UINT32_MAX || !readFully(*input, data, uint32(size)))
        png_error(png, "truncated data");
}

void writeData(png_structp png, png_bytep data, size_t size)
{
    auto* output = static_cast<IStreamWrapper*>(png_get_io_ptr(png));
    uint32 done = 0;
    if (size > UINT32_MAX || output->write(data, uint32(size), &done) != kResultOk || done != size)
        png_error(png, "write failed");
}

void flushData(png_structp) { }

void reportError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) { }

// Sets the transformations that give 8-bit B, G, R, A; answers whether the image has alpha.
bool requestBgra(png_structp png, png_infop info)
{
    png_byte colorType = png_get_color_type(png, info);
    // Transparency comes as an alpha channel or as a tRNS chunk, which png_set_expand turns into
    // one.
    bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    png_set_expand(png);
    png_set_strip_16(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    png_set_bgr(png);
    // Only images with neither source of alpha need the filler byte; with it every pixel takes
    // four bytes in either case.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Applies the requests to info, so that png_get_rowbytes in readImage gives the row size after
    // them.
    png_read_update_info(png, info);
    return alpha;
}

// The pixels into a new bitmap. It runs inside the decoder's error frame, which a jump
// leaves without destructors, so everything it fills belongs to the caller.
CairoBitmap* readImage(png_structp png, png_infop info, OPtr<CairoBitmap>& bitmap, std::vector<png_bytep>& rows)
{
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    if (!isImageSizeAllowed(width, height))
        return nullptr;
    bool alpha = requestBgra(png, info);
    // libpng writes straight into the bitmap's rows, so a row must come to exactly four bytes a
    // pixel: 400 bytes for a width of 100.
    if (png_get_rowbytes(png, info) != size_t(width) * 4)
        return nullptr;
    bitmap = adoptRef(new CairoBitmap(int32(width), int32(height)));
    if (!bitmap->pixels())
        return nullptr;
    // png_read_image takes pointers to all rows, since an interlaced image goes over them in
    // several passes.
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = bitmap->row(int32(y));
    png_read_image(png, rows.data());
    // Reads on to the end chunk, so data cut short after the pixels still fails the decode.
    png_read_end(png, nullptr);
    if (alpha)
        bitmap->premultiply();
    else
        bitmap->setAlpha(false);
    return bitmap;
}

} // namespace

CairoBitmap* decode(IStreamWrapper& input)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, reportError, ignoreWarning);
    if (!png)
        return nullptr;
    png_infop info = png_create_info_struct(png);
    OPtr<CairoBitmap> bitmap;
    std::vector<png_bytep> rows;
    CairoBitmap* result = nullptr;
    // result is set only after the last call that can jump, so a jump leaves it null and the
    // partly filled bitmap goes with its OPtr.
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &input, readData);
        png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
        png_set_chunk_malloc_max(png, kMaxImageBytes);
        if (readImage(png, info, bitmap, rows))
            result = bitmap;
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (result)
        result->addRef();
    return result;
}

bool encode(CairoBitmap& bitmap, IStreamWrapper& output)
{
    if (!bitmap.pixels())
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, reportError, ignoreWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    bool alpha = bitmap.hasAlpha();
    int32 width = bitmap.width();
    // Made before setjmp so that a jump cannot skip its destructor; rows are copied here to leave
    // the bitmap unchanged.
    std::vector<uint8> line(size_t(width) * 4);
    bool done = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &output, writeData, flushData);
        png_set_IHDR(png, info, uint32(width), uint32(bitmap.height()), 8,
            alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
            PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_set_bgr(png);
        // Four bytes a pixel are still passed in; this request makes libpng drop the fourth to
        // match the RGB type.
        if (!alpha)
            png_set_filler(png, 0, PNG_FILLER_AFTER);
        for (int32 y = 0; y < bitmap.height(); ++y) {
            const uint8* row = bitmap.row(y);
            for (int32 x = 0; x < width * 4; x += 4) {
                for (int32 c = 0; c < 4; ++c)
                    line[x + c] = row[x + c];
                if (alpha)
                    unpremultiplyPixel(&line[x]);
            }
            png_write_row(png, line.data());
        }
        png_write_end(png, nullptr);
        done = true;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return done;
}

} // namespace Quillmark::Graphics::PngImage
