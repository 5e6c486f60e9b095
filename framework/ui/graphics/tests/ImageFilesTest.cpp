/*
 * Checks the list of image codecs, the choice of a codec by file extension, and what saving a
 * bitmap writes. A small pattern bitmap is built together with the bytes an outside reader should
 * report for it, so the written files are judged by other software and not by the code that wrote
 * them. Saving is tried both to paths and to a memory stream, where the stream's file type takes
 * the place of the extension.
 */
#include "base/core/object/OPtr.h"
#include "platform/tests/support/ChildProcess.h"
#include "base/core/string/String.h"
#include "base/modules/services/IHostList.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/files/FFileType.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/ImageCodecs.h"
#include "ui/graphics/interfaces/IBitmapAccessor.h"
#include "ui/graphics/interfaces/IImageCodec.h"

#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// The process-wide image codecs of the back end: the file types they make for the
// selectors, the lookup by extension, and bitmaps written through them, read back by PIL.

namespace Quillmark {
namespace {

// At this size the pattern's channels stay within a byte: red reaches 180, green 200, and blue
// falls no lower than 80.
constexpr int32 kWidth = 7;
constexpr int32 kHeight = 5;

std::string narrow(const ConstString& text)
{
    // The conversion changes the string in place, so it works on a copy. A null result becomes an
    // empty string.
    String copy(text);
    copy.toMultiByte(kCodePageUtf8);
    return copy.narrowText() ? copy.narrowText() : "";
}

FNPath pathOf(const std::string& text)
{
    FNPath path(FPath::kFile);
    path.setNativePath(text.c_str(), FPath::kFile);
    return path;
}

// An opaque bitmap whose every pixel differs, and its pixels as R, G, B, A bytes.
OPtr<UBitmap> patternBitmap(std::vector<uint8>& rgba)
{
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(kWidth, kHeight), 0));
    // The write access lasts until the function returns, so the pixels are complete and unlocked
    // before a caller saves them.
    OPtr<Graphics::IBitmapAccessor> access = adoptRef(bitmap->getImage()->lock(Graphics::kLockWrite));
    for (int32 y = 0; y < kHeight; ++y) {
        for (int32 x = 0; x < kWidth; ++x) {
            uint8* pixel = access->getRow(y) + 4 * x;
            uint8 red = uint8(x * 30);
            uint8 green = uint8(y * 50);
            uint8 blue = uint8(200 - x * y * 5);
            // Memory order is blue, green, red, alpha, while the expected list is red first. For x
            // = 1, y = 2 the row holds 190, 100, 30, 255 and the list gets 30, 100, 190, 255.
            pixel[0] = blue;
            pixel[1] = green;
            pixel[2] = red;
            pixel[3] = 255;
            rgba.insert(rgba.end(), { red, green, blue, 255 });
        }
    }
    return bitmap;
}

// The RGBA bytes PIL reads from the file, as hex; empty when PIL is missing.
std::string peerPixels(const std::string& file)
{
    // The conversion to RGBA gives a file without alpha an alpha of 255, which matches the opaque
    // pattern. Error output is dropped, so a failed import leaves an empty answer.
    std::string command = "/usr/bin/python3 -c \"from PIL import Image; im = Image.open('" + file
        + "').convert('RGBA'); print(im.size[0], im.size[1], im.tobytes().hex())\" 2>/dev/null";
    return TestSupport::outputOf(command);
}

