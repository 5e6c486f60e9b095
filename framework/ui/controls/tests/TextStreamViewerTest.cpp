/*
 * Tests the stream viewer, which finds line starts in a byte stream, draws the words with keyword
 * colours and scrolls to text it finds, along with the keyword list and the temporary string.
 * Drawing is judged by pixels: the fixture paints the window into a back buffer and collects what
 * differs from the background within an area. The areas are worked out from the view's own font
 * and line height, so the tests do not depend on one particular font size.
 */
#include "ui/controls/textstream/UKeywordList.h"
#include "ui/controls/textstream/UTextStreamViewer.h"

#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/text/CmTmpString.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/views/drawing/UScreen.h"
#include "ui/views/view/UScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace Quillmark::ControlTests {
namespace {

const testing::Environment* const viewerFonts = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

// Nothing rewinds the stream after the write, so whatever reads it has to set the position itself.
OPtr<FMemoryStream> streamOf(const std::string& bytes)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    stream->writeRaw(bytes.data(), int64(bytes.size()));
    return stream;
}

std::vector<int64> lineStarts(const std::string& bytes)
{
    std::vector<int64> starts;
    UTextStreamViewer::indexLineStarts(*streamOf(bytes), starts);
    return starts;
}

TEST(TextStreamViewer, EachKindOfLineEndEndsOneLine)
{
    // CR LF and LF CR each count as one line end, while two equal characters count as two. In
    // "a\r\n\r\nb" the lines start at 0, 3 and 5. A line end at the very end opens no further
    // line, and an empty stream still has one line at 0.
    const struct {
        std::string bytes;
        std::vector<int64> starts;
    } cases[] = {
        { "a\r\n\r\nb", { 0, 3, 5 } },
        { "a\n", { 0 } },
        { "x\n\ry", { 0, 3 } },
        { "x\r\ry", { 0, 2, 3 } },
        { "x\n\ny\r", { 0, 2, 3 } },
        { "", { 0 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(lineStarts(c.bytes), c.starts) << c.bytes;
    // One byte short of a block, so the CR is the last byte of the first block and the LF the
    // first of the next. Treating them apart would report an extra line.
    std::string long_(UTextStreamViewer::kReadBlock - 1, 'x');
    EXPECT_EQ(lineStarts(long_ + "\r\nz"), (std::vector<int64> { 0, int64(long_.size()) + 2 })) << "CR LF across blocks";
}

TEST(KeywordList, LooksWordsUpExactlyThroughATemporaryString)
{
    // The null pointer ends the list.
    const char16* const words[] = { u"ab", u"Gain", nullptr };
    UKeywordList list(words);
    EXPECT_TRUE(list.contains(u"ab"));
    EXPECT_FALSE(list.contains(u"gain"));
    EXPECT_FALSE(list.contains(u"a"));
    EXPECT_EQ(list.getColor(), UColor(kBlue));
    OPtr<UKeywordList> copy = adoptRef(static_cast<UKeywordList*>(list.clone()));
    EXPECT_TRUE(copy->contains(u"Gain"));

    std::u16string text = u"probe";
    {
        // The wrapper only points at the caller's characters, while its clone must own a copy yet
        // still compare equal. The inner block ends both before the text is checked again, which
        // shows that neither frees or changes it.
        CmTmpString wrapped(text.c_str());
        EXPECT_EQ(wrapped.wideText(), text.c_str()) << "no copy";
        OPtr<CmTmpString> cloned = adoptRef(static_cast<CmTmpString*>(wrapped.clone()));
        EXPECT_NE(cloned->wideText(), text.c_str());
        EXPECT_TRUE(cloned->isEqual(&wrapped));
    }
    EXPECT_EQ(text, u"probe") << "the caller's text is left alone";
}

// Viewers in the shown window, drawn into a back buffer.
struct TextStreamViewers : ControlFixture {
    TextStreamViewers() { shown.platform->makeBackBuffer(400, 300); }

    void render()
    {
        OPtr<UScreen> screen = adoptRef(new UScreen(shown.window.get(), nullptr, nullptr));
        shown.window->paint(URect(0, 0, 400, 300));
    }
    // The opaque colours of area and the box round them.
    Rect inkIn(const Rect& area, std::vector<uint32>* colours = nullptr)
    {
        BitmapPixelAccess access(shown.platform->backBuffer->getImage(), Graphics::kLockPremultiplied);
        UColor back = application.scheme->getColor(UScheme::kWorkArea);
        // Starts inside out, so the first pixel found sets all four sides. If left is still
        // INT_MAX at the end, nothing was drawn and an empty rectangle is returned.
        Rect ink(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (int32 y = area.top; y < area.bottom; ++y) {
            for (int32 x = area.left; x < area.right; ++x) {
                uint32 argb = access.argb(access.row(y) + x * 4);
                // Pixels that are not fully opaque are skipped as well as those in the background
                // colour.
                if ((argb >> 24) != 0xFF || argb == back.getArgb())
                    continue;
                if (colours)
                    colours->push_back(argb & 0xFFFFFF);
                // Right and bottom are exclusive, hence the added one: a single pixel at x = 5
                // gives 5 to 6.
                ink = Rect(std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), std::max(ink.bottom, y + 1));
            }
        }
        return ink.left == INT_MAX ? Rect() : ink;
    }
    UTextStreamViewer* viewer(const std::string& bytes)
    {
        // This reference ends on return, so the view itself has to hold on to whatever it needs
        // for drawing later.
        OPtr<FMemoryStream> stream = streamOf(bytes);
        UTextStreamViewer* made = show(adoptRef(new UTextStreamViewer(URect(0, 0, 400, 300), nullptr)));
        made->setStream(stream.get());
        return made;
    }
};

TEST_F(TextStreamViewers, WordsSplitWhereLettersAndOtherBytesMeetAndOnlyKeywordsTakeTheirColour)
{
    // The first line has no blanks, so "ab" can only match if the word ends where the digits
    // begin. The other two lines put an X behind a tab and behind four blanks.
    UTextStreamViewer* view = viewer("ab12cd\n\tX\n    X\n");
    const char16* const words[] = { u"ab", nullptr };
    view->setKeywordList(adoptRef(new UKeywordList(words)).get());
    render();
    UFont font = view->getFont();
    // The text starts one blank's width in from the left edge, so "ab" covers the stretch from
    // space to abEnd.
    int32 space = font.getStringWidth(u" ");
    int32 abEnd = space + font.getStringWidth(u"ab");
    int32 h = view->getLineHeight();
    std::vector<uint32> keyword;
    std::vector<uint32> rest;
    ASSERT_FALSE(inkIn(Rect(space, 0, abEnd, h + 2), &keyword).isEmpty());
    // Starts one pixel further right, so that the edge of the blue "b" is not counted among the
    // rest.
    ASSERT_FALSE(inkIn(Rect(abEnd + 1, 0, 200, h + 2), &rest).isEmpty());
    EXPECT_NE(std::find(keyword.begin(), keyword.end(), 0x0000FFu), keyword.end()) << "ab in blue";
    EXPECT_EQ(std::find(rest.begin(), rest.end(), 0x0000FFu), rest.end()) << "12 and cd are no keywords";

    // The second and third lines are cut out as bands one line height tall, shifted down by two
    // pixels.
    Rect tabbed = inkIn(Rect(0, h + 2, 200, 2 * h + 2));
    Rect spaced = inkIn(Rect(0, 2 * h + 2, 200, 3 * h + 2));
    ASSERT_FALSE(tabbed.isEmpty());
    EXPECT_EQ(tabbed.left, spaced.left) << "a tab is four spaces";
    // The X should start four blanks after the margin. One pixel of play is allowed because a
    // glyph's ink need not begin exactly at its origin.
    EXPECT_NEAR(tabbed.left - space, 4 * space, 1);
}

TEST_F(TextStreamViewers, TheViewIsAsWideAsItsScrollClientOrTwentyFiveHundred)
{
    // One client is wider than the least width and one narrower, so each side of the maximum is
    // used once.
    for (int32 width : { 3000, 600 }) {
        auto* content = new UTextStreamViewer(URect(0, 0, 10, 10), nullptr);
        auto* scroll = new UScrollView(URect(0, 0, width, 100), 0, content, 0);
        shown.window->addSubview(scroll);
        content->setStream(streamOf("one\ntwo\n").get());
        EXPECT_EQ(content->getWidth(), std::max(width, int32(UTextStreamViewer::kMinWidth))) << width;
        EXPECT_EQ(content->getHeight(), 100) << "at least the client's height";
        shown.window->removeSubview(scroll);
        scroll->release();
    }
}

TEST_F(TextStreamViewers, FindScrollsTheLineThatHoldsTheTextToTheTop)
{
    std::string text;
    for (int32 i = 0; i < 30; ++i)
        text += i == 7 ? "needle in line seven\n" : "hay\n";
    auto* content = new UTextStreamViewer(URect(0, 0, 10, 10), nullptr);
    auto* scroll = new UScrollView(URect(0, 0, 300, 100), UScrollView::kVScroll, content, 0);
    shown.window->addSubview(scroll);
    OPtr<FMemoryStream> stream = streamOf(text);
    content->setStream(stream.get());
    EXPECT_EQ(content->countLines(), 30);
    EXPECT_TRUE(content->find(u"needle", 0));
    EXPECT_EQ(scroll->getVScrollPos(), 7 * content->getLineHeight());
    EXPECT_FALSE(content->find(u"needle", 8));
    EXPECT_FALSE(content->find(u"Needle", 0)) << "case-sensitive";
    // A viewer that was given no stream simply finds nothing.
    UTextStreamViewer empty(URect(0, 0, 10, 10), nullptr);
    EXPECT_FALSE(empty.find(u"hay", 0));
}

} // namespace
} // namespace Quillmark::ControlTests
