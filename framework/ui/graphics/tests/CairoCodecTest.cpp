/*
 * Checks the PNG, JPEG and BMP codecs against a second reader, Python's PIL library. Before the
 * first fixture test a script writes sample images together with dumps of their pixels, and the
 * tests compare what the codecs decode with those dumps. Written files take the opposite way: they
 * are saved here and read by PIL. If the script fails, the tests of that fixture are skipped,
 * while the two plain tests for run-length data and extension lists need no files and run anyway.
 */
#include "ui/graphics/interfaces/IBitmapAccessor.h"
#include "ui/graphics/interfaces/IBitmapFactory.h"
#include "ui/graphics/interfaces/IBitmapOptions.h"
#include "ui/graphics/interfaces/IGraphicsFactory.h"
#include "ui/graphics/interfaces/IImageEncoder.h"
#include "ui/graphics/cairo/bitmaps/CairoBitmap.h"
#include "ui/graphics/cairo/codecs/CairoImageCodec.h"
#include "ui/graphics/selection/GraphicsFactorySelection.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/ConstString.h"
#include "base/core/string/String.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/streams/FMemoryStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::Graphics;

namespace {

constexpr const char8* kPython = "/usr/bin/python3";

// Pixels as R, G, B, A rows.
struct Image {
    // Rows run from the top without padding, 4 bytes per pixel. A size of 0 x 0 stands for a dump
    // that could not be read.
    uint32 width = 0;
    uint32 height = 0;
    std::vector<uint8> rgba;
};

// A file that cannot be opened gives an empty vector, which the callers treat like an empty file.
std::vector<uint8> readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

void writeFile(const std::filesystem::path& path, const uint8* data, size_t size)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

Image readDump(const std::filesystem::path& path)
{
    std::vector<uint8> bytes = readFile(path);
    Image image;
    // The header is two 32-bit numbers, width and height. A shorter file leaves the image at 0 x
    // 0, which then fails the size check in expectSamePixels.
    if (bytes.size() < 8)
        return image;
    std::memcpy(&image.width, bytes.data(), 4);
    std::memcpy(&image.height, bytes.data() + 4, 4);
    image.rgba.assign(bytes.begin() + 8, bytes.end());
    return image;
}

// The bitmap's pixels as a straight-alpha lock shows them.
Image pixelsOf(IBitmap* bitmap)
{
    Image image { uint32(bitmap->getSize().x), uint32(bitmap->getSize().y), {} };
    OPtr<IBitmapAccessor> access = adoptRef(bitmap->lock(0));
    for (uint32 y = 0; y < image.height; ++y) {
        // The lock shows blue, green, red, alpha, so indices 2, 1, 0, 3 put the pixel into the
        // order of the dumps.
        const uint8* row = access->getRow(int32(y));
        for (uint32 x = 0; x < image.width; ++x)
            image.rgba.insert(image.rgba.end(), { row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3] });
    }
    return image;
}

// Equal within what premultiplied storage keeps of a colour: for alpha a, 255 / a steps;
// colours of invisible pixels do not count.
void expectSamePixels(const Image& actual, const Image& expected, const std::string& name)
{
    // These checks leave this helper only, and the calling test goes on with its next step. The
    // sizes come first because the loop below indexes both images by the expected length.
    ASSERT_EQ(actual.width, expected.width) << name;
    ASSERT_EQ(actual.height, expected.height) << name;
    for (size_t i = 0; i < expected.rgba.size(); i += 4) {
        uint32 alpha = expected.rgba[i + 3];
        ASSERT_EQ(actual.rgba[i + 3], alpha) << name << " pixel " << i / 4;
        // Opaque pixels must match exactly and invisible ones may have any colour. In between,
        // fewer steps are left the lower the alpha is: for alpha 51 the tolerance is 255 / 51 + 1
        // = 6.
        int32 tolerance = alpha == 0 ? 255 : alpha == 255 ? 0
                                                          : int32(255 / alpha + 1);
        for (size_t c = 0; c < 3; ++c)
            ASSERT_LE(std::abs(int32(actual.rgba[i + c]) - int32(expected.rgba[i + c])), tolerance)
                << name << " pixel " << i / 4 << " channel " << c;
    }
}

