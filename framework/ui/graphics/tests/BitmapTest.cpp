/*
 * Checks UBitmap through construction, drawing, pixel operations, filter effects, scaling, loading
 * and copying. Drawing goes to a recording back end that notes each bitmap call as a line of text,
 * so a test can compare which call was chosen and with which rectangles and opacity, without
 * rendering anything. The pixel tests build small pictures from literal ARGB words, run operations
 * on them and read the stored image back. The loading test encodes one PNG in memory and feeds the
 * same bytes through a stream, a file, a file URL, a compressed stream and a mounted volume.
 */
#include "ui/graphics/tests/FilterTestSupport.h"
#include "ui/graphics/tests/RecordingDrawDevice.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/cairo/bitmaps/CairoBitmap.h"
#include "ui/graphics/cairo/codecs/ImageFormat.h"
#include "ui/graphics/devices/UPhysicalDrawDevice.h"
#include "ui/graphics/interfaces/IBitmapOptions.h"
#include "ui/graphics/interfaces/IFontFace.h"
#include "ui/graphics/types/UColor.h"
#include "base/archives/compression/FCompressionStream.h"
#include "base/archives/files/FArchiveManager.h"
#include "base/objects/files/FFileSystem.h"
#include "base/archives/compression/ZLibEngine.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/urls/FUrl.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Quillmark;
using namespace Quillmark::Graphics::FilterTestSupport;
using Quillmark::Test::BackEndDevice;
using Quillmark::Test::RecordingDrawDevice;

namespace {

// Records the bitmap calls with their images and rectangles.
class BitmapRecorder : public RecordingDrawDevice {
public:
    // The image pointer is kept without a reference, so a test may compare it but must not call
    // through it: a temporary copy made for the draw may already be gone. %g prints whole numbers
    // without decimals, which keeps the expected texts short, as in "bitmap 95,0 5,10 at 20,30
    // 0.5".
    tresult drawBitmap(Graphics::IBitmap* image, Graphics::Rect source, Graphics::Point to, double opacity) override
    {
        images.push_back(image);
        char line[128];
        std::snprintf(line, sizeof line, "bitmap %g,%g %g,%g at %g,%g %g", source.left, source.top, source.width, source.height, to.x, to.y, opacity);
        calls.push_back(line);
        return kResultOk;
    }
    // This call has no source rectangle, so a part of a bitmap can be stretched only after it has
    // been copied into an image of its own.
    tresult drawBitmapStretched(Graphics::IBitmap* image, Graphics::Rect to, double opacity) override
    {
        images.push_back(image);
        char line[128];
        std::snprintf(line, sizeof line, "stretched %g,%g %g,%g %g", to.left, to.top, to.width, to.height, opacity);
        calls.push_back(line);
        return kResultOk;
    }
    // Filled in step with the lines of the two bitmap calls, so the index of such a call also
    // finds its image as long as nothing else was recorded.
    std::vector<Graphics::IBitmap*> images;
};

// A mounted volume whose every file holds the same bytes.
class PictureVolume : public FFileSystem {
public:
    // Inside the parentheses the name means the parameter, which hides the member of the same
    // name; the vector is moved and not copied.
    explicit PictureVolume(std::vector<uint8> bytes)
        : bytes(std::move(bytes))
    {
    }
    // The path and mode are ignored, so whatever name is asked for gives the picture. Writing
    // leaves the position at the end, and without the seek back to 0 a reader would find no data.
    // The caller gets the reference made by new and has to hand the stream back through
    // closeStream.
    FStream* openStream(FPath*, int32, int32*) override
    {
        ++opened;
        auto* stream = new FMemoryStream;
        int32 written = 0;
        stream->write(bytes.data(), int32(bytes.size()), &written);
        stream->seek(0, FStreamer::kSeekSet);
        return stream;
    }
    // Drops the reference that openStream handed out. The two counters together show whether a
    // loader returned what it opened.
    bool closeStream(FStream* stream) override
    {
        ++closed;
        stream->release();
        return true;
    }

