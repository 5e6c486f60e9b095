#include "ui/views/cursor/PlatformCursor.h"
#include "ui/views/cursor/UCursor.h"
#include "ui/views/cursor/UCursorView.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/UBitmapSection.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/views/tests/InputTestSupport.h"

#include "base/objects/streams/FMemoryStream.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "platform/tests/support/FileContents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace Quillmark::ViewTests {
namespace {

PlatformCursor* platformOf(UCursor* cursor)
{
    return static_cast<PlatformCursor*>(cursor->getPlatformCursor());
}

TEST(Cursor, StandardKindsWithoutACursorOfTheirOwnGiveTheArrow)
{
    struct Case {
        int32 kind;
        int32 made;
        const char8* theme;
    };
    const Case cases[] = {
        { PlatformCursor::kArrow, PlatformCursor::kArrow, "default" },
        { PlatformCursor::kBeam, PlatformCursor::kBeam, "text" },
        { PlatformCursor::kWait, PlatformCursor::kWait, "wait" },
        { PlatformCursor::kCopy, PlatformCursor::kArrow, "default" },
        { PlatformCursor::kPointHand, PlatformCursor::kPointHand, "pointer" },
        { PlatformCursor::kMoveHand, PlatformCursor::kMoveHand, "pointer" },
        { 14, PlatformCursor::kArrow, "default" },
        { -3, PlatformCursor::kArrow, "default" },
    };
    for (const Case& c : cases) {
        OPtr<IPlatformCursor> cursor = createStandardCursor(c.kind);
        auto* made = static_cast<PlatformCursor*>(cursor.get());
        EXPECT_EQ(made->getKind(), c.made) << c.kind;
        EXPECT_STREQ(made->getThemeName(), c.theme) << c.kind;
    }
}

// A cursor made from a bitmap keeps its picture in two colours: transparent pixels leave
// the screen, opaque light ones are white and opaque dark ones black.
TEST(Cursor, ABitmapCursorShowsTheBitmapsOpaquePixelsInTwoColours)
{
    // Row 0: transparent, white, black; row 1: almost transparent white, light grey, dark
    // at half alpha.
    const uint32 argb[2][3] = { { 0x00FFFFFF, 0xFFFFFFFF, 0xFF000000 }, { 0x7FFFFFFF, 0xFFC0C0C0, 0x80202020 } };
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(3, 2), 0));
    {
        BitmapPixelAccess access(bitmap->getImage(), Graphics::kLockWrite);
        for (int32 y = 0; y < 2; ++y)
            for (int32 x = 0; x < 3; ++x)
                access.setArgb(access.row(y) + x * 4, argb[y][x]);
    }
    OPtr<IPlatformCursor> cursor = createBitmapCursor(bitmap, UPoint(1, 0));
    ASSERT_NE(cursor, nullptr);
    auto* made = static_cast<PlatformCursor*>(cursor.get());
    EXPECT_EQ(made->getKind(), PlatformCursor::kMadeCursor);
    EXPECT_EQ(made->getSize(), UPoint(3, 2));
    // Rows of two bytes, the leftmost pixel in the high bit.
    EXPECT_EQ(made->getAndPlane(), (std::vector<uint8> { 0x9F, 0xFF, 0x9F, 0xFF }));
    EXPECT_EQ(made->getXorPlane(), (std::vector<uint8> { 0x40, 0x00, 0x40, 0x00 }));

    // A section shows its own pixels: the right two columns of the bottom row.
    OPtr<UBitmap> section = adoptRef(new UBitmapSection(bitmap, URect(1, 1, 3, 2)));
    OPtr<IPlatformCursor> fromSection = createBitmapCursor(section, UPoint());
    ASSERT_NE(fromSection, nullptr);
    auto* sectionCursor = static_cast<PlatformCursor*>(fromSection.get());
    EXPECT_EQ(sectionCursor->getSize(), UPoint(2, 1));
    EXPECT_EQ(sectionCursor->getAndPlane(), (std::vector<uint8> { 0x3F, 0xFF }));
    EXPECT_EQ(sectionCursor->getXorPlane(), (std::vector<uint8> { 0x80, 0x00 }));

    OPtr<UBitmap> empty = adoptRef(new UBitmap(Point(0, 0), 0));
    EXPECT_EQ(createBitmapCursor(empty, UPoint()), nullptr);
}