std::string hexOf(const std::vector<uint8>& bytes)
{
    std::string text;
    // Two digits and the terminator. Lower case and the leading zero match Python's hex(): 5 gives
    // "05", 190 gives "be".
    char digits[3];
    for (uint8 byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

TEST(ImageFiles, TheCodecListIsOneObjectAndGivesTheTypesInCodecOrder)
{
    IHostList* codecs = getImageCodecs();
    ASSERT_NE(codecs, nullptr);
    EXPECT_EQ(getImageCodecs(), codecs);
    // Reading and writing must offer the same types in the same order.
    for (bool writing : { false, true }) {
        CmLinkedList types;
        ASSERT_TRUE(getImageFileTypes(types, writing));
        std::vector<std::string> extensions;
        for (int32 i = 0; i < types.count(); ++i)
            extensions.push_back(narrow(static_cast<FFileType*>(types.at(i))->getExtension()));
        EXPECT_EQ(extensions, (std::vector<std::string> { "png", "jpg", "jpeg", "jpe", "jfif", "bmp", "dib" }));
        EXPECT_EQ(narrow(static_cast<FFileType*>(types.at(0))->getName()), "PNG");
    }
    // Extensions compare without case, and none of these files is created here: the path text
    // alone decides.
    for (const char* name : { "a.png", "b.JPEG", "c.dib" }) {
        FNPath path = pathOf(std::string("/tmp/") + name);
        EXPECT_TRUE(canLoadImage(path)) << name;
    }
    FNPath text = pathOf("/tmp/notes.txt");
    EXPECT_FALSE(canLoadImage(text));
    // A file type with nothing but an extension is enough for the lookup, and "jpe" is not the
    // first extension of its codec.
    FFileType jpeg(nullptr, nullptr, u"jpe", nullptr, nullptr, nullptr);
    ASSERT_NE(findImageCodec(jpeg), nullptr);
    EXPECT_EQ(narrow(String(findImageCodec(jpeg)->getName())), "JPEG");
}

TEST(ImageFiles, NothingIsWrittenWithoutAnImageOrAWritingCodec)
{
    TestSupport::TemporaryFolder folder("qm-image-files");
    std::vector<uint8> rgba;
    OPtr<UBitmap> bitmap = patternBitmap(rgba);
    OPtr<UBitmap> empty = adoptRef(new UBitmap);
    // Two separate reasons to refuse: a known extension without an image, then an image with an
    // unknown extension. Neither may leave a file behind.
    FNPath png = pathOf(folder.at("empty.png"));
    EXPECT_FALSE(empty->saveToFile(png));
    FNPath unknown = pathOf(folder.at("picture.xyz"));
    EXPECT_FALSE(bitmap->saveToFile(unknown));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "no file made";

    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    // A stream has no name to take an extension from, so its file type selects the codec.
    stream->setFileType(FFileType(nullptr, nullptr, u"xyz", nullptr, nullptr, nullptr));
    EXPECT_FALSE(bitmap->saveToStream(*stream));
    EXPECT_EQ(stream->getStreamSize(), 0);
    stream->setFileType(FFileType(nullptr, nullptr, u"BMP", nullptr, nullptr, nullptr));
    EXPECT_FALSE(empty->saveToStream(*stream));
    // The refusal has to come before the first byte is written; the same stream then takes the
    // real bitmap.
    EXPECT_EQ(stream->getStreamSize(), 0);
    EXPECT_TRUE(bitmap->saveToStream(*stream));
    EXPECT_GT(stream->getStreamSize(), 0);
}

TEST(ImageFiles, WrittenPngAndBmpFilesReadBackInPilAsThePixels)
{
    TestSupport::TemporaryFolder folder("qm-image-files");
    std::vector<uint8> rgba;
    OPtr<UBitmap> bitmap = patternBitmap(rgba);
    // The same form the Python command prints: "7 5 ", then 280 hex digits for 35 pixels of four
    // bytes, then a line end.
    std::string expected = std::to_string(kWidth) + " " + std::to_string(kHeight) + " " + hexOf(rgba) + "\n";
    for (const char* name : { "picture.png", "picture.bmp" }) {
        FNPath path = pathOf(folder.at(name));
        ASSERT_TRUE(bitmap->saveToFile(path)) << name;
        std::string peer = peerPixels(folder.at(name));
        // Skipping leaves the test at once, so the pngfix check below does not run either. The
        // save itself has been asserted by then.
        if (peer.empty())
            GTEST_SKIP() << "python3 with PIL is needed";
        EXPECT_EQ(peer, expected) << name;
    }
    // The tool is optional. Where it is installed, it must accept the structure of the PNG file
    // written above.
    if (std::system("command -v pngfix > /dev/null") == 0) {
        EXPECT_EQ(std::system(("pngfix -q '" + folder.at("picture.png") + "' > /dev/null 2>&1").c_str()), 0);
    }
}

} // namespace
} // namespace Quillmark