    std::vector<uint8> bytes;
    int32 opened = 0;
    int32 closed = 0;
};

class BitmapTest : public testing::Test, public FilterFixture {
protected:
    // Wraps an image made from the given ARGB words, row by row, so width * height values are
    // expected. adoptRef takes over the reference that new created instead of adding a second one.
    OPtr<UBitmap> bitmap(int32 width, int32 height, const std::vector<uint32>& pixels)
    {
        OPtr<Graphics::IBitmap> image = make(width, height, pixels);
        return adoptRef(new UBitmap(image));
    }
    static std::vector<uint32> pixelsOf(UBitmap& bitmap) { return pixels(bitmap.getImage()); }
    static std::vector<uint32> filled(int32 count, uint32 argb) { return std::vector<uint32>(size_t(count), argb); }

    // Declared before the device because members are built in the order of declaration and the
    // device is built from the recorder. Each test gets its own fixture object, so the list of
    // calls starts empty.
    OPtr<BitmapRecorder> recorder = adoptRef(new BitmapRecorder);
    BackEndDevice device { recorder };
};

} // namespace

TEST_F(BitmapTest, IdentitySizeAndImage)
{
    OPtr<UBitmap> empty = adoptRef(new UBitmap);
    EXPECT_FALSE(empty->isValid());
    EXPECT_EQ(empty->getDepth(), 32);
    EXPECT_EQ(empty->getWidth(), 0);
    EXPECT_STREQ(empty->getClassName(), "UBitmap");
    EXPECT_TRUE(empty->isTypeOf("CmObject", true));
    // Starts as a non-null address, so the null found after the query proves that a refused query
    // clears its output.
    void* face = &face;
    EXPECT_EQ(empty->queryInterface(Graphics::IBitmap::iid, &face), kNoInterface);
    EXPECT_EQ(face, nullptr);

    OPtr<UBitmap> made = adoptRef(new UBitmap(Quillmark::Point(7, 5), 0));
    EXPECT_TRUE(made->isValid());
    EXPECT_EQ(made->getWidth(), 7);
    EXPECT_EQ(made->getHeight(), 5);
    EXPECT_EQ(made->getDepth(), 32);
    // A bitmap with an image answers the query for IBitmap with that inner image, whereas the
    // empty one above has nothing to hand out and refuses.
    OPtr<Graphics::IBitmap> image = adoptRef(queryInterfaceOf<Graphics::IBitmap>(static_cast<FObject*>(made.get())));
    EXPECT_EQ(image.get(), made->getImage());
    EXPECT_EQ(made->getResolvedBitmap(), made.get());
    // Starts at 3,3 so that the expected 0,0 must have been written by getOffset and is not left
    // over.
    Quillmark::Point offset(3, 3);
    made->getOffset(offset);
    EXPECT_EQ(offset, Quillmark::Point(0, 0));

    // One side of 0 is enough to make the bitmap invalid, even though the other side is 5.
    EXPECT_FALSE(OPtr<UBitmap>(adoptRef(new UBitmap(Quillmark::Point(0, 5), 0)))->isValid());
    // Option 1 makes the image opaque.
    OPtr<UBitmap> opaque = adoptRef(new UBitmap(Quillmark::Point(1, 1), 1));
    EXPECT_EQ(pixelsOf(*opaque)[0] >> 24, 0xFFu);
}