TEST(Cursor, NamedCursorsAreMadeOnceAndNamesCompareExactly)
{
    UCursor* wait = UCursor::getNamedCursor("wait");
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(UCursor::getNamedCursor("wait"), wait);
    EXPECT_EQ(UCursor::getNamedCursor("Wait"), nullptr);
    EXPECT_EQ(UCursor::getNamedCursor("unknown"), nullptr);

    UCursor* split = UCursor::getNamedCursor("split-vertical");
    UCursor* size = UCursor::getNamedCursor("size-vertical");
    EXPECT_NE(split, size);
    EXPECT_EQ(platformOf(split)->getKind(), PlatformCursor::kSizeVertical);
    EXPECT_EQ(platformOf(size)->getKind(), PlatformCursor::kSizeVertical);

    // A registered cursor replaces the standard one, in the case it was given.
    OPtr<UCursor> own = adoptRef(new UCursor(createStandardCursor(PlatformCursor::kCross)));
    UCursor::registerCursor(own, "Wait");
    EXPECT_EQ(UCursor::getNamedCursor("Wait"), own.get());
    EXPECT_EQ(UCursor::getNamedCursor("wait"), wait);

    int32 before = PlatformCursor::showCount();
    EXPECT_TRUE(UCursor::showNamedCursor("Wait"));
    EXPECT_EQ(PlatformCursor::currentCursor(), own->getPlatformCursor());
    EXPECT_EQ(PlatformCursor::showCount(), before + 1);
    EXPECT_FALSE(UCursor::showNamedCursor("unknown"));
    UCursor::releaseAll();
}

// A cursor file of the given entries, each with its masks: XOR rows all 0x0F, AND rows
// all 0xF0 except the file's first row (the picture's bottom row), which is 0x01.
std::vector<uint8> cursorFile(const std::vector<std::pair<int32, UPoint>>& entries)
{
    std::vector<uint8> bytes;
    auto put16 = [&](uint32 v) {
        bytes.push_back(uint8(v));
        bytes.push_back(uint8(v >> 8));
    };
    auto put32 = [&](uint32 v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    put16(0);
    put16(2);
    put16(uint32(entries.size()));
    uint32 offset = 6 + 16 * uint32(entries.size());
    for (const auto& [size, hotSpot] : entries) {
        bytes.push_back(uint8(size));
        bytes.push_back(uint8(size));
        bytes.push_back(2);
        bytes.push_back(0);
        put16(uint32(hotSpot.x));
        put16(uint32(hotSpot.y));
        put32(48 + 256);
        put32(offset);
        offset += 48 + 256;
    }
    for (size_t index = 0; index < entries.size(); ++index) {
        bytes.insert(bytes.end(), 48, 0);
        bytes.insert(bytes.end(), 128, 0x0F);
        bytes.insert(bytes.end(), 4, 0x01);
        bytes.insert(bytes.end(), 124, 0xF0);
    }
    return bytes;
}

OPtr<UCursor> load(std::vector<uint8>& bytes, bool typed = true)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(bytes.data(), int64(bytes.size())));
    if (typed)
        stream->setFileType(UCursor::fileType());
    return UCursor::loadFromStream(*stream);
}

TEST(Cursor, TheFileReaderTakesTheFirst32By32EntryWithItsHotSpot)
{
    std::vector<uint8> onlySmall = cursorFile({ { 16, UPoint(1, 1) } });
    EXPECT_EQ(load(onlySmall), nullptr);

    std::vector<uint8> both = cursorFile({ { 16, UPoint(1, 1) }, { 32, UPoint(5, 7) } });
    EXPECT_EQ(load(both, false), nullptr) << "a stream of another type";
    OPtr<UCursor> cursor = load(both);
    ASSERT_NE(cursor, nullptr);
    PlatformCursor* made = platformOf(cursor);
    EXPECT_EQ(made->getHotSpot(), UPoint(5, 7));
    EXPECT_EQ(made->getSize(), UPoint(32, 32));
    ASSERT_EQ(made->getAndPlane().size(), 128U);
    EXPECT_EQ(made->getAndPlane()[124], 0x01) << "the file's first row ends at the bottom";
    EXPECT_EQ(made->getAndPlane()[0], 0xF0);
    EXPECT_EQ(made->getXorPlane()[0], 0x0F);
}

