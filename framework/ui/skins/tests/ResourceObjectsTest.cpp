/*
 * Loads a fixture skin and checks the objects its description builds from resource elements:
 * bitmaps, filmstrips, sections, collections, cursors, animations and fonts. The fixture's tests
 * run once on the skin folder and once on the packed archive, and both must give the same answers.
 * A recurring theme is who holds an object: elements cache what they build, repeated requests
 * return the same pointer, and preloading or detaching lets go of it again. Several checks
 * therefore look into an element's field directly, since asking the description would build the
 * object. Font elements are also tested without a skin, on the default scheme alone.
 */
#include "base/core/object/OPtr.h"
#include "base/objects/files/FNPath.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/bitmaps/UAnimatedBitmap.h"
#include "ui/graphics/bitmaps/UBitmapCollection.h"
#include "ui/graphics/bitmaps/UBitmapSection.h"
#include "ui/graphics/bitmaps/UDynamicBitmap.h"
#include "ui/graphics/bitmaps/UFilmStrip.h"
#include "ui/graphics/bitmaps/USkinBitmap.h"
#include "ui/graphics/skin/ISkinBitmapSource.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/graphics/text/UBitmapFont.h"
#include "ui/graphics/text/UFont.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/skins/elements/styles/UIBitmapFontElement.h"
#include "ui/skins/elements/styles/UIFontElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/tests/SkinTestSupport.h"
#include "ui/views/animation/UBlendAnimation.h"
#include "ui/views/animation/UFilmStripAnimation.h"
#include "ui/views/animation/URotateAnimation.h"
#include "ui/views/cursor/UCursor.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// One namespace for the whole file: the helpers share a unity batch with other tests.
namespace Quillmark::ResourceObjectTests {

// Whether the animation is one of that class.
template<typename Kind>
bool isA(const OPtr<UAnimation>& animation)
{
    // An empty pointer casts to null, so a failed createAnimation answers false here like an
    // animation of another class.
    return dynamic_cast<Kind*>(animation.get()) != nullptr;
}

// Faces are matched with the pinned fonts.
const testing::Environment* const resourceFontEnvironment = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

// The first pixel of the picture as 0xAARRGGBB with straight alpha.
uint32 firstPixel(UBitmap& picture)
{
    // Gives 0 when there is no pixel to read, the same value as a fully transparent black one.
    BitmapPixelAccess access(picture.getImage(), 0);
    return access.pixel() ? access.argb(access.pixel()) : 0;
}

FNPath nativePath(const std::string& text)
{
    // The conversion works in place and reads the bytes as UTF-8; the path is then made from the
    // wide text.
    String wide(text.c_str());
    wide.toWideString(kCodePageUtf8);
    return FNPath(wide.wideText(), FPath::kFile);
}

// The fixture skin of resource elements, loaded from its folder or from the archive
// packed from that folder at build time.
class ResourceObjects : public ::testing::TestWithParam<std::string> {
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs, so the cleanup there must
    // cope with a skin that did not load.
    void SetUp() override
    {
        // The parameter chooses the source, and both locations come from macros set by the build.
        // Any value other than "folder" means the archive.
        const std::string file = GetParam() == "folder" ? std::string(QM_FIXTURE_DIR) + "/resources/skin.xml"
                                                        : std::string(QM_RESOURCE_ARCHIVE);
        ASSERT_TRUE(holder.loadFromPath(nativePath(file))) << holder.getErrorText().narrowText();
        description = holder.getDescription();
        ASSERT_NE(description, nullptr);
    }
    void TearDown() override
    {
        // Cursors and the condition test are shared by the whole process and would outlast this
        // fixture, reaching into later tests.
        UCursor::releaseAll();
        // The holder installed its condition test for every element.
        UIElement::setConditionTest(nullptr);
    }

    // Returns the element itself without building its picture, so a test can see whether one is
    // cached. An unknown or dropped name gives null, which the cast passes on.
    UIBitmapElement* element(const char8* name) const
    {
        return static_cast<UIBitmapElement*>(description->findBitmapElement(name));
    }