TEST_F(BitmapTest, DrawAlphaPicksTheBackEndCall)
{
    OPtr<UBitmap> picture = adoptRef(new UBitmap(Quillmark::Point(100, 100), 0));
    // With opacity 0 nothing would be visible: the call reports success, but no back end call is
    // made.
    EXPECT_TRUE(picture->drawAlpha(device, Quillmark::Rect(0, 0, 10, 10), Quillmark::Rect(0, 0, 10, 10), 0));
    EXPECT_TRUE(recorder->calls.empty());

    // The source is cut at the bitmap's right edge.
    EXPECT_TRUE(picture->drawAlpha(device, Quillmark::Rect(95, 0, 105, 10), Quillmark::Rect(20, 30, 30, 40), 0.5));
    // The whole bitmap into another size: the image itself, stretched.
    EXPECT_TRUE(picture->drawAlpha(device, Quillmark::Rect(0, 0, 100, 100), Quillmark::Rect(0, 0, 200, 150), 1));
    // A part into another size: a copy of the part, stretched.
    EXPECT_TRUE(picture->drawAlpha(device, Quillmark::Rect(10, 10, 20, 20), Quillmark::Rect(0, 0, 40, 40), 1));
    // In the first draw both rectangles are 10 x 10, so the unscaled call is chosen. Cutting the
    // source from 95..105 to 95..100 leaves a width of 5, and the target keeps its corner at 20,30
    // without being stretched to make up for the lost part.
    EXPECT_EQ(recorder->calls, (std::vector<std::string> { "bitmap 95,0 5,10 at 20,30 0.5", "stretched 0,0 200,150 1", "stretched 0,0 40,40 1" }));
    ASSERT_EQ(recorder->images.size(), 3u);
    EXPECT_EQ(recorder->images[1], picture->getImage());
    // The picture is still alive here, so a different address can only mean a different image.
    EXPECT_NE(recorder->images[2], picture->getImage());

    OPtr<UBitmap> empty = adoptRef(new UBitmap);
    EXPECT_FALSE(empty->drawAlpha(device, Quillmark::Rect(0, 0, 1, 1), Quillmark::Rect(0, 0, 1, 1), 1));
    // A device without a back end makes the draw fail even for a valid picture.
    UPhysicalDrawDevice noBackEnd;
    EXPECT_FALSE(picture->drawAlpha(noBackEnd, Quillmark::Rect(0, 0, 1, 1), Quillmark::Rect(0, 0, 1, 1), 1));
}

TEST_F(BitmapTest, TransparentModesChangeThePixelsOnce)
{
    // The second pixel differs from white by one step of red. It has to survive mode 3, which
    // shows that the match with white is exact.
    OPtr<UBitmap> picture = bitmap(2, 1, { 0xFFFFFFFF, 0xFFFEFFFF });
    picture->setOpacity(0.25);
    EXPECT_TRUE(picture->draw(device, Quillmark::Rect(0, 0, 2, 1), Quillmark::Rect(0, 0, 2, 1), 3));
    EXPECT_EQ(pixelsOf(*picture), (std::vector<uint32> { 0, 0xFFFEFFFF }));
    // The opacity travels to the back end as an argument. It is not worked into the pixels, as the
    // comparison above shows: the second one still has alpha 0xFF.
    EXPECT_EQ(recorder->calls.back(), "bitmap 0,0 2,1 at 0,0 0.25");

    // Once applied, white pixels drawn later stay.
    picture->colorize(UColor(0xFFFFFFFF), 3);
    picture->draw(device, Quillmark::Rect(0, 0, 2, 1), Quillmark::Rect(0, 0, 2, 1), 3);
    EXPECT_EQ(pixelsOf(*picture), filled(2, 0xFFFFFFFF));
    // Shares the once-only rule with mode 3: the draw above has used it up, so white stays opaque
    // here too.
    picture->makeColorTransparent(UColor(0xFFFFFFFF));
    EXPECT_EQ(pixelsOf(*picture), filled(2, 0xFFFFFFFF));

    // Mode 5 draws a greyed copy, not the image.
    picture->draw(device, Quillmark::Rect(0, 0, 2, 1), Quillmark::Rect(4, 4, 6, 5), 5);
    EXPECT_NE(recorder->images.back(), picture->getImage());
}

