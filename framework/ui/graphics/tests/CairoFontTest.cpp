/*
 * Checks font family lookup, face creation, text measuring and folder loading through the Cairo
 * graphics factory, with fontconfig set up by a global test environment. The base fixture makes a
 * factory, borrows its font collection and turns family names into platform faces; the folder
 * fixture adds a temporary directory that a test fills before handing it to the collection.
 * Expected names and widths depend on the Liberation faces of the pinned configuration. Fonts
 * added by one test may still be there for the next, so the folder tests first assert that their
 * family is absent or use one that no other case adds.
 */
#include "ui/graphics/tests/FontTestSupport.h"
#include "platform/tests/support/ChildProcess.h"
#include "platform/tests/support/WaitedFifo.h"
#include "platform/tests/support/WatchedDebugOutput.h"
#include "ui/graphics/cairo/fonts/CairoFontCollection.h"

#include "ui/graphics/interfaces/IFontCollection.h"
#include "ui/graphics/interfaces/IFontFamily.h"
#include "ui/graphics/interfaces/IGraphicsFactory.h"
#include "ui/graphics/interfaces/IPlatformFactory.h"
#include "ui/graphics/interfaces/IPlatformFontFace.h"
#include "ui/graphics/selection/GraphicsFactorySelection.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/ConstString.h"
#include "base/core/string/String.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/FileIteratorAdapter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

using namespace Quillmark;
using namespace Quillmark::Graphics;

namespace {

// Registered during static initialisation, so its set-up runs before the first test makes a
// factory. GoogleTest takes ownership of the environment and deletes it.
const testing::Environment* const fontEnvironment = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

// The family must not be null. The name is converted to UTF-8 in a local copy and returned as a
// std::string, so the result does not depend on the life of the family or of the String.
std::string nameOf(IFontFamily* family)
{
    String name(family->getName());
    name.toMultiByte(kCodePageUtf8);
    return name.narrowText();
}

class CairoFontTest : public testing::Test {
protected:
    // The factory is declared before the collection because members are initialised in order and
    // the next line reads it.
    OPtr<IGraphicsFactory> factory = adoptRef(createGraphicsFactory("default"));
    // A plain pointer that holds no reference of its own; the tests use it only while the factory
    // is held.
    IFontCollection* fonts = factory->getFontCollection();

    IFontFamily* find(const char16* name) { return fonts->findFamily(name); }
    // Makes the face through the family, then asks it for the platform interface. Both calls hand
    // over a reference, which adoptRef takes without adding another; the first one is dropped on
    // return, so the caller holds the face only through the result.
    OPtr<IPlatformFontFace> face(const char16* family, double size, int32 style)
    {
        OPtr<IFontFace> made = adoptRef(find(family)->createFontFace(size, style));
        return adoptRef(queryInterfaceOf<IPlatformFontFace>(made));
    }
};

} // namespace

TEST_F(CairoFontTest, NamesResolveAsFontconfigResolvesThem)
{
    // Asks the fontconfig command line tool first. If this line fails, the environment is not the
    // pinned one and the failures below say little about the collection.
    EXPECT_EQ(TestSupport::outputOf("fc-match -f '%{family[0]}' Arial"), "Liberation Sans");
    // Lookup ignores letter case, and the family found carries the resolved name, not the one
    // asked for.
    EXPECT_EQ(nameOf(find(u"arial")), "Liberation Sans");
    EXPECT_EQ(nameOf(find(u"LIBERATION MONO")), "Liberation Mono");
    EXPECT_EQ(nameOf(find(u"Courier New")), "Liberation Mono");
    EXPECT_EQ(nameOf(find(u"Times New Roman")), "Liberation Serif");
    EXPECT_EQ(nameOf(find(u"Microsoft Sans Serif")), "Liberation Sans");
    EXPECT_EQ(nameOf(find(u"System")), "Liberation Sans");
    // Names no face has still give a family, so that text never vanishes.
    for (const char16* name : { u"No Such Face", u"", static_cast<const char16*>(nullptr) })
        EXPECT_TRUE(find(name));
}

TEST_F(CairoFontTest, TheCollectionListsEachFamilyOnce)
{
    int32 count = fonts->countFamilies();
    ASSERT_GT(count, 3);
    // Valid indices run from 0 to count - 1, so the count itself is the first index past the end
    // and gives null, as a negative one does.
    EXPECT_EQ(fonts->getFamily(count), nullptr);
    EXPECT_EQ(fonts->getFamily(-1), nullptr);
    // Looking a listed name up must give the very same object as its index. Two entries with one
    // name would fail here, since a lookup can return only one of them.
    for (int32 i = 0; i < count; ++i)
        EXPECT_EQ(find(fonts->getFamily(i)->getName()), fonts->getFamily(i));
}

