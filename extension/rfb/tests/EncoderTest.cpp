#include "extension/rfb/encoders/EncoderChoice.h"
#include "extension/rfb/encoders/EncoderRegistry.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/rfb/encoders/HextileEncoder.h"
#include "extension/rfb/encoders/IUpdateSink.h"
#include "extension/rfb/encoders/PixelTranslator.h"
#include "extension/rfb/encoders/RawEncoder.h"
#include "extension/rfb/encoders/ZRLEEncoder.h"
#include "extension/rfb/tests/PaintedBitmap.h"

#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::RFB;
using EncodedBytes = std::vector<uint8>;

namespace {

using RFBTest::kRed;
using RFBTest::kWhite;
using RFBTest::paintedBitmap;

struct EncoderRig {
    explicit EncoderRig(OPtr<UBitmap> picture)
        : bitmap(std::move(picture))
        , framebuffer(bitmap)
    {
        translator.setFormats(&framebuffer, framebuffer.getPixelFormat(), nullptr);
    }
    // What the encoder leaves in the stream.
    EncodedBytes encode(Encoder::Base& encoder, const Rect& rect, IUpdateSink* sink = nullptr)
    {
        OPtr<FMemoryStream> out = adoptRef(new FMemoryStream);
        out->setByteOrder(FStreamer::kBigEndian);
        EXPECT_TRUE(encoder.encode(rect, translator, *out, sink));
        return EncodedBytes(out->getData(), out->getData() + out->getSize());
    }