int32 runCommand(const std::string& command)
{
    // The status packs the exit code together with the way the process ended. A command stopped by
    // a signal has no exit code and is reported as -1.
    int32 status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class CairoCodecTest : public testing::Test {
protected:
    // Runs once for all tests of the fixture, as starting Python for each would be slow. The
    // process id keeps parallel runs in separate folders.
    static void SetUpTestSuite()
    {
        folder = std::filesystem::temp_directory_path() / ("qm-codecs-" + std::to_string(::getpid()));
        fixturesMade = runCommand(std::string(kPython) + " " + QM_GRAPHICS_TEST_DIR "/make_image_fixtures.py " + folder.string()) == 0;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder); }

    // Skipping here keeps the body of the test from running, so no test has to look for the
    // samples itself.
    void SetUp() override
    {
        if (!fixturesMade)
            GTEST_SKIP() << "python3 with PIL is needed to make the fixtures";
    }

    OPtr<IBitmap> load(const std::string& name)
    {
        FNPath path;
        path.setNativePath((folder / name).c_str(), FPath::kFile);
        return adoptRef(bitmaps->loadFromFile(&path.access()));
    }

    OPtr<IBitmap> loadFromMemory(const std::vector<uint8>& bytes)
    {
        // Declared before the stream and so destroyed after it; the bytes stay in place even if
        // the stream reads straight from them.
        std::vector<uint8> copy = bytes;
        OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(copy.data(), int64(copy.size())));
        return adoptRef(bitmaps->loadFromStream(stream));
    }

    // The pointer is borrowed from the codecs list, which the next call empties and fills again,
    // so it should be used before codec is called a second time. An unknown name gives null.
    IImageCodec* codec(const char16* name)
    {
        codecs.removeAll();
        bitmaps->enumerateCodecs(&codecs);
        for (int32 i = 0; i < codecs.count(); ++i)
            if (ConstString(codecs.at(i)->getName()).compare(ConstString(name)) == 0)
                return codecs.at(i);
        return nullptr;
    }

    // Writes the bitmap with the named codec into the file.
    bool save(IBitmap* bitmap, const char16* format, const std::filesystem::path& path)
    {
        // The name must be one of the listed codecs, since the result of codec is used unchecked.
        // The encoder writes to memory first, so a failed save leaves no file behind.
        OPtr<IImageEncoder> encoder = adoptRef(codec(format)->createEncoder());
        OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
        if (encoder->addFrame(bitmap, nullptr) != kResultOk || encoder->save(stream) != kResultOk)
            return false;
        writeFile(path, stream->getData(), size_t(stream->getStreamSize()));
        return true;
    }

    // What PIL reads from the file.
    static Image readWithPeer(const std::filesystem::path& path)
    {
        std::filesystem::path dump = path.string() + ".peer";
        // Converting to RGBA brings each source format to the layout readDump expects: width and
        // height as little-endian 32-bit numbers, then the pixels.
        std::string script = "from PIL import Image; import struct; im = Image.open('" + path.string()
            + "').convert('RGBA'); open('" + dump.string() + "', 'wb').write(struct.pack('<II', *im.size) + im.tobytes())";
        EXPECT_EQ(runCommand(std::string(kPython) + " -c \"" + script + "\""), 0);
        return readDump(dump);
    }

    // A bitmap whose pixels cover every kind of alpha.
    OPtr<IBitmap> pattern(bool opaque)
    {
        OPtr<IBitmap> bitmap = adoptRef(bitmaps->createBitmap({ 23, 9 }));
        {
            // The inner block ends the write lock before the option is set. A write lock gives the
            // bitmap an alpha channel, so making it opaque has to come afterwards.
            OPtr<IBitmapAccessor> access = adoptRef(bitmap->lock(kLockWrite));
            for (int32 y = 0; y < 9; ++y)
                for (int32 x = 0; x < 23; ++x) {
                    // The red value reaches 22 * 8 * 3 = 528 and wraps to 16 in a byte. The alpha
                    // starts at 0 in the top left pixel and wraps as well, so neighbours differ
                    // strongly.
                    uint8* pixel = access->getRow(y) + 4 * x;
                    pixel[0] = uint8(x * 11);
                    pixel[1] = uint8(y * 29);
                    pixel[2] = uint8(x * y * 3);
                    pixel[3] = uint8((x * 41 + y * 7) % 256);
                }
        }
        OPtr<IBitmapOptions> options = adoptRef(queryInterfaceOf<IBitmapOptions>(bitmap));
        if (opaque)
            options->setOptions(IBitmapOptions::kOpaque);
        return bitmap;
    }

    // Static because the suite's setup runs before any fixture object exists, and each test gets a
    // new object.
    static inline std::filesystem::path folder;
    static inline bool fixturesMade = false;
    OPtr<IGraphicsFactory> factory = adoptRef(createGraphicsFactory("default"));
    IBitmapFactory* bitmaps = factory->getBitmapFactory();
    ImageCodecList codecs;
};

} // namespace