TEST_F(BitmapTest, PixelOperations)
{
    OPtr<UBitmap> picture = bitmap(3, 1, { 0, 0x80102030, 0xFF405060 });
    // Mode 1 replaces the colour but keeps each pixel's own alpha. The colour's alpha of 0x40 has
    // no effect: 0 stays 0, 0x80 stays 0x80, and the opaque pixel becomes 0xFFA0B0C0.
    EXPECT_TRUE(picture->colorize(UColor(0x40A0B0C0), 1));
    std::vector<uint32> colored = pixelsOf(*picture);
    EXPECT_EQ(colored[0], 0u);
    EXPECT_EQ(colored[1] >> 24, 0x80u);
    EXPECT_EQ(colored[2], 0xFFA0B0C0u);

    OPtr<UBitmap> every = bitmap(2, 1, { 0, 0xFF000000 });
    // Mode 3 also fills the fully transparent pixel, which mode 1 leaves alone.
    every->colorize(UColor(0xFFA0B0C0), 3);
    EXPECT_EQ(pixelsOf(*every), filled(2, 0xFFA0B0C0));
    // Mode 0 takes the alpha from the colour and does not multiply it in. That is why the opaque
    // colour of the next call brings the pixels back from 0x80 to 0xFF.
    every->colorize(UColor(0x80102030), 0);
    EXPECT_EQ(pixelsOf(*every)[0] >> 24, 0x80u);
    every->colorize(UColor(0xFF102030), 0);
    EXPECT_EQ(pixelsOf(*every), filled(2, 0xFF102030));

    OPtr<UBitmap> scaled = bitmap(2, 1, { 0, 0xFF000000 });
    UColor full;
    // The channels are 16 bits wide here, and 0xFF00 comes out as a blue of 0xFF. Mode 2 scales
    // the alpha a pixel already has, so the transparent pixel stays 0 even with the full alpha of
    // 0xFFFF.
    full.set(0, 0, 0xFF00, 0xFFFF);
    scaled->colorize(full, 2);
    EXPECT_EQ(pixelsOf(*scaled), (std::vector<uint32> { 0, 0xFF0000FF }));
    UColor half;
    // 0x7FFF is just under half of 0xFFFF: 255 * 32767 / 65535 is about 127.5, stored as 127.
    half.set(0, 0, 0xFF00, 0x7FFF);
    scaled->colorize(half, 2);
    EXPECT_EQ(pixelsOf(*scaled)[1] >> 24, 127u);

    OPtr<UBitmap> faded = bitmap(3, 1, { 0xFFFFFFFF, 0x01FFFFFF, 0x80FFFFFF });
    // The products are cut and not rounded: 255 * 0.5 = 127.5 gives 127, 1 * 0.5 gives 0, and 128
    // * 0.5 gives 64.
    faded->scaleAlpha(0.5);
    std::vector<uint32> halves = pixelsOf(*faded);
    EXPECT_EQ(halves[0] >> 24, 127u);
    EXPECT_EQ(halves[1] >> 24, 0u);
    EXPECT_EQ(halves[2] >> 24, 64u);

    EXPECT_TRUE(faded->clearPixels());
    EXPECT_EQ(pixelsOf(*faded), filled(3, 0));
    OPtr<UBitmap> empty = adoptRef(new UBitmap);
    // Without an image colorize fails, while clearPixels succeeds because there is nothing left to
    // clear.
    EXPECT_FALSE(empty->colorize(UColor(0xFF000000), 1));
    EXPECT_TRUE(empty->clearPixels());
}