    // Declared first and so destroyed last: the scheme is still there while the holder goes down.
    ViewTests::SchemeApplication application;
    UIWizard holder;
    // Borrowed from the holder in SetUp and not released here.
    UIDescription* description = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Sources, ResourceObjects, ::testing::Values("folder", "archive"));

TEST_P(ResourceObjects, BitmapsLoadOnceWithTheirAlpha)
{
    UBitmap* knob = description->getBitmap("knob");
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->getWidth(), 20);
    EXPECT_EQ(knob->getHeight(), 60);
    EXPECT_EQ(knob->getOpacity(), 1.0) << "no alpha keeps the image's own opacity";
    EXPECT_EQ(description->getBitmap("knob"), knob) << "cached in the element";
    EXPECT_EQ(element("opaque")->alpha, 255);
    EXPECT_EQ(element("knob")->alpha, -1);
    ASSERT_NE(description->getBitmap("half"), nullptr);
    // The element's alpha runs from 0 to 255 and the opacity from 0 to 1, so 128 gives 128 / 255,
    // about 0.502.
    EXPECT_DOUBLE_EQ(description->getBitmap("half")->getOpacity(), 128 / 255.0);
    // Read as alpha FF, red 0A, green 14 and blue C8. For the masked bitmap below, shifting by 24
    // leaves just the alpha byte.
    EXPECT_EQ(firstPixel(*knob), 0xFF0A14C8u);
    ASSERT_NE(description->getBitmap("masked"), nullptr);
    EXPECT_EQ(firstPixel(*description->getBitmap("masked")) >> 24, 0u) << "the mask colour is transparent";
    EXPECT_EQ(description->getBitmap("missing"), nullptr);
    EXPECT_EQ(element("missing")->image, nullptr) << "nothing cached: the next request tries again";
    // An empty, null or unknown name is an ordinary miss and gives null.
    EXPECT_EQ(description->getBitmap(""), nullptr);
    EXPECT_EQ(description->getBitmap(nullptr), nullptr);
    EXPECT_EQ(description->getBitmap("nothing"), nullptr);
    UBitmap* preview = description->getPreviewBitmap();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->getWidth(), 8);
}

TEST_P(ResourceObjects, FilmStripsFromAFileOrAnotherBitmap)
{
    EXPECT_EQ(element("noframes"), nullptr) << "a frame count of 0 drops the filmstrip";
    // The strip's height is that of one frame, not of the picture: three frames lie one above the
    // other, each 20 high.
    auto* strip = dynamic_cast<UFilmStrip*>(description->getBitmap("knobstrip"));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getFrameCount(), 3);
    EXPECT_EQ(strip->getInterval(), 100);
    EXPECT_FALSE(strip->isHorizontal());
    EXPECT_EQ(strip->getHeight(), 20);

    // The path here is the name of another element. The strip uses the very picture cached there,
    // so it is loaded once and shared. Its current frame is already 1, though nothing in the test
    // sets it.
    auto* named = dynamic_cast<UFilmStrip*>(description->getBitmap("named"));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->getStrip(), description->getBitmap("knob")) << "the other element keeps its picture";
    EXPECT_TRUE(named->isHorizontal());
    EXPECT_EQ(named->getCurrentFrame(), 1);
}

