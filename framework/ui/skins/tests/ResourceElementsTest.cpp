/*
 * Checks how skin resource elements read attributes from XML snippets, write them back as XML and
 * as binary records, and decide whether they are complete. Two static tables supply snippets: one
 * pairs a snippet with a check and with text wanted in or barred from the written XML, and serves
 * both the attribute test and the xmllint test; the other serves the binary round trip. Where one
 * object has to be read several times, the element is built directly instead of from a snippet,
 * because the tests then look at what a later read does to a cursor, image or path already held.
 */
#include "base/core/object/OPtr.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "base/objects/tests/XmlTestSupport.h"
#include "base/xml/parser/XmlTagAttributes.h"
#include "ui/skins/elements/resources/UIAnimationElement.h"
#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/skins/elements/styles/UIBitmapFontElement.h"
#include "ui/skins/elements/styles/UIColorElement.h"
#include "ui/skins/elements/resources/UICursorElement.h"
#include "ui/skins/elements/resources/UIDBitmapElement.h"
#include "ui/skins/elements/resources/UIFilmStripElement.h"
#include "ui/skins/elements/styles/UIFontElement.h"
#include "ui/skins/elements/resources/UIPresetElement.h"
#include "ui/skins/elements/resources/UIResElement.h"
#include "ui/skins/elements/resources/UISectionElement.h"
#include "ui/skins/elements/styles/UISizeElement.h"
#include "ui/skins/tests/SkinTestSupport.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// One namespace for the whole file: the helpers share a unity batch with other tests.
namespace Quillmark::ResourceElementTests {

using namespace SkinTests;

// Converts a copy, since toMultiByte changes the string it is called on and value is const. The
// result is UTF-8, so expectations can be plain narrow literals.
std::string text(const String& value)
{
    String copy(value);
    copy.toMultiByte(kCodePageUtf8);
    return copy.narrowText();
}

// The table is built on the first call and lives until the program ends, so the reference handed
// out stays good. A row holds the snippet, a check on the element read from it, text that must
// occur in the written XML and text that must not; the last two may be left out.
// WrittenResourcesPassXmllint reads the same rows, so a new row must also write XML that xmllint
// accepts.
const std::vector<SnippetCase>& resourceSnippetCases()
{
    // Among the rows, a section's size is left, top, width and height, while its rect is left,
    // top, right and bottom. Size 3,42,323,493 therefore gives 3 + 323 = 326 and 42 + 493 = 535,
    // and is written back as a rect. When both attributes are present the rect wins. A bitmap
    // alpha without a hash sign is decimal, and one with nothing after the sign stays at -1, the
    // value for no alpha.
    static const std::vector<SnippetCase> cases {
        { "<bitmap name=\"b\" path=\"images/knob.png\" alpha=\"#FF\" group=\"sat|hue display\" mask=\"red\"/>",
            [](UIElement& e) {
                // Slashes become backslashes while reading, and the written path keeps that form.
                // Group words may be split by a bar or a space; three words set the three bits of
                // 0x20003. They are written in a fixed order, not in the order read.
                auto& bitmap = as<UIBitmapElement>(e);
                EXPECT_EQ(text(bitmap.getPath()), "images\\knob.png");
                EXPECT_EQ(bitmap.alpha, 255);
                EXPECT_EQ(bitmap.group, 0x20003u);
                EXPECT_EQ(text(bitmap.mask), "red");
            },
            { "path=\"images\\knob.png\"", "alpha=\"#FF\"", "group=\"hue|sat|display\"" } },
        { "<bitmap name=\"b\" path=\"k.png\" alpha=\"5\"/>", [](UIElement& e) { EXPECT_EQ(as<UIBitmapElement>(e).alpha, 5); },
            { "alpha=\"#05\"" } },
        { "<bitmap name=\"b\" path=\"k.png\"/>", [](UIElement& e) { EXPECT_EQ(as<UIBitmapElement>(e).alpha, -1); }, {},
            { "alpha=", "group=" } },
        { "<bitmap name=\"b\" path=\"k.png\" alpha=\"#\"/>", [](UIElement& e) { EXPECT_EQ(as<UIBitmapElement>(e).alpha, -1); } },
        { "<filmstrip name=\"f\" path=\"k.png\" framecount=\"4\" interval=\"0\" framealign=\"horizontal\" defaultframe=\"2\"/>",
            [](UIElement& e) {
                // An interval of 0 is replaced by 100 while reading, so the written XML shows 100
                // and not the 0 of the snippet.
                auto& strip = as<UIFilmStripElement>(e);
                EXPECT_EQ(strip.frameCount, 4);
                EXPECT_EQ(strip.interval, 100);
                EXPECT_EQ(strip.frameAlign, 1);
                EXPECT_EQ(strip.defaultFrame, 2);
            },
            { "framecount=\"4\"", "interval=\"100\"", "framealign=\"horizontal\"", "defaultframe=\"2\"" } },
        { "<filmstrip name=\"f\" path=\"k.png\" framecount=\"2\" interval=\"40\"/>",
            [](UIElement& e) {
                // A positive interval is kept as given. Without framealign the value is 0, which
                // is still written out, as vertical.
                EXPECT_EQ(as<UIFilmStripElement>(e).interval, 40);
                EXPECT_EQ(as<UIFilmStripElement>(e).frameAlign, 0);
            },
            { "framealign=\"vertical\"" } },
        { "<section name=\"s\" path=\"big\" size=\"3,42,323,493\"/>",
            [](UIElement& e) { EXPECT_EQ(static_cast<Rect&>(as<UISectionElement>(e).part), Rect(3, 42, 326, 535)); },
            { "rect=\"3,42,326,535\"" }, { "size=" } },
        { "<section name=\"s\" path=\"big\" rect=\"1,2,3,4\" size=\"3,42,323,493\"/>",
            [](UIElement& e) { EXPECT_EQ(static_cast<Rect&>(as<UISectionElement>(e).part), Rect(1, 2, 3, 4)); } },
        { "<dbitmap name=\"d\" path=\"k\" style=\"vrepeat|hrepeat\" center=\"2,3,4,5\"/>",
            [](UIElement& e) {
                // The center attribute is left, top, width and height, but is stored as edges:
                // 2,3,4,5 becomes 2, 3, 2 + 4 = 6 and 3 + 5 = 8. Writing turns it back into the
                // attribute's form.
                auto& dynamic = as<UIDBitmapElement>(e);
                EXPECT_EQ(dynamic.style, 3u);
                EXPECT_EQ(static_cast<Rect&>(dynamic.center), Rect(2, 3, 6, 8));
            },
            { "style=\"hrepeat|vrepeat\"", "center=\"2,3,4,5\"" } },
        { "<cursor name=\"c\" path=\"a/b.cur\" hotspot=\"4,5\"/>",
            [](UIElement& e) {
                // A hot spot needs both numbers: the next row gives just 4 and the point stays at
                // 0,0.
                EXPECT_EQ(static_cast<Point&>(as<UICursorElement>(e).hotspot), Point(4, 5));
                EXPECT_EQ(text(as<UICursorElement>(e).getPath()), "a\\b.cur");
            },
            { "hotspot=\"4,5\"", "path=\"a\\b.cur\"" } },
        { "<cursor name=\"c\" path=\"c.cur\" hotspot=\"4\"/>",
            [](UIElement& e) { EXPECT_EQ(static_cast<Point&>(as<UICursorElement>(e).hotspot), Point(0, 0)); } },
        { "<preset name=\"Warm\" data=\"Gain\" path=\"p/warm.xml\" flags=\"temporary\"/>",
            [](UIElement& e) { EXPECT_EQ(as<UIPresetElement>(e).flags, UIPresetElement::kTemporary); },
            { "flags=\"temporary\"", "data=\"Gain\"" } },
        { "<animation name=\"a\" class=\"fade\" mode=\"repeat|backward|done-draw-disable\"/>",
            [](UIElement& e) {
                // The three mode words set one bit apiece: 0x100 + 0x20 + 0x1 = 0x121. The two
                // getters report by their result whether the attribute is there, and fill name
                // when it is; with a class but no bitmap the first one answers false.
                auto& animation = as<UIAnimationElement>(e);
                EXPECT_EQ(animation.mode, 0x121);
                String name;
                EXPECT_FALSE(animation.getAnimationBitmap(name));
                EXPECT_TRUE(animation.getAnimationClass(name));
                EXPECT_EQ(text(name), "fade");
            },
            { "class=\"fade\"", "mode=\"repeat|backward|done-draw-disable\"" } },
        { "<animation name=\"a\" bitmap=\"knob\"/>",
            [](UIElement& e) {
                String name;
                EXPECT_TRUE(as<UIAnimationElement>(e).getAnimationBitmap(name));
                EXPECT_EQ(text(name), "knob");
            },
            { "bitmap=\"knob\"" } },
        { "<bitmapfont name=\"digits\" bitmap=\"font\" chars=\"0123\" charwidth=\"auto\" columns=\"4\" fallback=\"face:Arial|size:9\"/>",
            [](UIElement& e) {
                // No givenwidth is in the snippet, so it reads as 0 and is written as 0. The
                // charwidth text goes through unchanged, and the fallback stays one string with
                // its bar.
                auto& font = as<UIBitmapFontElement>(e);
                EXPECT_EQ(text(font.bitmap), "font");
                EXPECT_EQ(font.columns, 4);
                EXPECT_EQ(font.givenWidth, 0);
                EXPECT_EQ(text(font.fallback), "face:Arial|size:9");
            },
            { "columns=\"4\"", "givenwidth=\"0\"", "charwidth=\"auto\"" } },
        { "<bitmapfont name=\"plain\"/>", [](UIElement& e) { EXPECT_EQ(as<UIBitmapFontElement>(e).columns, 1); },
            { "columns=\"1\"" } },
        { "<color name=\"back\" value=\"#102030\" group=\"lum|chassis\"/>",
            [](UIElement& e) {
                // The expected value comes from the same parser, so the row does not depend on how
                // a colour stores its channels. A failed ASSERT here leaves just this lambda, and
                // the other rows still run.
                UColor expected;
                ASSERT_TRUE(UColor::parse("#102030", expected));
                EXPECT_EQ(as<UIColorElement>(e).value, expected);
                EXPECT_EQ(as<UIColorElement>(e).group, 0x10004u);
            },
            { "group=\"lum|chassis\"", "value=" } },
        { "<color name=\"back\" value=\"no colour\"/>", [](UIElement& e) { EXPECT_EQ(as<UIColorElement>(e).value, UColor()); } },
        { "<size name=\"gap\" value=\"-7\"/>", [](UIElement& e) { EXPECT_EQ(as<UISizeElement>(e).value, -7); },
            { "value=\"-7\"" } },
        { "<font name=\"f\" face=\"A, B\" size=\"9\" style=\"italic|bold mono-spacing\" mode=\"opaque\" color=\"white\"/>",
            [](UIElement& e) {
                // The face list stays one string here; splitting it at commas is left to the
                // making of the font. The style 0x203 is 0x200 + 2 + 1 for three words, written
                // back in a fixed order with bars.
                auto& font = as<UIFontElement>(e);
                EXPECT_EQ(text(font.face), "A, B");
                EXPECT_EQ(font.size, 9);
                EXPECT_EQ(font.style, 0x203u);
                EXPECT_EQ(font.mode, 1);
                EXPECT_EQ(text(font.color), "white");
            },
            { "style=\"bold|italic|mono-spacing\"", "mode=\"opaque\"", "size=\"9\"" } },
        { "<font name=\"f\" size=\"\" mode=\"Opaque\"/>",
            [](UIElement& e) {
                // An empty size falls back to 12 and a missing color to black, which is then
                // written out. Mode words are matched by case: "Opaque" is not "opaque", so the
                // mode stays 0 and is not written.
                auto& font = as<UIFontElement>(e);
                EXPECT_EQ(font.size, 12);
                EXPECT_EQ(font.mode, 0);
                EXPECT_EQ(text(font.color), "black");
            },
            { "color=\"black\"" }, { "mode=", "style=" } },
    };
    return cases;
}

TEST(ResourceElements, AttributesReadAndWriteBack)
{
    for (const SnippetCase& c : resourceSnippetCases())
        expectSnippetCase(c);
}

TEST(ResourceElements, Completeness)
{
    // The flag is the expected answer to whether the element is complete. A filmstrip needs a path
    // and at least one frame. A section needs a path and an area: rect 5,5,5,9 has width 5 - 5 = 0
    // and fails, while size 0,0,1,1 passes. Colors, sizes, animations, bitmap fonts and
    // collections pass with no attributes at all.
    const std::vector<CompletenessCase> cases {
        { "<res path=\"a\"/>", true },
        { "<res/>", false },
        { "<bitmap name=\"b\"/>", false },
        { "<dbitmap name=\"d\"/>", false },
        { "<dbitmap name=\"d\" path=\"a\"/>", true },
        { "<cursor name=\"c\"/>", false },
        { "<preset name=\"p\"/>", false },
        { "<filmstrip path=\"a\"/>", false },
        { "<filmstrip path=\"a\" framecount=\"0\"/>", false },
        { "<filmstrip path=\"a\" framecount=\"1\"/>", true },
        { "<section path=\"a\"/>", false },
        { "<section path=\"a\" rect=\"5,5,5,9\"/>", false },
        { "<section path=\"a\" size=\"0,0,1,1\"/>", true },
        { "<font face=\"Arial\"/>", true },
        { "<font/>", false },
        { "<color/>", true },
        { "<size/>", true },
        { "<animation/>", true },
        { "<bitmapfont/>", true },
        { "<bitmapcollection/>", true },
        { "<propertycollection/>", true },
    };
    expectCompleteness(cases);
}

TEST(ResourceElements, ASizeWithoutValueTakesTheSchemeMetricOfItsName)
{
    // Has to exist before the snippets are read, because the metric is looked up in its scheme.
    // The 11 set below differs from the other values used, so a hit cannot be confused with a
    // default.
    ViewTests::SchemeApplication application;
    application.scheme->setMetric(UScheme::metricKeyIndex("margin"), 11);
    EXPECT_EQ(as<UISizeElement>(*elementFromSnippet("<size name=\"margin\"/>")).value, 11);
    // An empty value counts as a missing one and also takes the metric; a number in the snippet
    // goes before it. A name the scheme does not know gives 0.
    EXPECT_EQ(as<UISizeElement>(*elementFromSnippet("<size name=\"margin\" value=\"\"/>")).value, 11);
    EXPECT_EQ(as<UISizeElement>(*elementFromSnippet("<size name=\"margin\" value=\"3\"/>")).value, 3);
    EXPECT_EQ(as<UISizeElement>(*elementFromSnippet("<size name=\"unknown\"/>")).value, 0);
}

TEST(ResourceElements, ReReadingDropsTheLoadedObjectsItNoLongerDescribes)
{
    using Items = std::initializer_list<std::pair<const char*, const char*>>;
    // Makes a fresh list per call, so an attribute left out of items is really absent in that read
    // and not carried over from the one before.
    auto readAttributesInto = [](UIElement& element, Items items) {
        XmlTagAttributes list;
        for (const auto& [name, value] : items)
            list.add(name, value);
        element.readAttributes(list);
    };
    UICursorElement cursor;
    readAttributesInto(cursor, { { "path", "hand.cur" }, { "hotspot", "1,2" } });
    // This reference keeps the cursor alive when the element lets go of it, so the same object can
    // be put back and its address compared throughout the test.
    OPtr<UCursor> loaded = adoptRef(new UCursor(nullptr));
    cursor.loadedCursor = loaded.get();
    readAttributesInto(cursor, { { "path", "hand.cur" }, { "hotspot", "1,2" } });
    EXPECT_EQ(cursor.getLoadedCursor(), loaded.get()) << "same path and hot spot";
    readAttributesInto(cursor, { { "path", "hand.cur" }, { "hotspot", "3,2" } });
    EXPECT_EQ(cursor.getLoadedCursor(), nullptr) << "another hot spot";
    cursor.loadedCursor = loaded.get();
    // The missing hot spot is compared as 0,0 with the stored 3,2, which drops the cursor, yet the
    // stored point is left alone. The next step relies on that 3,2.
    readAttributesInto(cursor, { { "path", "hand.cur" } });
    EXPECT_EQ(cursor.getLoadedCursor(), nullptr) << "no hot spot reads as 0,0";
    EXPECT_EQ(static_cast<Point&>(cursor.hotspot), Point(3, 2)) << "and keeps the stored one";
    readAttributesInto(cursor, { { "path", "a/b.cur" } });
    cursor.loadedCursor = loaded.get();
    // Gives 3,2 again so that the hot spot matches and the path alone can differ: the text read is
    // a/b.cur, the stored one a\b.cur.
    readAttributesInto(cursor, { { "path", "a/b.cur" }, { "hotspot", "3,2" } });
    EXPECT_EQ(cursor.getLoadedCursor(), nullptr) << "a path with \"/\" always differs from the stored form";

    // The same rule for a picture: going from no path to k.png drops the image set before.
    UIBitmapElement bitmap;
    OPtr<UBitmap> image = adoptRef(new UBitmap);
    bitmap.setImage(image);
    readAttributesInto(bitmap, { { "path", "k.png" } });
    EXPECT_FALSE(bitmap.image);
}

// Snippets of every resource kind with fields that are not their initial values.
const std::vector<std::string>& resourceBinarySnippets()
{
    // The color row must go on starting with its tag name and a space, as the round trip test
    // picks it out by that prefix. A new element kind is covered by adding a row.
    static const std::vector<std::string> snippets {
        "<res name=\"r\" data=\"d\" path=\"a/b\"/>",
        "<bitmap name=\"b\" path=\"k.png\" alpha=\"#80\"/>",
        "<filmstrip name=\"f\" path=\"k.png\" framecount=\"3\" defaultframe=\"1\" framealign=\"horizontal\" interval=\"70\"/>",
        "<dbitmap name=\"d\" path=\"k\" style=\"vrepeat\" center=\"1,2,3,4\"/>",
        "<section name=\"s\" path=\"k\" rect=\"1,2,30,40\"/>",
        "<cursor name=\"c\" path=\"h.cur\"/>",
        "<preset name=\"p\" path=\"p.xml\" flags=\"temporary\"/>",
        "<color name=\"c\" value=\"#102030\"/>",
        "<size name=\"s\" value=\"-9\"/>",
        "<font name=\"f\" face=\"Arial\" size=\"10\" style=\"bold|anti-aliased\" mode=\"opaque\" color=\"red\"/>",
        "<bitmapfont name=\"b\" bitmap=\"digits\" chars=\"0123\" charwidth=\"[0-3]=5;\" columns=\"2\" givenwidth=\"8\" fallback=\"size:9\"/>",
        "<animation name=\"a\" bitmap=\"knob\" mode=\"repeat|forward\" class=\"fade\"/>",
        "<bitmapcollection name=\"c\" data=\"x\"/>",
        "<propertycollection name=\"p\"/>",
    };
    return snippets;
}

TEST(ResourceElements, PathsReadFromTagsAnswerAsSetOnes)
{
    // A null path leaves the attribute out, whereas an empty string adds it with no text. Both
    // must leave the bitmap invalid.
    auto readPath = [](UIElement& element, const char* path) {
        XmlTagAttributes list;
        list.add("name", "b");
        if (path)
            list.add("path", path);
        element.readAttributes(list);
    };
    UIBitmapElement bitmap;
    // The path is kept as read and turned into a string when getPath first asks, so isValid has to
    // answer from the kept text.
    readPath(bitmap, "a/b.png");
    EXPECT_TRUE(bitmap.isValid()) << "valid before the string is made";
    // Nothing has asked for the first path yet, so this read has to replace kept text. The bytes
    // C3 A9 are the UTF-8 form of U+00E9 and must come out as that one character.
    readPath(bitmap, "c/\xC3\xA9.png");
    EXPECT_EQ(bitmap.getPath().compare(ConstString(u"c\\\u00E9.png")), 0) << "the later read counts";
    readPath(bitmap, "");
    EXPECT_FALSE(bitmap.isValid());
    readPath(bitmap, nullptr);
    EXPECT_FALSE(bitmap.isValid());
    EXPECT_TRUE(bitmap.getPath().isEmpty());
    readPath(bitmap, "d/e.png");
    // No getPath comes between the read and this call: the text kept from d/e.png must be given
    // up, or the next getPath would bring it back.
    bitmap.setPath(String("f.png"));
    EXPECT_EQ(text(bitmap.getPath()), "f.png") << "a set path replaces a kept one";

    // Threads that ask at once get the one string.
    readPath(bitmap, "g/h.png");
    std::atomic<int> answered { 0 };
    // The path was read anew just above and not asked for, so these four threads compete to make
    // the string. They count matches in an atomic instead of expecting inside the threads.
    std::vector<std::thread> askers;
    for (int index = 0; index < 4; ++index) {
        askers.emplace_back([&bitmap, &answered] {
            if (text(bitmap.getPath()) == "g\\h.png")
                ++answered;
        });
    }
    // Joining comes before the count is read and before the locals captured by reference go away.
    // Destroying a thread that is still joinable would end the program.
    for (std::thread& asker : askers)
        asker.join();
    EXPECT_EQ(answered.load(), 4);
}

TEST(ResourceElements, BinaryFormsRoundTripAndRefuseTruncation)
{
    // In the loop, rfind with start position 0 can match at the very beginning and nowhere else,
    // which makes it a prefix test.
    for (const std::string& snippet : resourceBinarySnippets()) {
        // The colour record reads what it cannot read as 0: only its text records fail.
        const bool colour = snippet.rfind("<color ", 0) == 0;
        expectBinaryForm(snippet, false, colour ? 6 : 0);
    }
}

TEST(ResourceElements, BinaryFormsCarryTheirFields)
{
    std::unique_ptr<UIElement> bitmap = elementFromSnippet("<bitmap name=\"b\" path=\"a/k.png\" alpha=\"#80\"/>");
    // Name, data, path (UTF-16: UTF-8, zero and EF BB BF), alpha and the image marker.
    const std::string bytes = binaryOf(*bitmap);
    // Text records are a four-byte length, low byte first, and the bytes. The name counts 2, for b
    // and a zero. The path counts 0x0b = 11: seven characters, a zero and three closing bytes.
    // Alpha takes two bytes and the marker four, zero without an image. The total is 6 + 4 + 15 +
    // 2 + 4 = 31, passed explicitly because a plain literal would end at its first zero.
    EXPECT_EQ(bytes, std::string("\x02\0\0\0b\0\0\0\0\0\x0b\0\0\0a\\k.png\0\xEF\xBB\xBF\x80\0\0\0\0\0", 31));
    std::unique_ptr<UIElement> copy(bitmap->newInstance());
    ASSERT_TRUE(readBinaryInto(*copy, bytes));
    EXPECT_EQ(text(as<UIBitmapElement>(*copy).getPath()), "a\\k.png");
    EXPECT_EQ(as<UIBitmapElement>(*copy).alpha, 128);

    // With its image the bitmap writes the marker, and the form no longer reads back.
    OPtr<UBitmap> image = adoptRef(new UBitmap);
    // The marker takes the place of the last four zero bytes, so the record differs at its end and
    // reading it is refused there.
    as<UIBitmapElement>(*bitmap).setImage(image);
    const std::string marked = binaryOf(*bitmap);
    EXPECT_EQ(marked.substr(marked.size() - 4), "RBMP");
    EXPECT_FALSE(readBinaryInto(*copy, marked));

    std::unique_ptr<UIElement> color = elementFromSnippet("<color name=\"c\" value=\"#10203040\"/>");
    std::unique_ptr<UIElement> colorCopy(color->newInstance());
    ASSERT_TRUE(readBinaryInto(*colorCopy, binaryOf(*color)));
    // Compares with the source element and not with a literal, as the question is whether the
    // channel survives the trip. Alpha does not: the full 16-bit value comes back whatever was
    // written.
    EXPECT_EQ(as<UIColorElement>(*colorCopy).value.getRed(), as<UIColorElement>(*color).value.getRed());
    EXPECT_EQ(as<UIColorElement>(*colorCopy).value.getAlpha(), 0xFFFF) << "alpha reads back opaque";
}

TEST(ResourceElements, WrittenResourcesPassXmllint)
{
    // A plain element serves as the root, so one document holds the elements of the whole table.
    // Each release hands the child over to it.
    UIElement resources;
    for (const SnippetCase& c : resourceSnippetCases())
        resources.addChild(elementFromSnippet(c.snippet).release());
    // Values that need escaping.
    resources.addChild(elementFromSnippet("<bitmap name=\"a&amp;b\" path=\"x&lt;y.png\" mask=\"&quot;\"/>").release());
    const std::string written = xmlOf(resources);
    ASSERT_FALSE(written.empty());
    std::string messages;
    // The messages are filled by the call and streamed after it, on failure, together with the XML
    // that was refused.
    EXPECT_TRUE(passesXmllint(written, messages)) << messages << written;
    EXPECT_NE(written.find("path=\"x&lt;y.png\""), std::string::npos) << written;
}

} // namespace Quillmark::ResourceElementTests