TEST(Cursor, MalformedFilesAnswerNull)
{
    std::vector<uint8> good = cursorFile({ { 32, UPoint(0, 0) } });
    struct Case {
        const char8* name;
        size_t index;
        uint8 value;
        size_t length;
    };
    const Case cases[] = {
        { "reserved word set", 0, 1, good.size() },
        { "an icon, not a cursor", 2, 1, good.size() },
        { "masks cut short", 0, 0, good.size() - 1 },
        { "directory cut short", 0, 0, 12 },
        { "image offset past the end", 21, 0x7F, good.size() },
    };
    for (const Case& c : cases) {
        std::vector<uint8> bytes(good.begin(), good.begin() + std::ptrdiff_t(c.length));
        if (c.index || c.value)
            bytes[c.index] = c.value;
        EXPECT_EQ(load(bytes), nullptr) << c.name;
    }
}

// icotool makes the files here: the reader must take what an independent writer makes.
TEST(Cursor, TheFileReaderTakesWhatIcotoolWrites)
{
    if (std::system("command -v icotool > /dev/null && /usr/bin/python3 -c 'import PIL' 2> /dev/null") != 0)
        GTEST_SKIP() << "icotool and python3 with PIL are needed";
    TestSupport::TemporaryFolder folder;
    std::string dir = folder.path();
    std::string script = "from PIL import Image\n"
                         "for s in (16, 32):\n"
                         "    im = Image.new('RGBA', (s, s), (0, 0, 0, 0))\n"
                         "    im.putpixel((0, 0), (0, 0, 0, 255))\n"
                         "    im.putpixel((1, 0), (255, 255, 255, 255))\n"
                         "    im.putpixel((0, s - 1), (255, 255, 255, 255))\n"
                         "    im.save('"
        + dir + "/c%d.png' % s)\n";
    TestSupport::writeFile(dir + "/make.py", script);
    ASSERT_EQ(std::system(("/usr/bin/python3 " + dir + "/make.py").c_str()), 0);
    std::string icotool = "icotool -c --cursor -b 1 -X 5 -Y 7 -o ";
    ASSERT_EQ(std::system((icotool + dir + "/both.cur " + dir + "/c16.png " + dir + "/c32.png").c_str()), 0);
    ASSERT_EQ(std::system((icotool + dir + "/small.cur " + dir + "/c16.png").c_str()), 0);

    std::string small = TestSupport::readFile(dir + "/small.cur");
    std::vector<uint8> smallBytes(small.begin(), small.end());
    EXPECT_EQ(load(smallBytes), nullptr);

    std::string both = TestSupport::readFile(dir + "/both.cur");
    std::vector<uint8> bytes(both.begin(), both.end());
    OPtr<UCursor> cursor = load(bytes);
    ASSERT_NE(cursor, nullptr);
    PlatformCursor* made = platformOf(cursor);
    EXPECT_EQ(made->getHotSpot(), UPoint(5, 7));
    // Top row: a black opaque pixel, then a white one; the rest transparent. Bottom row:
    // a white pixel first.
    EXPECT_EQ(made->getXorPlane()[0], 0x40);
    EXPECT_EQ(made->getAndPlane()[0], 0x3F);
    EXPECT_EQ(made->getAndPlane()[1], 0xFF);
    EXPECT_EQ(made->getXorPlane()[124], 0x80);
    EXPECT_EQ(made->getAndPlane()[124], 0x7F);
}

TEST(Cursor, ACursorViewShowsItsCursorWhileTheMouseIsOverIt)
{
    TestDesktop desktop;
    OPtr<UCursor> cursor = adoptRef(new UCursor(createStandardCursor(PlatformCursor::kPointHand)));
    OPtr<UCursorView> view = adoptRef(new UCursorView(URect(0, 0, 10, 10), cursor, nullptr));
    OPtr<UCursorView> empty = adoptRef(new UCursorView(URect(0, 0, 10, 10), nullptr, nullptr));
    UPoint p(1, 1);
    EXPECT_FALSE(empty->onMouseEnter(p));
    EXPECT_TRUE(view->onMouseEnter(p));
    EXPECT_EQ(PlatformCursor::currentCursor(), cursor->getPlatformCursor());
    EXPECT_EQ(desktop.cursor.getCursorOwner(), view.get());

    OPtr<UCursorView> copy = adoptRef(static_cast<UCursorView*>(view->clone()));
    EXPECT_EQ(copy->getCursor(), cursor.get());
    UCursor::releaseAll();
}

} // namespace
} // namespace Quillmark::ViewTests