TEST_F(BitmapTest, EffectsRunTheFilters)
{
    OPtr<UBitmap> red = bitmap(2, 1, { 0xFFFF0000, 0xFF0000FF });
    // Half a turn of the hue takes red to cyan. Green and blue come out as 0xFE, one short of
    // full, and the test pins that exact result.
    EXPECT_TRUE(red->adjustHSL(180, 0, 0));
    EXPECT_EQ(pixelsOf(*red)[0], 0xFF00FEFEu);

    OPtr<UBitmap> pair = bitmap(2, 1, { 0xFF000001, 0xFF000002 });
    pair->setOpacity(0.5);
    // The copy carries the opacity over and leaves its source alone; mirror below changes the
    // pixels in place. The two pixels differ in blue by 1, which is enough to show their order.
    OPtr<UBitmap> mirrored = adoptRef(pair->mirroredCopy(1, false));
    ASSERT_TRUE(mirrored);
    EXPECT_EQ(pixelsOf(*mirrored), (std::vector<uint32> { 0xFF000002, 0xFF000001 }));
    EXPECT_EQ(mirrored->getOpacity(), 0.5);
    EXPECT_EQ(pixelsOf(*pair), (std::vector<uint32> { 0xFF000001, 0xFF000002 }));
    EXPECT_TRUE(pair->mirror(1, false));
    EXPECT_EQ(pixelsOf(*pair), (std::vector<uint32> { 0xFF000002, 0xFF000001 }));

    OPtr<UBitmap> grey = adoptRef(pair->desaturatedCopy(3, 1));
    // By now the first pixel is 0xFF000002. Mode 3 gives a grey of 2, its largest channel; an
    // average of the three channels would be below 1.
    EXPECT_EQ(pixelsOf(*grey)[0], 0xFF020202u);
    // The second argument scales the alpha as well: 255 * 0.5 is stored as 0x7F.
    EXPECT_TRUE(pair->desaturate(3, 0.5));
    EXPECT_EQ(pixelsOf(*pair)[0] >> 24, 0x7Fu);

    OPtr<UBitmap> wide = bitmap(4, 2, filled(8, 0xFF336699));
    OPtr<UBitmap> turned = adoptRef(wide->rotatedCopy(90, true));
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->getWidth(), 2);
    EXPECT_EQ(turned->getHeight(), 4);

    // tintPercent 150 is a tint of 0.49.
    OPtr<UBitmap> a = bitmap(1, 1, { 0xFF808080 });
    OPtr<UBitmap> b = bitmap(1, 1, { 0xFF808080 });
    EXPECT_TRUE(a->tintPercent(UColor(0xFF0000FF), 150));
    EXPECT_TRUE(b->tint(UColor(0xFF0000FF), 0.49f));
    EXPECT_EQ(pixelsOf(*a), pixelsOf(*b));
    // Guards the comparison above, which would also hold if neither call had changed anything.
    EXPECT_NE(pixelsOf(*a)[0], 0xFF808080u);

    OPtr<UBitmap> empty = adoptRef(new UBitmap);
    EXPECT_FALSE(empty->tint(UColor(0xFF0000FF), 1));
    EXPECT_EQ(empty->desaturatedCopy(1, 1), nullptr);
}

TEST_F(BitmapTest, CreateScaledStepsAndCopies)
{
    std::vector<uint32> values;
    // The product wraps at 32 bits and the shift leaves 24 of them, so the alpha stays 0xFF. The
    // scattered colours matter: on a flat picture every way of scaling would give the same result.
    for (uint32 i = 0; i < 400 * 400; ++i)
        values.push_back(0xFF000000 | (i * 2654435761u >> 8));
    OPtr<UBitmap> big = bitmap(400, 400, values);
    big->setOpacity(0.5);

    OPtr<UBitmap> same = adoptRef(big->createScaled(400, 400, 0));
    ASSERT_TRUE(same);
    EXPECT_EQ(same->getWidth(), 400);
    EXPECT_EQ(same->getOpacity(), 1.0);

    // To 100 x 100 through 250 x 250; to 200 x 200 in one step.
    OPtr<UBitmap> stepped = adoptRef(big->createScaled(100, 100, 0));
    // Mode 1 scales in one go, so two such calls through 250 x 250, halfway between 400 and 100,
    // must rebuild what mode 0 does by itself.
    OPtr<UBitmap> intermediate = adoptRef(big->createScaled(250, 250, 1));
    OPtr<UBitmap> twice = adoptRef(intermediate->createScaled(100, 100, 1));
    OPtr<UBitmap> direct = adoptRef(big->createScaled(100, 100, 1));
    ASSERT_TRUE(stepped && twice && direct);
    EXPECT_EQ(pixelsOf(*stepped), pixelsOf(*twice));
    // Shows that the detour changes pixels; otherwise the equality above would prove nothing about
    // the steps.
    EXPECT_NE(pixelsOf(*stepped), pixelsOf(*direct));
    OPtr<UBitmap> half = adoptRef(big->createScaled(200, 200, 0));
    OPtr<UBitmap> halfDirect = adoptRef(big->createScaled(200, 200, 1));
    EXPECT_EQ(pixelsOf(*half), pixelsOf(*halfDirect));

    OPtr<UBitmap> empty = adoptRef(new UBitmap);
    EXPECT_EQ(empty->createScaled(5, 5, 1), nullptr);
    EXPECT_EQ(empty->copyRegion(Quillmark::Rect(0, 0, 1, 1)), nullptr);
    // Left and right are both 5, so the region has no width and no copy is made, although the
    // bitmap itself is valid.
    EXPECT_EQ(big->copyRegion(Quillmark::Rect(5, 5, 5, 9)), nullptr);
}