    OPtr<UBitmap> bitmap;
    FramebufferBitmap framebuffer;
    PixelTranslator translator;
};

// The parts an encoder hands on, each kept; refusing them once refuses is set.
struct PartSink : IUpdateSink {
    bool takeUpdatePart(FMemoryStream& part) override
    {
        if (refuses)
            return false;
        parts.emplace_back(part.getData(), part.getData() + part.getSize());
        part.clear();
        return true;
    }
    std::vector<EncodedBytes> parts;
    bool refuses = false;
};

uint32 bigEndian32(const EncodedBytes& bytes, size_t at)
{
    return uint32(bytes[at]) << 24 | uint32(bytes[at + 1]) << 16 | uint32(bytes[at + 2]) << 8 | bytes[at + 3];
}

// One client's inflate stream over the ZRLE rectangles it is sent.
class ZrleReader {
public:
    ZrleReader() { inflateInit(&m_stream); }
    ~ZrleReader() { inflateEnd(&m_stream); }
    // The tile data of one encoded rectangle (encoding number, length, zlib bytes).
    EncodedBytes read(EncodedBytes encoded)
    {
        EXPECT_EQ(bigEndian32(encoded, 0), 16U);
        EXPECT_EQ(bigEndian32(encoded, 4), encoded.size() - 8);
        EncodedBytes out(1 << 22);
        m_stream.next_in = encoded.data() + 8;
        m_stream.avail_in = uInt(encoded.size() - 8);
        m_stream.next_out = out.data();
        m_stream.avail_out = uInt(out.size());
        EXPECT_EQ(inflate(&m_stream, Z_SYNC_FLUSH), Z_OK);
        EXPECT_EQ(m_stream.avail_in, 0U);
        out.resize(out.size() - m_stream.avail_out);
        return out;
    }

private:
    z_stream m_stream {};
};

TEST(EncoderRegistry, MakesRawHextileAndZrleAndNamesTheKnownEncodings)
{
    for (int32 number : { 0, 5, 16 }) {
        EXPECT_TRUE(EncoderRegistry::isSupported(number));
        OPtr<Encoder::Base> encoder = EncoderRegistry::createEncoder(number);
        ASSERT_NE(encoder, nullptr);
        EXPECT_STREQ(encoder->getClassName(), "RFB::Encoder::Base");
    }
    for (int32 number : { 1, 2, 4, 7, -239 }) {
        EXPECT_FALSE(EncoderRegistry::isSupported(number));
        EXPECT_EQ(EncoderRegistry::createEncoder(number), nullptr);
    }
    EXPECT_STREQ(EncoderRegistry::nameOf(5), "hextile");
    EXPECT_STREQ(EncoderRegistry::nameOf(1), "copyRect");
    EXPECT_STREQ(EncoderRegistry::nameOf(3), "[unknown encoding]");
    EXPECT_EQ(EncoderRegistry::numberOf("zrle"), 16);
    EXPECT_EQ(EncoderRegistry::numberOf("CORRE"), 4);
    EXPECT_EQ(EncoderRegistry::numberOf("tight"), -1);
}

TEST(EncoderChoice, TakesTheFirstSupportedEncodingAndKeepsTheZrleStreamForGood)
{
    struct Case {
        std::vector<int32> encodings;
        int32 chosen;
    };
    const Case cases[] = { { {}, 0 }, { { 1, -239, 5, 16 }, 5 }, { { 7, 16, 0 }, 16 }, { { 256, 2 }, 0 } };
    for (const Case& c : cases) {
        EncoderChoice choice;
        EXPECT_EQ(choice.choose(c.encodings), c.chosen != 0);
        EXPECT_EQ(choice.number(), c.chosen);
    }

    // ZRLE, away to hextile and raw, and back: one zlib stream that the client reads on.
    EncoderRig rig(paintedBitmap(16, 16, [](int32 x, int32) { return x < 8 ? kWhite : kRed; }));
    EncoderChoice choice;
    ZrleReader reader;
    ASSERT_TRUE(choice.choose({ 16 }));
    EXPECT_FALSE(reader.read(rig.encode(choice.encoder(), Rect(0, 0, 16, 16))).empty());
    Encoder::Base* zrle = &choice.encoder();
    EXPECT_FALSE(choice.choose({ 16, 5 }));
    ASSERT_TRUE(choice.choose({ 5 }));
    EXPECT_EQ(bigEndian32(rig.encode(choice.encoder(), Rect(0, 0, 8, 8)), 0), 5U);
    ASSERT_TRUE(choice.choose({}));
    ASSERT_TRUE(choice.choose({ 16 }));
    EXPECT_EQ(&choice.encoder(), zrle);
    EXPECT_EQ(reader.read(rig.encode(choice.encoder(), Rect(8, 0, 16, 4))), (EncodedBytes { 1, 0, 0, 0xFF }));
}

TEST(RawEncoder, WritesTheNumberThenTheRowsInTheClientsFormat)
{
    EncoderRig rig(paintedBitmap(8, 4, [](int32 x, int32) { return x < 4 ? kWhite : kRed; }));
    Encoder::Raw raw;
    const EncodedBytes bytes = rig.encode(raw, Rect(2, 1, 6, 3));
    ASSERT_EQ(bytes.size(), 4U + 4 * 2 * 4);
    EXPECT_EQ(bigEndian32(bytes, 0), 0U);
    // B, G, R, A of white, white, red, red.
    const EncodedBytes firstRow { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF };
    EXPECT_EQ(EncodedBytes(bytes.begin() + 4, bytes.begin() + 20), firstRow);

    // Pixels that cannot be read (locked by another reader) fail the rectangle, rather than
    // its room going out unwritten.
    ASSERT_NE(rig.framebuffer.lockPixels().first, nullptr);
    OPtr<FMemoryStream> out = adoptRef(new FMemoryStream);
    EXPECT_FALSE(raw.encode(Rect(2, 1, 6, 3), rig.translator, *out, nullptr));
    rig.framebuffer.unlockPixels();
}

TEST(RawEncoder, ARectangleOfMoreThanAPartGoesToTheSinkInBandsOfRows)
{
    // Rows of 800 bytes: bands of 20 rows, 16,000 bytes.
    std::mt19937 random(7);
    EncoderRig rig(paintedBitmap(200, 100, [&](int32, int32) { return 0xFF000000 | (random() & 0xFFFFFF); }));
    Encoder::Raw raw;
    const Rect rect(0, 0, 200, 100);
    const EncodedBytes whole = rig.encode(raw, rect);
    PartSink sink;
    const EncodedBytes rest = rig.encode(raw, rect, &sink);
    ASSERT_EQ(sink.parts.size(), 4U);
    EXPECT_EQ(rest.size(), 16000U);
    EncodedBytes joined;
    for (const EncodedBytes& part : sink.parts) {
        EXPECT_LE(part.size(), size_t(IUpdateSink::kPartBytes));
        joined.insert(joined.end(), part.begin(), part.end());
    }
    joined.insert(joined.end(), rest.begin(), rest.end());
    EXPECT_EQ(joined, whole);

    // One band stays whole; a part refused fails the rectangle.
    EXPECT_EQ(rig.encode(raw, Rect(0, 0, 200, 20), &sink).size(), 4U + 16000);
    EXPECT_EQ(sink.parts.size(), 4U);
    sink.refuses = true;
    OPtr<FMemoryStream> out = adoptRef(new FMemoryStream);
    EXPECT_FALSE(raw.encode(rect, rig.translator, *out, &sink));
}

TEST(HextileEncoder, AUniformTileAfterTheSameBackgroundIsOneByte)
{
    EncoderRig rig(paintedBitmap(40, 16, [](int32, int32) { return kRed; }));
    Encoder::Hextile hextile;
    const EncodedBytes bytes = rig.encode(hextile, Rect(0, 0, 40, 16));
    // The first tile gives its background; the second and the narrow third are byte 0.
    const EncodedBytes expected { 0, 0, 0, 5, Encoder::Hextile::kBackgroundSpecified, 0, 0, 0xFF, 0xFF, 0, 0 };
    EXPECT_EQ(bytes, expected);
}

TEST(HextileEncoder, ABlockOfASecondColourIsOneSubrectangle)
{
    EncoderRig rig(paintedBitmap(16, 16, [](int32 x, int32 y) { return x >= 4 && x < 8 && y >= 4 && y < 8 ? kRed : kWhite; }));
    Encoder::Hextile hextile;
    const EncodedBytes bytes = rig.encode(hextile, Rect(0, 0, 16, 16));
    const uint8 flags = Encoder::Hextile::kBackgroundSpecified | Encoder::Hextile::kForegroundSpecified
        | Encoder::Hextile::kAnySubrects;
    const EncodedBytes expected { 0, 0, 0, 5, flags, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 1, 0x44, 0x33 };
    EXPECT_EQ(bytes, expected);
}

TEST(HextileEncoder, NoiseIsSentRaw)
{
    std::mt19937 random(5);
    EncoderRig rig(paintedBitmap(16, 16, [&](int32, int32) { return 0xFF000000 | (random() & 0xFFFFFF); }));
    Encoder::Hextile hextile;
    const EncodedBytes bytes = rig.encode(hextile, Rect(0, 0, 16, 16));
    ASSERT_EQ(bytes.size(), 4U + 1 + 16 * 16 * 4);
    EXPECT_EQ(bytes[4], Encoder::Hextile::kRaw);
}

TEST(ZrleEncoder, ASolidTileIsOneByteAndOneCpixel)
{
    EncoderRig rig(paintedBitmap(64, 64, [](int32, int32) { return kRed; }));
    Encoder::ZRLE zrle;
    ZrleReader reader;
    // Shifts 16, 8, 0, little-endian: the pixel's first three bytes.
    EXPECT_EQ(reader.read(rig.encode(zrle, Rect(0, 0, 64, 64))), (EncodedBytes { 1, 0, 0, 0xFF }));
    // The stream goes on with the next rectangle.
    EXPECT_EQ(reader.read(rig.encode(zrle, Rect(0, 0, 10, 10))), (EncodedBytes { 1, 0, 0, 0xFF }));

    // Shifts 24, 16, 8: the last three.
    PixelFormat high = rig.framebuffer.getPixelFormat();
    high.redShift = 24;
    high.greenShift = 16;
    high.blueShift = 8;
    ASSERT_TRUE(rig.translator.setFormats(&rig.framebuffer, high, nullptr));
    Encoder::ZRLE shifted;
    ZrleReader shiftedReader;
    EXPECT_EQ(shiftedReader.read(rig.encode(shifted, Rect(0, 0, 8, 8))), (EncodedBytes { 1, 0, 0, 0xFF }));

    // Depth 32: all four bytes, though the colours fit in three.
    PixelFormat deep = rig.framebuffer.getPixelFormat();
    deep.depth = 32;
    ASSERT_TRUE(rig.translator.setFormats(&rig.framebuffer, deep, nullptr));
    Encoder::ZRLE whole;
    ZrleReader wholeReader;
    EXPECT_EQ(wholeReader.read(rig.encode(whole, Rect(0, 0, 8, 8))), (EncodedBytes { 1, 0, 0, 0xFF, 0 }));
}

TEST(ZrleEncoder, TwoColoursAreRunsInHalvesAndPackedInStripes)
{
    EncoderRig halves(paintedBitmap(64, 64, [](int32 x, int32) { return x < 32 ? kWhite : kRed; }));
    Encoder::ZRLE halvesEncoder;
    ZrleReader halvesReader;
    const EncodedBytes runs = halvesReader.read(halves.encode(halvesEncoder, Rect(0, 0, 64, 64)));
    // Palette runs: each row's two runs of 32 as index | 128 and length - 1.
    ASSERT_EQ(runs.size(), 1U + 2 * 3 + 64 * 2 * 2);
    EXPECT_EQ(runs[0], 128 | 2);
    EXPECT_EQ(EncodedBytes(runs.begin() + 7, runs.begin() + 11), (EncodedBytes { 128, 31, 129, 31 }));

    EncoderRig rig(paintedBitmap(64, 64, [](int32 x, int32) { return x / 4 % 2 ? kRed : kWhite; }));
    Encoder::ZRLE zrle;
    ZrleReader reader;
    const EncodedBytes tile = reader.read(rig.encode(zrle, Rect(0, 0, 64, 64)));
    ASSERT_EQ(tile.size(), 1U + 2 * 3 + 64 * 8);
    EXPECT_EQ(tile[0], 2); // a palette of two, no runs
    EXPECT_EQ(EncodedBytes(tile.begin() + 1, tile.begin() + 7), (EncodedBytes { 0xFF, 0xFF, 0xFF, 0, 0, 0xFF }));
    EXPECT_EQ(EncodedBytes(tile.begin() + 7, tile.begin() + 9), (EncodedBytes { 0x0F, 0x0F }));
}

// The pixels of a run-length tile of n pixels (subencoding 128 or 128 + palette size),
// with three-byte CPIXELs, as a client decodes them.
std::vector<uint32> decodeRunTile(const EncodedBytes& tile, size_t n)
{
    constexpr size_t kCpixel = 3;
    auto cpixel = [&](size_t at) { return uint32(tile[at]) | uint32(tile[at + 1]) << 8 | uint32(tile[at + 2]) << 16; };
    const size_t paletteSize = tile[0] & 127;
    size_t at = 1 + paletteSize * kCpixel;
    std::vector<uint32> pixels;
    while (pixels.size() < n && at < tile.size()) {
        uint32 colour = 0;
        bool run = true;
        if (paletteSize == 0) {
            colour = cpixel(at);
            at += kCpixel;
        } else {
            run = tile[at] & 128;
            colour = cpixel(1 + (tile[at++] & 127) * kCpixel);
        }
        size_t length = 1;
        for (; run && tile[at] == 255; ++at)
            length += 255;
        if (run)
            length += tile[at++];
        pixels.insert(pixels.end(), length, colour);
    }
    return pixels;
}

TEST(ZrleEncoder, AFullPaletteIsKeptOnlyWhenItFillsAtTheTilesLastRun)
{
    // Runs of two cycling through 126 colours, and a 127th colour in the last run or the
    // first: palette runs or plain runs, either of which gives the tile's pixels.
    constexpr int32 kRunColours = 126;
    constexpr int32 kPixels = 64 * 64;
    auto colour = [](int32 k) { return 0xFF000000 | uint32(k) << 16 | uint32(255 - k); };
    struct Case {
        int32 lastColourRun;
        uint8 subencoding;
    };
    const Case cases[] = { { kPixels / 2 - 1, 128 | 127 }, { 0, 128 } };
    for (const Case& c : cases) {
        auto paint = [&](int32 x, int32 y) {
            const int32 run = (y * 64 + x) / 2;
            return colour(run == c.lastColourRun ? kRunColours : run % kRunColours);
        };
        EncoderRig rig(paintedBitmap(64, 64, paint));
        Encoder::ZRLE zrle;
        ZrleReader reader;
        const EncodedBytes tile = reader.read(rig.encode(zrle, Rect(0, 0, 64, 64)));
        ASSERT_FALSE(tile.empty());
        EXPECT_EQ(tile[0], c.subencoding) << c.lastColourRun;
        const std::vector<uint32> pixels = decodeRunTile(tile, kPixels);
        ASSERT_EQ(pixels.size(), size_t(kPixels)) << c.lastColourRun;
        for (int32 i = 0; i < kPixels; ++i)
            ASSERT_EQ(pixels[size_t(i)], paint(i % 64, i / 64) & 0xFFFFFF) << c.lastColourRun << " at " << i;
    }
}

TEST(ZrleEncoder, NoiseLargerThanTheFirstRoomIsSentWhole)
{
    std::mt19937 random(16);
    EncoderRig rig(paintedBitmap(256, 256, [&](int32, int32) { return 0xFF000000 | (random() & 0xFFFFFF); }));
    Encoder::ZRLE zrle;
    ZrleReader reader;
    const EncodedBytes encoded = rig.encode(zrle, Rect(0, 0, 256, 256));
    EXPECT_GT(encoded.size(), size_t(Encoder::ZRLE::kInitialRoom));
    // 16 raw tiles of 64 x 64 three-byte CPIXELs, each after its subencoding byte 0.
    const EncodedBytes tiles = reader.read(encoded);
    ASSERT_EQ(tiles.size(), 16U * (1 + 64 * 64 * 3));
    EXPECT_EQ(tiles[0], 0);
}

} // namespace