TEST_F(CairoFontTest, FacesTakeWholePixelsAndTheBoldAndItalicBits)
{
    // A size of 12.7 is cut to 12, not rounded to 13, and bold and italic together give the style
    // value 3.
    OPtr<IPlatformFontFace> boldItalic = face(u"Arial", 12.7, kFontBold | kFontItalic);
    EXPECT_EQ(boldItalic->getStyle(), 3);
    EXPECT_EQ(boldItalic->getSize(), 12);
    LogFont logFont;
    ASSERT_EQ(boldItalic->getLogFont(logFont), kResultOk);
    // The height is the pixel size with its sign turned, so size 12 is written as -12. The
    // description test below reads the same form back.
    EXPECT_EQ(logFont.height, -12);
    EXPECT_EQ(logFont.weight, 700);
    EXPECT_EQ(logFont.italic, 1);
    EXPECT_EQ(logFont.charSet, LogFont::kDefaultCharSet);
    // The bit 4 is neither bold nor italic and is dropped, which leaves a plain face.
    EXPECT_EQ(face(u"Arial", 10, 4)->getStyle(), 0);
    EXPECT_EQ(boldItalic->getFamily(), find(u"Arial"));
}

TEST_F(CairoFontTest, AFaceFromAPlatformDescriptionReadsSizeAndStyle)
{
    OPtr<IPlatformFactory> platform = adoptRef(queryInterfaceOf<IPlatformFactory>(factory));
    LogFont logFont;
    // A height of -16 must come back as size 16, and a weight of 600, less than the 700 that a
    // bold face reports, already counts as bold.
    logFont.height = -16;
    logFont.weight = 600;
    std::u16string name = u"Liberation Serif";
    // copy writes no terminating null, so where the name ends depends on what LogFont's
    // construction left in the rest of faceName.
    name.copy(logFont.faceName, name.size());
    OPtr<IFontFace> made = adoptRef(platform->createFontFaceFromLogFont(&logFont));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getSize(), 16);
    EXPECT_EQ(made->getStyle(), kFontBold);
    EXPECT_EQ(ConstString(made->getFamily()->getName()).compare(ConstString(u"Liberation Serif")), 0);
    // A null description gives no face, and the call must not read through it.
    EXPECT_EQ(platform->createFontFaceFromLogFont(nullptr), nullptr);
}

TEST_F(CairoFontTest, MetricsAndWidthsComeFromTheLaidOutText)
{
    OPtr<IPlatformFontFace> regular = face(u"Arial", 20, 0);
    FontMetrics metrics;
    ASSERT_EQ(regular->getMetrics(metrics), kResultOk);
    // The tolerance of one pixel allows for differences in hinting and rounding between font
    // library builds.
    EXPECT_NEAR(metrics.ascent, 18.1, 1.0);
    EXPECT_NEAR(metrics.descent, 4.2, 1.0);
    EXPECT_GE(metrics.lineSpacing, metrics.ascent + metrics.descent);
    EXPECT_NEAR(metrics.lineSpacing, 23.0, 1.0);
    EXPECT_EQ(metrics.capHeight, metrics.ascent);
    double width = 0;
    ASSERT_EQ(regular->measureString(u"", width), kResultOk);
    // Even empty text has a width of 1: one unit is added to the measured text, and the comparison
    // of one and two copies below has to take it off.
    EXPECT_EQ(width, 1);
    double one = 0, two = 0;
    regular->measureString(u"Wide text", one);
    regular->measureString(u"Wide textWide text", two);
    EXPECT_GT(one, 50);
    // The extra unit is counted once for a string, not once for a copy. If one copy measures 81,
    // two should measure about 161, since 160 = 2 x 80.
    EXPECT_NEAR(two - 1, 2 * (one - 1), 1.0);
    double bold = 0;
    face(u"Arial", 20, kFontBold)->measureString(u"Wide text", bold);
    EXPECT_GT(bold, one);
}

TEST_F(CairoFontTest, FacesOutliveTheBackEndWithoutMeasuring)
{
    OPtr<IPlatformFontFace> regular = face(u"Arial", 20, 0);
    // The process-wide factory, which earlier tests may have made, keeps the back end started.
    setGraphicsFactory(nullptr);
    // The fixture's reference has to go as well as the process-wide one, or the back end would
    // stay up and measuring would succeed. The fonts pointer must not be used after this.
    factory = nullptr;
    // The 5 is a marker: a failed measurement has to leave the caller's value as it was.
    double width = 5;
    EXPECT_EQ(regular->measureString(u"text", width), kResultUnexpected);
    EXPECT_EQ(width, 5);
    FontMetrics metrics;
    EXPECT_EQ(regular->getMetrics(metrics), kResultUnexpected);
    // The size still answers, because it does not need the back end.
    EXPECT_EQ(regular->getSize(), 20);
}

