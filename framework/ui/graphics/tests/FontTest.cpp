/*
 * Checks how fonts resolve their faces, share them through a cache, measure text and pick up a
 * font folder beside the module. The cache and the folder's loaded state belong to the process,
 * not to a test, so tests that count faces clear the cache first.
 */
#include "base/core/object/OPtr.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/FileIteratorAdapter.h"
#include "ui/graphics/interfaces/IFontFace.h"
#include "ui/graphics/text/FontFolder.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/text/UFontFaceCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace Quillmark;

TEST(UFontTest, StandardFacesAndOpacity)
{
    // Neither 9 nor -1 names a standard face, and both fall back to Arial.
    for (int32 index : { 9, -1 })
        EXPECT_EQ(std::u16string(UFont(static_cast<StandardFont>(index), 12).getFace().wideText()), u"Arial");
    // 0.5 * 65535 is 32767.5, cut to 32767, whereas full opacity gives 0xFF00 and not 65535.
    EXPECT_EQ(UFont(kSansFont, 12, 0, 0, 0.5f).getColor().getAlpha(), 32767);
    EXPECT_EQ(UFont(kSansFont, 12, 0, 0, 1.0f).getColor().getAlpha(), 0xFF00);
    EXPECT_EQ(UFont::findPortableFaceIndex(u"helvetica"), 2);
    EXPECT_EQ(UFont::findPortableFaceIndex(u"Arial"), -1);
    EXPECT_EQ(UFont::getStandardFaceName(6), nullptr);

    UFont base(kMonospaceFont, 10, UFont::kBold, 3);
    UFont sized(&base, 20);
    EXPECT_EQ(sized.getSize(), 20);
    EXPECT_EQ(sized.getStyle(), UFont::kBold);
    EXPECT_EQ(sized.getMode(), 3);
    // The cast selects the constructor that takes a base font over the one that takes a face name.
    // Without a base the face is System.
    EXPECT_EQ(std::u16string(UFont(static_cast<const UFont*>(nullptr), 9).getFace().wideText()), u"System");
}

TEST(UFontTest, FacesComeFromTheCacheAndChangesDropThem)
{
    UFontFaceCache::instance()->clear();
    UFont font(kSansFont, 12, UFont::kBold);
    Graphics::IFontFace* face = font.getFontFace();
    ASSERT_TRUE(face);
    // Setting the size it already has must lead back to the same face and add no entry, hence the
    // count of 2 below: bold, and bold with underline.
    font.setSize(12);
    EXPECT_EQ(font.getFontFace(), face);
    UFont underlined(font);
    underlined.addStyle(UFont::kUnderline);
    ASSERT_TRUE(underlined.getFontFace());
    EXPECT_NE(underlined.getFontFace(), face);
    EXPECT_EQ(UFontFaceCache::instance()->count(), 2);

    UFont selected(kSansFont, 10);
    // Underline is asked for but does not end up in the style.
    ASSERT_TRUE(selected.selectFace(u"Arial", 14, UFont::kBold | UFont::kUnderline));
    EXPECT_EQ(selected.getStyle(), UFont::kBold);
    EXPECT_EQ(selected.getSize(), 14);
}

TEST(UFontTest, TheFiftyFirstFaceEmptiesTheCache)
{
    UFontFaceCache* cache = UFontFaceCache::instance();
    cache->clear();
    // Fifty different sizes make fifty entries. The next new one empties the cache before it is
    // added, so the count falls to 1.
    for (int32 size = 1; size <= 50; ++size)
        ASSERT_TRUE(cache->get(String(u"Arial"), size, 0));
    EXPECT_EQ(cache->count(), 50);
    ASSERT_TRUE(cache->get(String(u"Arial"), 51, 0));
    EXPECT_EQ(cache->count(), 1);
    cache->clear();
}

TEST(UFontTest, MeasuringWithAndWithoutFaces)
{
    UFont font(kSansFont, 12);
    EXPECT_GT(font.getStringWidth(u"Hello"), 10);
    EXPECT_EQ(font.getStringWidth(nullptr), 0);
    UFontMetrics metrics;
    font.getFontMetrics(metrics);
    EXPECT_EQ(metrics.height, metrics.ascent + metrics.descent);
    EXPECT_GT(metrics.ascent, metrics.descent);
    // The standard font equals one made with its face name, but names are compared with case.
    EXPECT_TRUE(UFont(kSansFont, 12).equals(UFont(u"Arial", 12)));
    EXPECT_FALSE(UFont(kSansFont, 12).equals(UFont(u"arial", 12)));
}

TEST(UFontTest, LoadsTheFontFolderBesideTheModule)
{
    // Linking the adapter registers it under the file iterator's id, as in a module that
    // links the framework whole.
    OPtr<FileIteratorAdapter> linked = adoptRef(new FileIteratorAdapter);
    FNPath module;
    ASSERT_TRUE(FNPath::getStandardFolder(FNPath::kModule, module));
    std::string moduleFolder;
    ASSERT_TRUE(module.getNativePath(moduleFolder));
    std::filesystem::path fonts = std::filesystem::path(moduleFolder) / "fonts";
    // Clears what an earlier run may have left, so the first load fails. That failure is not
    // remembered, since the next load succeeds.
    std::filesystem::remove_all(fonts);
    EXPECT_FALSE(loadFontFolder());

    std::filesystem::create_directories(fonts);
    // Needs this font on the machine: copy_file throws when the source is missing.
    std::filesystem::copy_file("/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf",
        fonts / "Private.ttf");
    EXPECT_TRUE(loadFontFolder());
    std::filesystem::remove_all(fonts);
    // Success is remembered, so the missing folder no longer matters. For the same reason,
    // repeating this test within one process would fail at its first expectation.
    EXPECT_TRUE(loadFontFolder()) << "done once for the process";
}