TEST_F(BitmapTest, LoadsFilesStreamsAndFileUrls)
{
    // The sides differ, so a loader that mixed up width and height would be noticed.
    OPtr<Graphics::CairoBitmap> source = adoptRef(new Graphics::CairoBitmap(3, 2));
    OPtr<FMemoryStream> encoded = adoptRef(new FMemoryStream);
    ASSERT_TRUE(Graphics::ImageFormat::get(Graphics::ImageFormat::kPng).encode(*source, encoded));
    std::vector<uint8> bytes(encoded->getData(), encoded->getData() + encoded->getStreamSize());

    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(bytes.data(), int64(bytes.size())));
    OPtr<UBitmap> fromStream = adoptRef(new UBitmap(static_cast<IByteStream*>(stream.get())));
    EXPECT_EQ(fromStream->getWidth(), 3);

    // The process id keeps test runs that happen at the same time out of each other's folder.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("qm-bitmap-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded. The blank in the name makes the URL below depend on %20 being
    // decoded.
    std::ofstream(folder / "with blank.png", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    FNPath path;
    path.setNativePath((folder / "with blank.png").c_str(), FPath::kFile);
    OPtr<UBitmap> fromPath = adoptRef(new UBitmap(path));
    EXPECT_EQ(fromPath->getHeight(), 2);

    String urlText("file://");
    urlText.append((folder.string() + "/with%20blank.png").c_str());
    OPtr<FUrl> url = adoptRef(new FUrl(urlText.text()));
    ASSERT_EQ(url->getProtocol(), "file");
    OPtr<UBitmap> fromUrl = adoptRef(new UBitmap(*url));
    EXPECT_TRUE(fromUrl->isValid());
    EXPECT_EQ(fromUrl->getWidth(), 3);

    // A compression stream is read whole, up to its stated size, before it is decoded; a
    // stated size beyond any image is refused without taking the memory.
    OPtr<FMemoryStream> packed = adoptRef(new FMemoryStream);
    OPtr<FCompressionEngine> engine = adoptRef<FCompressionEngine>(new ZLib::ZLibEngine);
    {
        // No call ends the compression, so whatever the writer still holds has to go out when the
        // block releases it, before packed is read.
        OPtr<FCompressionStream> writer = adoptRef(new FCompressionStream(packed, engine.get()));
        ASSERT_TRUE(writer->beginCompression(0.5f));
        ASSERT_EQ(writer->writeRaw(bytes.data(), int64(bytes.size())), int64(bytes.size()));
    }
    for (int64 stated : { int64(bytes.size()), int64(1) << 40 }) {
        // The position has been moved, first by the writer and then by the previous round, so each
        // reader needs the rewind.
        packed->seek(0, FStreamer::kSeekSet);
        OPtr<FCompressionStream> reader = adoptRef(new FCompressionStream(packed, engine.get()));
        ASSERT_TRUE(reader->beginDecompression(stated));
        OPtr<UBitmap> fromCompressed = adoptRef(new UBitmap(static_cast<IByteStream*>(reader.get())));
        EXPECT_EQ(fromCompressed->isValid(), stated == int64(bytes.size())) << stated;
    }

    // An entry of a mounted archive is read through the archive.
    OPtr<PictureVolume> volume = adoptRef(new PictureVolume(bytes));
    ASSERT_TRUE(FArchiveManager::instance()->mountPath(volume, "archive", "Pictures"));
    OPtr<FPath> entry = adoptRef(new FPath(u"archive:\\\\Pictures\\p.png", FPath::kFile));
    OPtr<UBitmap> fromArchive = adoptRef(new UBitmap(*entry));
    EXPECT_EQ(fromArchive->getWidth(), 3);
    // One open and one close: the loader reads the entry in a single pass and gives the stream
    // back to the volume.
    EXPECT_EQ(volume->opened, 1);
    EXPECT_EQ(volume->closed, 1);
    // The manager is shared by the whole process, so the mount would otherwise outlast this test.
    FArchiveManager::instance()->unmountFileSystem(volume);

    FNPath missing;
    missing.setNativePath((folder / "missing.png").c_str(), FPath::kFile);
    EXPECT_FALSE(OPtr<UBitmap>(adoptRef(new UBitmap(missing)))->isValid());
    std::filesystem::remove_all(folder);
}