TEST_P(ResourceObjects, SectionsAndDynamicBitmaps)
{
    UBitmap* part = description->getBitmap("part");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getWidth(), 323);
    EXPECT_EQ(part->getHeight(), 493);
    // A section that draws through its source has its own class; the failed cast shows a plain
    // bitmap with pixels of its own.
    EXPECT_EQ(dynamic_cast<UBitmapSection*>(part), nullptr) << "a section of a file is a copy";
    EXPECT_EQ(firstPixel(*part), 0xFF00FF00u) << "colorized";
    ASSERT_NE(description->getBitmap("big"), nullptr);
    // Asked for after the section was colorized. Had the change reached these pixels, green would
    // show here instead of C81E1E.
    EXPECT_EQ(firstPixel(*description->getBitmap("big")), 0xFFC81E1Eu) << "the copy only";

    // Two sections of one size, built in the two possible ways: this one keeps the source as its
    // delegate, while "copied" below has its own pixels and fails the same cast.
    auto* shared = dynamic_cast<UBitmapSection*>(description->getBitmap("shared"));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->getDelegate(), description->getBitmap("big")) << "\"reference\" draws through the source";
    EXPECT_EQ(shared->getWidth(), 10);
    UBitmap* copied = description->getBitmap("copied");
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(dynamic_cast<UBitmapSection*>(copied), nullptr);
    EXPECT_EQ(copied->getWidth(), 10);

    auto* frame = dynamic_cast<UDynamicBitmap*>(description->getBitmap("frame"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getFlags(), UDynamicBitmap::kTileHorizontally);
    EXPECT_EQ(frame->getInner(), Rect(2, 2, 6, 6));
    EXPECT_EQ(frame->getDelegate(), description->getBitmap("knob"));
}

TEST_P(ResourceObjects, PathsLeadingBackToThemselvesAnswerNotFound)
{
    // The second round shows that a refused lookup leaves nothing behind: the names must give null
    // and report the loop again, not find a half-built entry or a silent miss.
    for (int32 round = 0; round < 2; ++round) {
        for (const char8* name : { "self", "ringA", "ringB", "ringC" }) {
            ::testing::internal::CaptureStderr();
            // Captured per name, so a message from one cannot satisfy the check for another. The
            // capture has to be fetched before the next one starts, as googletest allows one at a
            // time.
            EXPECT_EQ(description->getBitmap(name), nullptr) << name;
            EXPECT_NE(::testing::internal::GetCapturedStderr().find("leads back to itself"), std::string::npos) << name;
        }
    }
}

TEST_P(ResourceObjects, CollectionsAndCursors)
{
    UBitmapCollection* buttons = description->getBitmapCollection("buttons");
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->getBitmapCount(), 2) << "a child without picture is left out";
    ASSERT_NE(buttons->getBitmapByName("on"), nullptr);
    EXPECT_EQ(buttons->getBitmapByName("on")->getWidth(), 20);
    EXPECT_EQ(description->getBitmapCollection("buttons"), buttons);
    // Lookups go by kind as well as by name: "knob" exists, but as a bitmap.
    EXPECT_EQ(description->getBitmapCollection("knob"), nullptr);

    UCursor* hand = description->getCursor("hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(description->getCursor("hand"), hand);
    EXPECT_EQ(description->getCursor("NoSuchCursorName"), nullptr);
    EXPECT_EQ(description->getCursor(nullptr), nullptr);
    EXPECT_EQ(description->getBitmapCollection(nullptr), nullptr);
    EXPECT_EQ(description->getBitmapFont(nullptr), nullptr);
    EXPECT_EQ(description->createAnimation(nullptr, nullptr, nullptr), nullptr);
}

TEST_P(ResourceObjects, SkinBitmapsFindTheCurrentHoldersResources)
{
    // The current holder is global, so the earlier one is remembered and put back at the end for
    // the tests that follow.
    UIWizard* before = UIWizard::current();
    UIWizard::setCurrent(&holder);
    ISkinBitmapSource* source = ISkinBitmapSource::current();
    ASSERT_NE(source, nullptr);
    // With false the source returns what is already built and builds nothing. This must come
    // before any request for the knob, since the same call succeeds a few lines down once the
    // picture exists.
    EXPECT_EQ(source->getBitmap("knob", false), nullptr) << "not built yet";
    OPtr<USkinBitmap> knob = adoptRef(new USkinBitmap("knob"));
    EXPECT_EQ(knob->getDelegate(), description->getBitmap("knob"));
    EXPECT_EQ(source->getBitmap("knob", false), description->getBitmap("knob"));
    EXPECT_EQ(source->getBitmapCollection("buttons"), description->getBitmapCollection("buttons"));
    // The source object stays the same and looks for the current holder at each call, so taking
    // the holder away makes even a picture that is already built unreachable through it.
    UIWizard::setCurrent(nullptr);
    EXPECT_EQ(source->getBitmap("knob", true), nullptr) << "no holder, no skin";
    UIWizard::setCurrent(before);
}