TEST_F(CairoCodecTest, FilesDecodeToThePixelsThePeerReads)
{
    for (const char8* name : { "grey.png", "palette.png", "rgba.png", "grey16.png", "interlaced.png", "photo.jpg",
             "grey.jpg", "cmyk.jpg", "cmyk-plain.jpg", "rgb24.bmp", "topdown24.bmp", "rgba32.bmp", "palette8.bmp",
             "mono1.bmp", "rle8.bmp", "rle4.bmp" }) {
        OPtr<IBitmap> bitmap = load(name);
        ASSERT_TRUE(bitmap) << name;
        expectSamePixels(pixelsOf(bitmap), readDump(folder / (std::string(name) + ".rgba")), name);
    }
}

TEST_F(CairoCodecTest, OnlyImagesWithAlphaKeepTheAlphaFlag)
{
    EXPECT_TRUE(CairoBitmap::fromInterface(load("rgba.png"))->hasAlpha());
    EXPECT_TRUE(CairoBitmap::fromInterface(load("palette.png"))->hasAlpha());
    // The opaque list includes rgba32.bmp, so having four bytes per pixel is not enough for the
    // alpha flag.
    for (const char8* name : { "grey.png", "photo.jpg", "cmyk.jpg", "rgb24.bmp", "rgba32.bmp", "rle4.bmp" })
        EXPECT_FALSE(CairoBitmap::fromInterface(load(name))->hasAlpha()) << name;
}

TEST_F(CairoCodecTest, StreamsDecodeLikeFiles)
{
    std::vector<uint8> bytes = readFile(folder / "rgba.png");
    OPtr<IBitmap> bitmap = loadFromMemory(bytes);
    ASSERT_TRUE(bitmap);
    expectSamePixels(pixelsOf(bitmap), readDump(folder / "rgba.png.rgba"), "stream");
    EXPECT_EQ(bitmaps->loadFromStream(nullptr), nullptr);
}

TEST_F(CairoCodecTest, DamagedAndOversizedFilesFailCleanly)
{
    // Each case must give null and no partly filled bitmap. The dump grey.png.rgba stands for a
    // file that exists but is not an image.
    for (const char8* name : { "truncated.png", "huge.png", "wide.png", "truncated.jpg", "huge.jpg", "huge.bmp",
             "truncated.bmp", "truncated-rle.bmp", "topdown-rle.bmp", "header.bmp", "grey.png.rgba", "missing.png" })
        EXPECT_EQ(load(name), nullptr) << name;
    EXPECT_EQ(loadFromMemory({}), nullptr);
    EXPECT_EQ(bitmaps->loadFromFile(nullptr), nullptr);
}