namespace {

// Gives a test its own empty directory for font files. It keeps the factory, collection and
// helpers of the base fixture.
class FontFolderTest : public CairoFontTest {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side out of each other's folders.
        // Tests within one process reuse the name, which works because TearDown removes the folder
        // after each.
        folder = std::filesystem::temp_directory_path() / ("qm-font-folder-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    // Runs even when an assertion has ended the test early, so copied fonts and the FIFO do not
    // stay behind.
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Opens an iterator on the folder as it is now and returns the collection's own result, so
    // files have to be in place before the call.
    tresult addFolder()
    {
        FNPath path;
        path.setNativePath(folder.c_str(), FPath::kFolder);
        OPtr<FileIteratorAdapter> iterator = adoptRef(new FileIteratorAdapter);
        // This has to be an EXPECT: the ASSERT macros return without a value and do not compile in
        // a function that returns a result.
        EXPECT_EQ(iterator->open(&path.access(), 0), kResultOk);
        return fonts->addFontFolder(iterator);
    }

    std::filesystem::path folder;
};

} // namespace

TEST_F(FontFolderTest, AFolderWithoutTrueTypeFilesAddsNothing)
{
    std::ofstream(folder / "readme.txt") << "no fonts";
    // The content is a real TrueType font, so only the name's ending can be the reason for leaving
    // it out.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", folder / "DejaVuSans.otf");
    int32 count = fonts->countFamilies();
    EXPECT_EQ(addFolder(), kResultFalse);
    EXPECT_EQ(fonts->countFamilies(), count);
    EXPECT_EQ(fonts->addFontFolder(nullptr), kResultFalse);
}

TEST_F(FontFolderTest, TrueTypeFilesOfAnyLetterCaseBecomeFamilies)
{
    // The pinned configuration has only the Liberation faces until the folder adds one.
    ASSERT_NE(nameOf(find(u"DejaVu Sans Mono")), "DejaVu Sans Mono");
    // The upper-case ending must be accepted just like ".ttf". The family name comes from the font
    // itself, not from the file name MONO.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", folder / "MONO.TTF");
    int32 count = fonts->countFamilies();
    EXPECT_EQ(addFolder(), kResultOk);
    EXPECT_EQ(fonts->countFamilies(), count + 1);
    EXPECT_EQ(nameOf(find(u"dejavu sans mono")), "DejaVu Sans Mono");
}

// A font file larger than the bound, or one that is not a regular file (a FIFO), is not
// added: a line names it, and fontconfig never opens it.
TEST_F(FontFolderTest, FontFilesThatAreNoRegularFilesOrTooLargeAreNotAdded)
{
    // A family that no other case adds; zeros after its tables leave the font whole.
    ASSERT_NE(nameOf(find(u"DejaVu Serif")), "DejaVu Serif");
    const std::filesystem::path large = folder / "Serif.ttf";
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", large);
    // Growing the file to one byte over the bound tests the limit at its edge. A file of exactly
    // the bound would not meet the "larger than" condition.
    std::filesystem::resize_file(large, uintmax_t(CairoFontCollection::kMaxFontFileBytes) + 1);
    // Opening a FIFO for reading normally blocks until a writer appears, so a collection that
    // opened it without checking the file's kind could hang.
    TestSupport::WaitedFifo fifo((folder / "Pipe.ttf").string());
    ASSERT_TRUE(fifo.made());
    // Has to exist before the folder is added, because it collects the debug lines that the call
    // writes.
    TestSupport::WatchedDebugOutput watch;
    EXPECT_EQ(addFolder(), kResultFalse);
    EXPECT_FALSE(fifo.end()) << "the font's reader waited on the FIFO";
    const std::string said = watch.take();
    EXPECT_NE(said.find(large.string() + " is larger than 67108864 bytes: the font is not added"), std::string::npos)
        << said;
    EXPECT_NE(said.find((folder / "Pipe.ttf").string() + " is not a regular file: it is not read"), std::string::npos)
        << said;
    EXPECT_NE(nameOf(find(u"DejaVu Serif")), "DejaVu Serif");
}

TEST_F(FontFolderTest, AFaceNamingAnAddedFamilyMeasuresInItOnceTheFolderIsAdded)
{
    OPtr<IPlatformFactory> platform = adoptRef(queryInterfaceOf<IPlatformFactory>(factory));
    LogFont logFont;
    logFont.height = -20;
    // A family that no other case adds.
    std::u16string name = u"DejaVu Serif Condensed";
    name.copy(logFont.faceName, name.size());
    // The face is made while its family is still unknown. Creation must succeed all the same, and
    // this same object is measured again later.
    OPtr<IFontFace> named = adoptRef(platform->createFontFaceFromLogFont(&logFont));
    ASSERT_TRUE(named);
    // Until the folder adds the face, the text is laid out in a stand-in.
    double before = 0;
    ASSERT_EQ(named->measureString(u"iiii", before), kResultOk);
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerifCondensed.ttf", folder / "serif.ttf");
    ASSERT_EQ(addFolder(), kResultOk);
    double after = 0;
    ASSERT_EQ(named->measureString(u"iiii", after), kResultOk);
    EXPECT_GT(std::abs(after - before), 2) << before << " " << after;
}