TEST_P(ResourceObjects, AnimationsRunThroughTheirFilmStrips)
{
    // With neither view nor bitmap passed in, the animation has to find its pictures in the skin.
    // Here that is the filmstrip of another element, shared with its cache.
    OPtr<UAnimation> spin = description->createAnimation("spin", nullptr, nullptr);
    auto* spinStrip = dynamic_cast<UFilmStripAnimation*>(spin.get());
    ASSERT_NE(spinStrip, nullptr);
    EXPECT_EQ(spinStrip->getFilmStrip(), description->getBitmap("knobstrip"));
    EXPECT_EQ(spin->getMode(), 1);
    EXPECT_EQ(spin->getPlayMode(), UAnimation::kPlayBackward);
    // An animation and a bitmap of one name: the animation is found.
    OPtr<UAnimation> knob = description->createAnimation("knob", nullptr, nullptr);
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->getMode(), 0);
    // An animation element does exist under this name, but its picture has no frames to run
    // through, so nothing is made.
    EXPECT_EQ(description->createAnimation("still", nullptr, nullptr), nullptr) << "a plain bitmap is no film strip";
    EXPECT_EQ(description->createAnimation("nothing", nullptr, nullptr), nullptr);
}

TEST_P(ResourceObjects, WithoutAFilmStripTheHoldersOwnAnimationsPlayOnTheGivenBitmap)
{
    // Gives the rotating and blending animations a picture to work on. They belong to the holder
    // and not to the skin, and without such a bitmap the same name gives null.
    OPtr<UAnimatedBitmap> animated = adoptRef(new UAnimatedBitmap(description->getBitmap("knob")));
    EXPECT_TRUE(isA<URotateAnimation>(description->createAnimation("rotate", nullptr, animated.get())));
    EXPECT_TRUE(isA<UBlendAnimation>(description->createAnimation("blend", nullptr, animated.get())));
    EXPECT_EQ(description->createAnimation("rotate", nullptr, nullptr), nullptr) << "no bitmap to turn";
    // An animation element whose bitmap is no film strip gives the holder's animation of
    // its name, of which there is none.
    EXPECT_EQ(description->createAnimation("still", nullptr, animated.get()), nullptr);
    // The skin's film strip animation wins over the bitmap given.
    EXPECT_TRUE(isA<UFilmStripAnimation>(description->createAnimation("spin", nullptr, animated.get())));
}

TEST_P(ResourceObjects, PreloadingReleasesTemporaryPictures)
{
    description->preloadResources();
    UIBitmapElement* big = element("big");
    EXPECT_EQ(big->image, nullptr) << "released after what was built from it exists";
    // Reads the field and not getBitmap, which would build the section now and hide a preload that
    // had skipped it.
    auto* shared = dynamic_cast<UBitmapSection*>(element("shared")->image.get());
    ASSERT_NE(shared, nullptr) << "built by the preload";
    ASSERT_NE(shared->getDelegate(), nullptr);
    EXPECT_TRUE(shared->getDelegate()->isValid()) << "the section keeps its source alive";
    EXPECT_NE(element("part")->image, nullptr);
    UBitmap* again = description->getBitmap("big");
    ASSERT_NE(again, nullptr) << "loaded again on request";
    // Comparing addresses is sound because the section still holds the first picture, so its
    // memory cannot have been used for the new one.
    EXPECT_NE(again, shared->getDelegate());
}