TEST_F(BitmapTest, CopiesDrawThroughTheBackEnd)
{
    OPtr<UBitmap> source = bitmap(3, 2, { 0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005, 0x80402010 });
    OPtr<UBitmap> region = adoptRef(source->copyRegion(Quillmark::Rect(1, 0, 3, 2)));
    ASSERT_TRUE(region);
    EXPECT_EQ(region->getWidth(), 2);
    // Rect holds left, top, right and bottom, so 1,0,3,2 covers columns 1 and 2 of both rows. The
    // last value is read back from the source because storing 0x80402010 premultiplied may round
    // its colour.
    std::vector<uint32> expected { 0xFF000002, 0xFF000003, 0xFF000005, pixelsOf(*source)[5] };
    EXPECT_EQ(pixelsOf(*region), expected);

    // A copy holds the source's opacity in its pixels.
    OPtr<UBitmap> opaque = bitmap(1, 1, { 0xFF804020 });
    opaque->setOpacity(0.5);
    OPtr<UBitmap> copy = adoptRef(static_cast<UBitmap*>(opaque->clone()));
    // The opacity has to return to 1, or drawing the copy would apply the 0.5 twice. The alpha of
    // 255 * 0.5 = 127.5 may land on 127 or 128, hence the tolerance.
    EXPECT_EQ(copy->getOpacity(), 1.0);
    EXPECT_NEAR(double(pixelsOf(*copy)[0] >> 24), 128, 1);

    // Into another bitmap: greyed out in mode 5, white made transparent in mode 3.
    OPtr<UBitmap> target = bitmap(2, 1, { 0, 0 });
    OPtr<UBitmap> colours = bitmap(2, 1, { 0xFFFF0000, 0xFFFFFFFF });
    EXPECT_TRUE(target->copyFrom(*colours, Quillmark::Rect(0, 0, 2, 1), Quillmark::Rect(0, 0, 2, 1), 5));
    uint32 greyed = pixelsOf(*target)[0];
    EXPECT_NEAR(double(greyed >> 24), 127, 1);
    // Equal red and blue show that the red pixel has turned grey; its alpha was halved as well.
    EXPECT_EQ(greyed >> 16 & 0xFF, greyed & 0xFF);
    // The copy is drawn over what the target holds. Without clearing, the grey left by mode 5
    // would show through where white becomes transparent, and the second pixel would not be 0.
    target->clearPixels();
    target->copyFrom(*colours, Quillmark::Rect(0, 0, 2, 1), Quillmark::Rect(0, 0, 2, 1), 3);
    EXPECT_EQ(pixelsOf(*target), (std::vector<uint32> { 0xFFFF0000, 0 }));

    // Other scale modes stretch through the back end.
    OPtr<UBitmap> red = bitmap(6, 6, filled(36, 0xFFFF0000));
    OPtr<UBitmap> stretched = adoptRef(red->createScaled(12, 9, 2));
    ASSERT_TRUE(stretched);
    EXPECT_EQ(stretched->getWidth(), 12);
    EXPECT_EQ(stretched->getHeight(), 9);
    // Row 4, column 6 lies near the middle of the 12 x 9 result, away from the borders, where a
    // stretch may blend the colour with its surroundings.
    EXPECT_EQ(pixelsOf(*stretched)[4 * 12 + 6], 0xFFFF0000u);
}
