/*
 * Decodes and encodes JPEG through libjpeg, whose source and destination managers are bound here
 * to an IStreamWrapper by 4096-byte buffers. decode and encode each set up an error manager, call
 * setjmp and then drive the library. A failed read or write in a callback goes through ERREXIT to
 * exitOnError, which jumps back to that setjmp. Control then falls to the destroy call, so success
 * and failure share one clean-up path.
 */
#include "ui/graphics/cairo/codecs/JpegImage.h"

#include "ui/graphics/cairo/bitmaps/CairoBitmap.h"
#include "ui/graphics/cairo/codecs/ImageLimits.h"
#include "base/core/object/OPtr.h"

#include <cstdio>
#include <csetjmp>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace Quillmark::Graphics::JpegImage {

namespace {

constexpr uint32 kBufferSize = 4096;
constexpr int kQuality = 90;

// base comes first because exitOnError gets only the library's jpeg_error_mgr pointer and casts it
// back; the same layout rule holds for Source and Destination.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void exitOnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void ignoreMessage(j_common_ptr) { }

struct Source {
    jpeg_source_mgr base;
    IStreamWrapper* input;
    JOCTET buffer[kBufferSize];
};

// Nothing to prepare: decode's zeroed Source has bytes_in_buffer 0, so the first byte wanted calls
// fillInput.
void initSource(j_decompress_ptr) { }

// The end of the data is an error: a truncated image fails rather than being padded.
boolean fillInput(j_decompress_ptr info)
{
    auto* source = reinterpret_cast<Source*>(info->src);
    uint32 done = 0;
    if (source->input->read(source->buffer, kBufferSize, &done) != kResultOk || done == 0)
        ERREXIT(info, JERR_INPUT_EOF);
    source->base.next_input_byte = source->buffer;
    source->base.bytes_in_buffer = done;
    return TRUE;
}

// A skip may cross several buffers. With 100 bytes buffered and count 5000, the first pass leaves
// 4900 and refills; if that read gives 4096 bytes, the second leaves 804 and refills again, and
// the pointer then moves on by 804. A skip past the end of the data fails in fillInput.
void skipInput(j_decompress_ptr info, long count)
{
    auto* source = reinterpret_cast<Source*>(info->src);
    while (count > long(source->base.bytes_in_buffer)) {
        count -= long(source->base.bytes_in_buffer);
        fillInput(info);
    }
    if (count > 0) {
        source->base.next_input_byte += count;
        source->base.bytes_in_buffer -= size_t(count);
    }
}

void termSource(j_decompress_ptr) { }

struct Destination {
    jpeg_destination_mgr base;
    IStreamWrapper* output;
    JOCTET buffer[kBufferSize];
};

void initDestination(j_compress_ptr info)
{
    auto* destination = reinterpret_cast<Destination*>(info->dest);
    destination->base.next_output_byte = destination->buffer;
    destination->base.free_in_buffer = kBufferSize;
}

void writeOut(j_compress_ptr info, uint32 size)
{
    auto* destination = reinterpret_cast<Destination*>(info->dest);
    uint32 done = 0;
    if (destination->output->write(destination->buffer, size, &done) != kResultOk || done != size)
        ERREXIT(info, JERR_FILE_WRITE);
}

// Called with the buffer full. It writes all 4096 bytes without looking at free_in_buffer, which
// the library does not keep current at this point, then starts the buffer again.
boolean emptyOutput(j_compress_ptr info)
{
    writeOut(info, kBufferSize);
    initDestination(info);
    return TRUE;
}

// Run by jpeg_finish_compress to write the tail: with free_in_buffer at 4000, the last 96 bytes go
// out.
void termDestination(j_compress_ptr info)
{
    auto* destination = reinterpret_cast<Destination*>(info->dest);
    writeOut(info, uint32(kBufferSize - destination->base.free_in_buffer));
}

// x * y / 255, rounded to the nearest.
uint8 multiplyBytes(uint32 x, uint32 y)
{
    // For 200 and 128 this gives 25728; adding its high byte, 100, makes 25828, and the last shift
    // yields 100, where 25600 / 255 is about 100.4.
    uint32 product = x * y + 128;
    return uint8((product + (product >> 8)) >> 8);
}

// CMYK (or YCCK, which the library turns into CMYK) rows into B, G, R, A. The inks are
// taken as Adobe stores them, inverted (255 - ink), with its marker or without: a byte is
// how much of its colour the ink leaves. Files of plain inks are rare beside these.
void readCmykRows(jpeg_decompress_struct& info, CairoBitmap& bitmap, std::vector<JSAMPLE>& inks)
{
    JSAMPROW row = inks.data();
    while (info.output_scanline < info.output_height) {
        uint8* target = bitmap.row(int32(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
        for (JDIMENSION x = 0; x < info.output_width; ++x, target += 4) {
            const JSAMPLE* ink = &inks[size_t(x) * 4];
            // Blue, green and red come from ink[2], ink[1] and ink[0] (yellow, magenta, cyan),
            // each scaled by black in ink[3].
            for (int32 channel = 0; channel < 3; ++channel)
                target[channel] = multiplyBytes(ink[2 - channel], ink[3]);
            target[3] = 255;
        }
    }
}

// Reads the image into bitmap inside the decoder's error frame; everything it fills
// belongs to the caller, since a jump leaves it without destructors.
bool readImage(jpeg_decompress_struct& info, OPtr<CairoBitmap>& bitmap, std::vector<JSAMPLE>& inks)
{
    jpeg_read_header(&info, TRUE);
    bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    if (!cmyk && info.jpeg_color_space != JCS_GRAYSCALE && info.jpeg_color_space != JCS_YCbCr
        && info.jpeg_color_space != JCS_RGB)
        return false;
    // Checked on the header alone, before jpeg_start_decompress takes working memory and before
    // the bitmap exists.
    if (!isImageSizeAllowed(info.image_width, info.image_height))
        return false;
    // Must be set after the header is read, which fills in a default, and before decompression
    // starts. Grey, YCbCr and RGB go straight into the bitmap's byte order; the library does not
    // convert CMYK to it, hence readCmykRows.
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    bitmap = adoptRef(new CairoBitmap(int32(info.output_width), int32(info.output_height)));
    if (!bitmap->pixels())
        return false;
    if (cmyk) {
        inks.resize(size_t(info.output_width) * 4);
        readCmykRows(info, *bitmap, inks);
    }
    // After CMYK rows output_scanline already equals output_height, so this loop runs only for the
    // other colour spaces. It cannot stall, since fillInput either supplies bytes or jumps out.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = bitmap->row(int32(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    bitmap->setAlpha(false);
    return true;
}

} // namespace

CairoBitmap* decode(IStreamWrapper& input)
{
    jpeg_decompress_struct info {};
    ErrorManager error {};
    Source source {};
    OPtr<CairoBitmap> bitmap;
    std::vector<JSAMPLE> inks;
    // The error manager must be in place before jpeg_create_decompress, which can itself fail.
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = exitOnError;
    error.base.output_message = ignoreMessage;
    // Kept in memory across the decoder's long jump back to setjmp.
    volatile bool done = false;
    if (setjmp(error.jump) == 0) {
        jpeg_create_decompress(&info);
        source.input = &input;
        source.base.init_source = initSource;
        source.base.fill_input_buffer = fillInput;
        source.base.skip_input_data = skipInput;
        source.base.resync_to_restart = jpeg_resync_to_restart;
        source.base.term_source = termSource;
        info.src = &source.base;
        info.mem->max_memory_to_use = long(kMaxImageBytes);
        done = readImage(info, bitmap, inks);
    }
    jpeg_destroy_decompress(&info);
    if (!done)
        return nullptr;
    bitmap->addRef();
    return bitmap;
}

bool encode(CairoBitmap& bitmap, IStreamWrapper& output)
{
    if (!bitmap.pixels())
        return false;
    jpeg_compress_struct info {};
    ErrorManager error {};
    Destination destination {};
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = exitOnError;
    error.base.output_message = ignoreMessage;
    // Kept in memory across the decoder's long jump back to setjmp.
    volatile bool done = false;
    if (setjmp(error.jump) == 0) {
        jpeg_create_compress(&info);
        destination.output = &output;
        destination.base.init_destination = initDestination;
        destination.base.empty_output_buffer = emptyOutput;
        destination.base.term_destination = termDestination;
        info.dest = &destination.base;
        info.image_width = JDIMENSION(bitmap.width());
        info.image_height = JDIMENSION(bitmap.height());
        info.input_components = 4;
        // The fourth byte of each pixel is skipped. The colour space must be set before
        // jpeg_set_defaults, which chooses the file's own colour space from it.
        info.in_color_space = JCS_EXT_BGRX;
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, kQuality, TRUE);
        jpeg_start_compress(&info, TRUE);
        while (info.next_scanline < info.image_height) {
            JSAMPROW row = bitmap.row(int32(info.next_scanline));
            jpeg_write_scanlines(&info, &row, 1);
        }
        jpeg_finish_compress(&info);
        done = true;
    }
    jpeg_destroy_compress(&info);
    return done;
}

} // namespace Quillmark::Graphics::JpegImage