namespace {

// A run-length BMP of 4 x 3 pixels over a palette of 16 colours (colourOf), bits 8 or 4.
std::vector<uint8> runLengthBmp(uint32 bits, uint32 compression, const std::vector<uint8>& data)
{
    // 14 bytes of file header, 40 of bitmap header and 16 palette entries of 4 bytes each: the
    // pixel data starts at 118.
    const uint32 offset = 14 + 40 + 16 * 4;
    std::vector<uint8> file(offset, 0);
    // Writes the lowest byte first, as BMP wants it, whatever the byte order of the machine.
    auto put32 = [&](size_t at, uint32 value) {
        for (int32 i = 0; i < 4; ++i)
            file[at + size_t(i)] = uint8(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, offset + uint32(data.size()));
    put32(10, offset);
    put32(14, 40);
    put32(18, 4);
    // A positive height means that the rows are stored from the bottom up, so the first run in the
    // data fills the lowest row.
    put32(22, 3);
    file[26] = 1;
    file[28] = uint8(bits);
    put32(30, compression);
    put32(34, uint32(data.size()));
    // States the palette's length. With 0 here an 8-bit file would claim 256 entries, more than
    // the 16 present.
    put32(46, 16);
    // Each entry is blue, green, red and an unused byte. Index 5, for example, becomes 80, 175,
    // 41, and no two entries are alike, so a decoded colour leads back to its index.
    for (uint32 i = 0; i < 16; ++i) {
        file[54 + 4 * i] = uint8(i * 16);
        file[55 + 4 * i] = uint8(255 - i * 16);
        file[56 + 4 * i] = uint8(i * 8 + 1);
    }
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// The palette indices of the bitmap's pixels as hex digits, rows top first, "/" between;
// "?" for a pixel of no palette colour.
std::string indicesOf(IBitmap* bitmap)
{
    std::string text;
    OPtr<IBitmapAccessor> access = adoptRef(bitmap->lock(0));
    for (int32 y = 0; y < int32(bitmap->getSize().y); ++y) {
        if (y > 0)
            text += '/';
        for (int32 x = 0; x < int32(bitmap->getSize().x); ++x) {
            const uint8* pixel = access->getRow(y) + 4 * x;
            // Turns the palette formula round: blue 80 gives index 5, and the pixel counts as
            // known only if green is 175, red is 41 and alpha is 255.
            uint32 index = pixel[0] / 16;
            bool known = pixel[0] == index * 16 && pixel[1] == 255 - index * 16 && pixel[2] == index * 8 + 1 && pixel[3] == 255;
            text += known ? "0123456789ABCDEF"[index] : '?';
        }
    }
    return text;
}

} // namespace

TEST(CairoBmpRunLengthTest, RunsStretchesDeltasAndEndsAsTheFormatSays)
{
    constexpr uint32 kRle8 = 1, kRle4 = 2;
    struct Case {
        const char* what;
        uint32 bits;
        uint32 compression;
        // Pairs of count and value. A count of 0 starts an escape: 0 ends the row, 1 ends the
        // bitmap, 2 moves by the two bytes that follow, and 3 or more copies that many pixels,
        // padded to an even number of bytes.
        std::vector<uint8> data;
        const char* pixels; // null: refused
    };
    // The first case, step by step: two pixels of 5 in the bottom row, a move of one right and one
    // up to column 3, a single 7, the end of the row, then 1 2 3 with a padding byte in the top
    // row. Read from the top that is 1230/0007/5500, and skipped pixels keep index 0.
    const Case cases[] = {
        { "runs, a delta, a stretch", 8, kRle8, { 2, 5, 0, 2, 1, 1, 1, 7, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1 }, "1230/0007/5500" },
        { "a run past the row's end is cut", 8, kRle8, { 9, 4, 0, 0, 1, 6, 0, 1 }, "0000/6000/4444" },
        { "nibbles alternate; an odd stretch", 4, kRle4, { 0, 3, 0x12, 0x30, 0, 0, 3, 0xAB, 0, 1 }, "0000/ABA0/1230" },
        { "an odd stretch of 8 bits is padded", 8, kRle8, { 0, 3, 9, 8, 7, 0, 1, 1, 0, 1 }, "0000/0000/9871" },
        { "no end of bitmap after the last row", 8, kRle8, { 4, 1, 0, 0, 4, 2, 0, 0, 4, 3, 0, 0 }, "3333/2222/1111" },
        { "data ending inside the image", 8, kRle8, { 4, 1, 0, 0 }, nullptr },
        { "a delta out of the image", 8, kRle8, { 0, 2, 0, 5 }, nullptr },
        { "a delta past the row's end", 4, kRle4, { 0, 2, 9, 0, 0, 1 }, nullptr },
        { "8-bit runs in a 4-bit file", 4, kRle8, { 4, 1, 0, 1 }, nullptr },
        { "4-bit runs in an 8-bit file", 8, kRle4, { 4, 1, 0, 1 }, nullptr },
    };
    OPtr<IGraphicsFactory> factory = adoptRef(createGraphicsFactory("default"));
    for (const Case& c : cases) {
        std::vector<uint8> file = runLengthBmp(c.bits, c.compression, c.data);
        OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(file.data(), int64(file.size())));
        OPtr<IBitmap> bitmap = adoptRef(factory->getBitmapFactory()->loadFromStream(stream));
        // Broken data has to be refused as a whole. A missing end mark is accepted if all three
        // rows were finished, but not if the data stops inside the image.
        if (!c.pixels) {
            EXPECT_EQ(bitmap, nullptr) << c.what;
            continue;
        }
        ASSERT_TRUE(bitmap) << c.what;
        EXPECT_EQ(indicesOf(bitmap), c.pixels) << c.what;
    }
}

TEST_F(CairoCodecTest, PathsTooLongForTheBufferAreRefused)
{
    FNPath path;
    // With the folder and the extension the path has 1109 characters. It has to be turned down
    // with null and not written past the end of a buffer.
    std::string name(1100, 'a');
    path.setNativePath(("/tmp/" + name + ".png").c_str(), FPath::kFile);
    EXPECT_EQ(bitmaps->loadFromFile(&path.access()), nullptr);
}

TEST_F(CairoCodecTest, WrittenFilesReadBackInThePeer)
{
    for (bool opaque : { false, true }) {
        OPtr<IBitmap> bitmap = pattern(opaque);
        // Taken from the bitmap after storing, so the rounding of premultiplied colours is already
        // part of the expected values.
        Image expected = pixelsOf(bitmap);
        for (const char16* format : { u"PNG", u"BMP" }) {
            std::filesystem::path path = folder / (std::string(opaque ? "opaque." : "alpha.") + (format[0] == u'P' ? "png" : "bmp"));
            ASSERT_TRUE(save(bitmap, format, path));
            expectSamePixels(readWithPeer(path), expected, path.string());
            OPtr<IBitmap> again = load(path.filename().string());
            ASSERT_TRUE(again);
            expectSamePixels(pixelsOf(again), expected, path.string());
        }
        std::filesystem::path png = folder / (opaque ? "opaque.png" : "alpha.png");
        // The tool checks the structure of the written PNG, which a tolerant reader might let
        // pass. It has to be installed: the shell answers 127 for an unknown command, and the
        // check then fails.
        EXPECT_EQ(runCommand("pngfix -q " + png.string() + " > /dev/null 2>&1"), 0) << png;
    }
}

TEST_F(CairoCodecTest, WrittenJpegsComeCloseToTheBitmap)
{
    // Opaque because JPEG has no alpha channel to carry the pattern's transparency.
    OPtr<IBitmap> bitmap = pattern(true);
    ASSERT_TRUE(save(bitmap, u"JPEG", folder / "written.jpg"));
    Image peer = readWithPeer(folder / "written.jpg");
    Image expected = pixelsOf(bitmap);
    ASSERT_EQ(peer.rgba.size(), expected.rgba.size());
    double difference = 0;
    for (size_t i = 0; i < peer.rgba.size(); ++i)
        difference += std::abs(int32(peer.rgba[i]) - int32(expected.rgba[i]));
    // JPEG is lossy, so the mean difference over all bytes is limited and not each pixel. The
    // alpha bytes are counted too; where both sides have 255 they add nothing and lower the mean.
    EXPECT_LT(difference / double(peer.rgba.size()), 12);
}

TEST_F(CairoCodecTest, TheCodecListOffersThreeFormats)
{
    EXPECT_EQ(bitmaps->enumerateCodecs(nullptr), kInvalidArgument);
    ASSERT_EQ(bitmaps->enumerateCodecs(&codecs), kResultOk);
    ASSERT_EQ(codecs.count(), 3);
    // This call empties and refills the list counted above; the pointer stays good because codec
    // is not called again in this test.
    IImageCodec* jpeg = codec(u"JPEG");
    ASSERT_TRUE(jpeg);
    EXPECT_TRUE(jpeg->canDecode());
    EXPECT_TRUE(jpeg->canEncode());
    EXPECT_EQ(jpeg->reserved(), 0);
    ASSERT_EQ(jpeg->countExtensions(), 4);
    EXPECT_EQ(ConstString(jpeg->getExtension(0)).compare(ConstString(u"jpg")), 0);
    EXPECT_EQ(ConstString(jpeg->getExtension(3)).compare(ConstString(u"jfif")), 0);
    // The four extensions have the indices 0 to 3, so 4 and -1 test both sides of the range.
    EXPECT_EQ(jpeg->getExtension(4), nullptr);
    EXPECT_EQ(jpeg->getExtension(-1), nullptr);
}

TEST(CairoImageCodecTest, ExtensionListsSplitAtSemicolons)
{
    struct Case {
        const char16* text;
        std::vector<std::u16string> pieces;
    };
    // Pieces lose their "*." and become lower case. A semicolon at the very start keeps the text
    // from being split at all, so the third case yields the single piece ";a;b", and a semicolon
    // at the end adds an empty last piece.
    for (const Case& c : { Case { u"*.TIF;*.TIFF;*.Tf", { u"tif", u"tiff", u"tf" } }, Case { u"*.PNG", { u"png" } },
             Case { u";*.A;*.B", { u";a;b" } }, Case { u"*.A;", { u"a", u"" } } }) {
        TArray<IPtr<StringObject>> out;
        CairoImageCodec::splitExtensions(c.text, out);
        ASSERT_EQ(size_t(out.count()), c.pieces.size());
        for (int32 i = 0; i < out.count(); ++i)
            EXPECT_EQ(std::u16string(out.at(i)->getText16()), c.pieces[size_t(i)]);
    }
}

TEST_F(CairoCodecTest, AnEncoderWritesOneFrameAndForgetsItsFrames)
{
    OPtr<IImageEncoder> encoder = adoptRef(codec(u"PNG")->createEncoder());
    EXPECT_EQ(encoder->setOption("quality", nullptr), kNotImplemented);
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    // Saving without a frame fails, as there is nothing to write.
    EXPECT_EQ(encoder->save(stream), kResultFalse);
    OPtr<IBitmap> bitmap = pattern(false);
    encoder->addFrame(bitmap, nullptr);
    encoder->addFrame(bitmap, nullptr);
    // Two frames are one too many: the save fails and writes nothing. It also drops both frames,
    // which is why the single frame added next can be saved.
    EXPECT_EQ(encoder->save(stream), kResultFalse);
    EXPECT_EQ(stream->getStreamSize(), 0);
    EXPECT_EQ(encoder->addFrame(bitmap, nullptr), kResultOk);
    EXPECT_EQ(encoder->save(stream), kResultOk);
    // The PNG signature alone takes 8 bytes, so the stream must hold more than that.
    EXPECT_GT(stream->getStreamSize(), 8);
    // A successful save forgets its frame as well, so saving again without adding one fails as it
    // did at the start.
    EXPECT_EQ(encoder->save(stream), kResultFalse);
}