TEST_P(ResourceObjects, BitmapFontsAreBuiltOnceWithTheirWidthsAndFallback)
{
    UBitmapFont* digits = description->getBitmapFont("digits");
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(description->getBitmapFont("digits"), digits) << "built once";
    // The font draws from the picture cached in the bitmap element and makes no copy of it.
    EXPECT_EQ(digits->getBitmap(), description->getBitmap("digitsheet"));
    EXPECT_EQ(digits->getCellWidth(), 8);
    EXPECT_EQ(digits->getCellHeight(), 12);
    EXPECT_EQ(digits->getFallbackFont(), nullptr) << "no fallback text";
    // Glyph d has ink in its first d columns, 9 in all eight.
    std::vector<int32> measured;
    // Measured widths are the ink columns plus one, up to the cell width of 8: glyph 3 gives 4,
    // glyph 7 gives 8, and glyphs 8 and 9 are held at 8. Glyph 0 has no ink and gets 6.
    for (char16 code = u'0'; code <= u'9'; ++code)
        measured.push_back(digits->getCharWidth(code));
    EXPECT_EQ(measured, (std::vector<int32> { 6, 2, 3, 4, 5, 6, 7, 8, 8, 8 }));

    UBitmapFont* widths = description->getBitmapFont("widths");
    ASSERT_NE(widths, nullptr);
    measured.clear();
    // These widths come from the font's own entries and not from ink, so neighbours can share a
    // value, such as 4 for the digits 2 to 4. The 32767 is the largest signed 16-bit number, where
    // a wider entry is cut.
    for (char16 code = u'0'; code <= u'9'; ++code)
        measured.push_back(widths->getCharWidth(code));
    EXPECT_EQ(measured, (std::vector<int32> { 3, 5, 4, 4, 4, 32767, 5, 5, 5, 7 }))
        << "an unended entry counts for nothing; a width beyond an advance is cut";
    ASSERT_NE(widths->getFallbackFont(), nullptr);
    EXPECT_EQ(widths->getFallbackFont()->getSize(), 17);
    EXPECT_EQ(std::string(String(widths->getFallbackFont()->getFace()).narrowText()), "Liberation Sans");
    UBitmapFont* plain = description->getBitmapFont("plainfallback");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(plain->getFallbackFont(), nullptr);
    EXPECT_EQ(plain->getFallbackFont()->getSize(), 12) << "the default family when the items name no font";

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(description->getBitmapFont("nocolumns"), nullptr);
    // The cell height is a whole-number division, 12 / 95 = 0, and the refusal names that 0. Both
    // refused fonts are requested before the log is fetched, so one text holds both messages.
    EXPECT_EQ(description->getBitmapFont("flat"), nullptr) << "95 rows in 12 pixels";
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("0 columns"), std::string::npos) << log;
    EXPECT_NE(log.find("x 0 are refused"), std::string::npos) << log;
    EXPECT_EQ(description->getBitmapFont("nobitmap"), nullptr);
    EXPECT_EQ(description->getBitmapFont("knob"), nullptr) << "a bitmap is no bitmap font";
}

TEST_P(ResourceObjects, PreloadingBuildsTheBitmapFonts)
{
    ::testing::internal::CaptureStderr();
    // The skin also holds fonts that are refused with a message, so the output is captured around
    // the preload and dropped.
    description->preloadResources();
    ::testing::internal::GetCapturedStderr();
    // The search is by name and kind, which is what makes the static cast valid. The font is then
    // read from the field, as asking the description for it would build it.
    auto* fontElement = static_cast<UIBitmapFontElement*>(
        description->getRoot()->getResources()->findChild("digits", UIBitmapFontElement::kKind));
    ASSERT_NE(fontElement, nullptr);
    EXPECT_NE(fontElement->font, nullptr);
}

TEST_P(ResourceObjects, DetachingHandsTheElementsReferenceOver)
{
    UBitmap* knob = description->getBitmap("knob");
    ASSERT_NE(knob, nullptr);
    // A picture no element holds: detaching it must be refused and change nothing, as with null.
    OPtr<UBitmap> stranger = adoptRef(new UBitmap);
    EXPECT_FALSE(description->detachBitmap(stranger));
    EXPECT_FALSE(description->detachBitmap(nullptr));
    // On success the element clears its pointer without releasing its reference, which now belongs
    // to the caller. Taking it with adoptRef adds none; an ordinary share would leave one too many
    // and the picture would never be freed.
    ASSERT_TRUE(description->detachBitmap(knob));
    OPtr<UBitmap> taken = adoptRef(knob);
    EXPECT_EQ(element("knob")->image, nullptr);
    // The old picture is still held by taken, so a different address really means a newly loaded
    // one.
    EXPECT_NE(description->getBitmap("knob"), knob);
}

