/*
 * Feeds image files, first intact and then damaged, to the PNG, JPEG and BMP decoders and to the
 * format sniffing. No decoded picture is compared with anything: a refusal is as good as a bitmap,
 * and a failure shows as a crash or a sanitizer report. Each test names a corpus folder and a
 * decoder, and a shared loop reads the seeds, mutates copies and decodes them.
 */
#include "ui/graphics/cairo/bitmaps/CairoBitmap.h"
#include "ui/graphics/cairo/codecs/BmpImage.h"
#include "ui/graphics/cairo/codecs/ImageFormat.h"
#include "ui/graphics/cairo/codecs/JpegImage.h"
#include "ui/graphics/cairo/codecs/PngImage.h"
#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::Graphics;

namespace {

using Decoder = CairoBitmap* (*)(IStreamWrapper&);

// Decodes bytes with the decoder and, for the whole path, with the format sniffing too.
void decode(Decoder decoder, std::vector<uint8> bytes)
{
    // The bytes are a parameter by value and outlive the stream made over them.
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(bytes.data(), int64(bytes.size())));
    IStreamWrapper* input = new IStreamWrapper(stream);
    OPtr<CairoBitmap> bitmap = adoptRef(decoder(*input));
    input->release();
    // Null is a valid answer to damaged input. A bitmap that was returned gets one more operation,
    // which has to cope with whatever size was decoded.
    if (bitmap)
        bitmap->unpremultiply();
    // The decoder has moved the position, and the sniffing must start at the first byte again.
    stream->seek(0, IByteStream::kSeekSet, nullptr);
    OPtr<CairoBitmap> sniffed = adoptRef(ImageFormat::decode(stream));
}

// Mutations a file's structure is most sensitive to: flipped bits, bytes replaced by
// boundary values, cut ends and repeated blocks.
std::vector<uint8> mutate(std::vector<uint8> bytes, std::mt19937& random)
{
    static constexpr uint8 kBoundaries[] { 0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF };
    int32 changes = 1 + int32(random() % 4);
    // One to four changes. A cut at position 0 leaves no bytes, and the loop must then stop
    // because the position is taken modulo the size.
    for (int32 i = 0; i < changes && !bytes.empty(); ++i) {
        size_t at = random() % bytes.size();
        switch (random() % 4) {
        case 0:
            bytes[at] ^= uint8(1u << (random() % 8));
            break;
        case 1:
            bytes[at] = kBoundaries[random() % std::size(kBoundaries)];
            break;
        case 2:
            bytes.resize(at);
            break;
        default: {
            size_t length = std::min<size_t>(random() % 64, bytes.size() - at);
            bytes.insert(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at),
                bytes.begin() + std::ptrdiff_t(at + length));
            break;
        }
        }
    }
    return bytes;
}

void fuzzCorpus(const char8* target, Decoder decoder)
{
    std::filesystem::path folder = std::filesystem::path(QM_FUZZ_CORPUS_DIR) / target;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    // A fixed seed repeats the same random numbers in each run. Which file gets which numbers
    // still depends on the order the directory is listed in.
    std::mt19937 random(20261217);
    int32 seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8> seed { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
        decode(decoder, seed);
        // Each round starts from the intact seed, since mutate works on a copy, so damage does not
        // pile up.
        for (int32 round = 0; round < 400; ++round)
            decode(decoder, mutate(seed, random));
        ++seeds;
    }
    // An empty folder would otherwise pass without decoding anything.
    EXPECT_GT(seeds, 0);
}

} // namespace

TEST(ImageDecoderFuzzTest, PngDecoderSurvivesMutatedFiles)
{
    fuzzCorpus("png_decoder", PngImage::decode);
}

TEST(ImageDecoderFuzzTest, JpegDecoderSurvivesMutatedFiles)
{
    fuzzCorpus("jpeg_decoder", JpegImage::decode);
}

TEST(ImageDecoderFuzzTest, BmpDecoderSurvivesMutatedFiles)
{
    fuzzCorpus("bmp_decoder", BmpImage::decode);
}