TEST_P(ResourceObjects, FontElementsTryEachFaceInOrder)
{
    UIElement* scheme = description->getRoot()->getSchemeSection();
    UIElement* twice = scheme->findChild("Twice", UIFontElement::kKind);
    ASSERT_NE(twice, nullptr);
    UFont font;
    // The font carries the one face of the list that could be matched, together with the element's
    // size, style and colour.
    ASSERT_TRUE(twice->getFont(font));
    EXPECT_EQ(font.getFace().compare(ConstString(u"Liberation Sans")), 0);
    EXPECT_EQ(font.getSize(), 14);
    // Masked, so that other style bits do not matter to this check.
    EXPECT_EQ(font.getStyle() & UFont::kBold, UFont::kBold);
    UColor red;
    ASSERT_TRUE(UColor::parse("#FF0000", red));
    EXPECT_EQ(font.getColor(), red);
}

TEST(ResourceFonts, TheThreeWaysAndTheFontOfEnclosingElements)
{
    ViewTests::SchemeApplication application;
    // Kept by value for comparison, as font below is overwritten by one makeFont after another.
    const UFont listFont = application.scheme->getFont(UScheme::kListFont);

    // First way: a face from the list. The unknown name is passed over, and Helvetica is accepted
    // as a standard face and replaced by its portable name.
    UIFontElement standard;
    standard.face.assign("NoSuchFace, Helvetica");
    UFont font;
    ASSERT_TRUE(standard.makeFont(font));
    EXPECT_EQ(font.getFace().compare(ConstString(UFont::getStandardFaceName(2))), 0) << "the portable name of a standard face";

    // Second way: no face matches, but the element is named after a font of the scheme. Face and
    // size then come from the scheme, while the style is still the element's own.
    UIFontElement byName;
    byName.setName(String(UScheme::fontKeyName(UScheme::kListFont)));
    byName.face.assign("NoSuchFace");
    byName.style = UFont::kItalic;
    ASSERT_TRUE(byName.makeFont(font));
    EXPECT_EQ(font.getSize(), listFont.getSize()) << "the default scheme's font of the element's name";
    EXPECT_EQ(font.getFace().compare(listFont.getFace()), 0);
    EXPECT_EQ(font.getStyle(), UFont::kItalic);

    // Third case: neither a face nor a scheme font fits. makeFont answers false and must leave its
    // argument alone; the odd size 31 would show a write.
    UIFontElement none;
    none.setName(String("NoSuchKey"));
    none.face.assign("NoSuchFace");
    UFont untouched(kSerifFont, 31);
    EXPECT_FALSE(none.makeFont(untouched));
    EXPECT_EQ(untouched.getSize(), 31);

    // A view inside a font element takes its font from it.
    byName.addChild(UIElement::createElement(45));
    // The child has no font of its own, so the request goes up to the element around it and
    // returns the italic set there. The lone element below has no parent to ask and answers false.
    UFont inner;
    ASSERT_TRUE(byName.getChild(0)->getFont(inner));
    EXPECT_EQ(inner.getStyle(), UFont::kItalic);
    UIElement lonely;
    EXPECT_FALSE(lonely.getFont(inner));

    // An element takes a font's fields, the colour as text.
    UFont given(u"Liberation Sans", 9, UFont::kUnderline, 1);
    given.setColor(UColor(0xFFFF, 0, 0, 0xFFFF));
    UIFontElement stored;
    stored.setFont(given);
    EXPECT_STREQ(stored.face.narrowText(), "Liberation Sans");
    EXPECT_EQ(stored.size, 9);
    EXPECT_EQ(stored.style, uint32(UFont::kUnderline));
    EXPECT_EQ(stored.mode, 1);
    // The expected text comes from the colour itself, so the test holds whatever notation toString
    // uses.
    String colorText;
    given.getColor().toString(colorText);
    EXPECT_STREQ(stored.color.narrowText(), colorText.narrowText());
}

} // namespace Quillmark::ResourceObjectTests
