/*
 * Checks the table of skin element kinds against two lists written out here, one of the format's
 * tags by position and one with the kinds that each element also answers to. The first test proves
 * both lists and the code table agree, with number and tag checked in both directions. The later
 * tests walk the rows of the second list or the code table, make an element by kind number, and
 * ask it for its kind, its relations, its binary form and its builders. Kind numbers are stored
 * values here, so a row may not move, and a new kind changes both lists and the literal 109
 * together.
 */
#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIElementKinds.h"
#include "ui/skins/tests/SkinTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// The element table as the format lists it: kind ids by position.
const char* const kFormatOrder
    = "unknown comment skin header info include resources res bitmap filmstrip dbitmap bitmapcollection "
      "propertycollection section cursor animation fontres bitmapfont shape area preset scheme color size brush "
      "pen translations scripts script definitions define customsettings customitem templates frame row col font "
      "variant controller separated property for set mutable view template control align alternative button "
      "helpbutton switch checkbox radiobutton radiogroup scrollbar slider rangeslider knob ringknob text edit "
      "valuebox rationalbox updownbox optmenu opttoggle bitmaptext image label textview expandable rowcol rack "
      "bitmapscale bitmapdisplay decor multipane listbox progressbar bitmapradiobutton graphics a customview "
      "scrolldisplay texteditor pathselector scrollview matrix columns column extensible sizehandle hoverpad "
      "dependentcontentview popupoverlaygadget keycommandmemo texture render dragpad bitmaptextswitch "
      "windowcomposer windowcomposerview exchangeable taglist item valuedefine viewlist";

// The element model's table: kind, tag, the kinds it also is, and whether it makes a view.
struct ModelRow {
    // Equal to the row's own position, which the first test verifies; the other tests read it from
    // the row and so don't depend on the position.
    int kind;
    const char* tag;
    // The full chain and not just the nearest base: valuebox (63) lists 45, 61 and 62. Kind 0 and
    // the row's own kind are left out, since the test of relations adds them itself.
    std::vector<int> isAlso;
    // Also decides whether a view builder may stand on the kind. It is true for view (45) itself,
    // whose list of further kinds is empty.
    bool view;
};

// The rows must stay in ascending order without gaps, because the first test indexes them by kind
// number.
const std::vector<ModelRow> kModelTable = {
    { 0, "unknown", {}, false },
    { 1, "comment", {}, false },
    { 2, "skin", {}, false },
    { 3, "header", {}, false },
    { 4, "info", {}, false },
    { 5, "include", {}, false },
    { 6, "resources", {}, false },
    { 7, "res", {}, false },
    { 8, "bitmap", { 7 }, false },
    { 9, "filmstrip", { 7, 8 }, false },
    { 10, "dbitmap", { 7, 8 }, false },
    { 11, "bitmapcollection", {}, false },
    { 12, "propertycollection", {}, false },
    { 13, "section", { 7, 8 }, false },
    { 14, "cursor", { 7 }, false },
    { 15, "animation", {}, false },
    { 16, "fontres", {}, false },
    { 17, "bitmapfont", {}, false },
    { 18, "shape", {}, false },
    { 19, "area", {}, false },
    { 20, "preset", { 7 }, false },
    { 21, "scheme", {}, false },
    { 22, "color", {}, false },
    { 23, "size", {}, false },
    { 24, "brush", {}, false },
    { 25, "pen", {}, false },
    { 26, "translations", { 5 }, false },
    { 27, "scripts", {}, false },
    { 28, "script", {}, false },
    { 29, "definitions", {}, false },
    { 30, "define", {}, false },
    { 31, "customsettings", {}, false },
    { 32, "customitem", {}, false },
    { 33, "templates", {}, false },
    { 34, "frame", {}, false },
    { 35, "row", { 34 }, false },
    { 36, "col", { 34 }, false },
    { 37, "font", {}, false },
    { 38, "variant", {}, false },
    { 39, "controller", {}, false },
    { 40, "separated", { 45 }, true },
    { 41, "property", {}, false },
    { 42, "for", {}, false },
    { 43, "set", {}, false },
    { 44, "mutable", {}, false },
    { 45, "view", {}, true },
    { 46, "template", { 45 }, true },
    { 47, "control", { 45 }, true },
    { 48, "align", { 45 }, true },
    { 49, "alternative", { 45 }, true },
    { 50, "button", { 45 }, true },
    { 51, "helpbutton", { 45 }, true },
    { 52, "switch", { 45 }, true },
    { 53, "checkbox", { 45 }, true },
    { 54, "radiobutton", { 45 }, true },
    { 55, "radiogroup", { 45, 73 }, true },
    { 56, "scrollbar", { 45 }, true },
    { 57, "slider", { 45 }, true },
    { 58, "rangeslider", { 45, 57 }, true },
    { 59, "knob", { 45 }, true },
    { 60, "ringknob", { 45, 59 }, true },
    { 61, "text", { 45 }, true },
    { 62, "edit", { 45, 61 }, true },
    { 63, "valuebox", { 45, 61, 62 }, true },
    { 64, "rationalbox", { 45, 61 }, true },
    { 65, "updownbox", { 45 }, true },
    { 66, "optmenu", { 45, 61 }, true },
    { 67, "opttoggle", { 45, 61 }, true },
    { 68, "bitmaptext", { 45, 61 }, true },
    { 69, "image", { 45 }, true },
    { 70, "label", { 45 }, true },
    { 71, "textview", { 45 }, true },
    { 72, "expandable", { 45 }, true },
    { 73, "rowcol", { 45 }, true },
    { 74, "rack", { 45, 73 }, true },
    { 75, "bitmapscale", { 45 }, true },
    { 76, "bitmapdisplay", { 45 }, true },
    { 77, "decor", { 45 }, true },
    { 78, "multipane", { 45 }, true },
    { 79, "listbox", { 45 }, true },
    { 80, "progressbar", { 45 }, true },
    { 81, "bitmapradiobutton", { 45 }, true },
    { 82, "graphics", { 45 }, true },
    { 83, "a", { 45 }, true },
    { 84, "customview", { 45 }, true },
    { 85, "scrolldisplay", { 45 }, true },
    { 86, "texteditor", { 45 }, true },
    { 87, "pathselector", { 45 }, true },
    { 88, "scrollview", { 45 }, true },
    { 89, "matrix", { 45, 79 }, true },
    { 90, "columns", {}, false },
    { 91, "column", {}, false },
    { 92, "extensible", { 45 }, true },
    { 93, "sizehandle", { 45 }, true },
    { 94, "hoverpad", { 45 }, true },
    { 95, "dependentcontentview", { 45 }, true },
    { 96, "popupoverlaygadget", { 45, 52 }, true },
    { 97, "keycommandmemo", { 45, 47 }, true },
    { 98, "texture", { 45 }, true },
    { 99, "render", { 45 }, true },
    { 100, "dragpad", { 45 }, true },
    { 101, "bitmaptextswitch", { 45, 52 }, true },
    { 102, "windowcomposer", {}, false },
    { 103, "windowcomposerview", { 45 }, true },
    { 104, "exchangeable", { 45 }, true },
    { 105, "taglist", {}, false },
    { 106, "item", {}, false },
    { 107, "valuedefine", {}, false },
    { 108, "viewlist", { 45 }, true },
};

// These kinds have a row and a tag, but createElement gives null for them. Tag lookup still finds
// them, as with "pen", which gives 25, so a known tag doesn't promise an element.
bool hasNoElementClass(int kind) { return kind == 16 || kind == 18 || kind == 19 || kind == 24 || kind == 25; }

} // namespace

// Position, number and tag must match in both lists and in the code table, so a row inserted in
// just one of them shows up at the first kind that shifted.
TEST(ElementKinds, BothTablesAgreeRowByRowWithTheCodeTable)
{
    std::istringstream words(kFormatOrder);
    // The empty braces stand for the end-of-stream iterator, so the vector takes the words split
    // at white space. The blanks that end the joined string pieces keep the last word of one piece
    // apart from the first of the next.
    std::vector<std::string> format { std::istream_iterator<std::string>(words), {} };
    // The sizes are asserted before the loop because it indexes both lists up to 108; a shorter
    // list would be read past its end.
    ASSERT_EQ(format.size(), 109u);
    ASSERT_EQ(kModelTable.size(), 109u);
    ASSERT_EQ(UIElementKinds::kCount, 109);
    for (int kind = 0; kind < 109; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(kModelTable[kind].kind, kind);
        EXPECT_EQ(format[kind], kModelTable[kind].tag);
        // Both sides are char pointers here, so the texts need a string comparison; the line
        // before has a std::string on one side and compares text by itself.
        EXPECT_STREQ(UIElementKinds::tagOf(kind), kModelTable[kind].tag);
        EXPECT_EQ(UIElementKinds::kindOfTag(kModelTable[kind].tag), kind);
    }
    // One past the last row and one before the first answer null instead of reading beside the
    // table.
    EXPECT_EQ(UIElementKinds::tagOf(109), nullptr);
    EXPECT_EQ(UIElementKinds::tagOf(-1), nullptr);
}

// The enumerators are pinned to literal numbers, so inserting one in the middle fails here even if
// the tables were shifted along with it.
TEST(ElementKinds, TheListOfKindsKeepsTheStoredNumbers)
{
    // The first kind, the ends of the range a template holds and the last, with their tags.
    struct Pin {
        UIElementKind kind;
        int32 number;
        const char* tag;
    };
    // Two pairs share a number on purpose: Row and TemplateFirst are both 35, ViewList and
    // TemplateLast both 108. A range check on templates thus includes both ends.
    for (Pin pin : std::vector<Pin> { { UIElementKind::Unknown, 0, "unknown" }, { UIElementKind::Row, 35, "row" },
             { UIElementKind::TemplateFirst, 35, "row" }, { UIElementKind::TemplateLast, 108, "viewlist" },
             { UIElementKind::ViewList, 108, "viewlist" } }) {
        SCOPED_TRACE(pin.tag);
        EXPECT_EQ(int32(pin.kind), pin.number);
        EXPECT_STREQ(UIElementKinds::tagOf(int32(pin.kind)), pin.tag);
    }
    // One past the last kind, 108 + 1, so that it can serve as the bound of a loop.
    EXPECT_EQ(int32(UIElementKind::Count), 109);
}

// Compares the answers for the whole range of kinds, so a relation too many fails just as a
// missing one does.
TEST(ElementKinds, EachElementAnswersExactlyItsKindAndTheKindsItIs)
{
    for (const ModelRow& row : kModelTable) {
        SCOPED_TRACE(row.tag);
        std::unique_ptr<UIElement> element(UIElement::createElement(row.kind));
        // Null is the right answer for these kinds, and the row ends here because the checks below
        // dereference the element.
        if (hasNoElementClass(row.kind)) {
            EXPECT_EQ(element, nullptr);
            continue;
        }
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->getKind(), row.kind);
        for (int other = 0; other < 109; ++other) {
            // Any element answers to kind 0, which is why lookups given kind 0 accept whatever
            // they meet. For valuebox (63) the expected kinds are 0, 45, 61, 62 and 63, and the
            // other 104 must be refused.
            bool expected = other == 0 || other == row.kind || (row.view && other == 45)
                || std::find(row.isAlso.begin(), row.isAlso.end(), other) != row.isAlso.end();
            EXPECT_EQ(element->isKindOf(other), expected) << "kind " << other;
        }
        // The copy's maker must name its own class: an edit (62) coming out of a valuebox (63)
        // would fail here. The caller owns the new element, hence the smart pointer.
        std::unique_ptr<UIElement> fresh(element->newInstance());
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->getKind(), row.kind);
    }
}

// A lookup that fails gives -1, which createElement turns into null, so the two calls can be
// chained without a check between them.
TEST(ElementKinds, TagLookupIsExactAndStopsAtTheTable)
{
    struct Case {
        const char* tag;
        int kind;
    };
    // A tag longer than any row, beginning with one.
    const std::string longTag = "bitmap" + std::string(300, 'x');
    // The misses lie close to a row: another case, one letter short, one letter long, an empty
    // tag, and 306 characters that begin with "bitmap". A lookup that compared only a prefix or
    // ignored case would give 8 for some of them.
    for (Case c : std::vector<Case> { { "bitmap", 8 }, { "Bitmap", -1 }, { "bitma", -1 }, { "bitmaps", -1 },
             { "onMouseover", -1 }, { "fontres", 16 }, { "pen", 25 }, { "", -1 }, { longTag.c_str(), -1 } })
        EXPECT_EQ(UIElementKinds::kindOfTag(c.tag), c.kind) << c.tag;
    EXPECT_EQ(UIElementKinds::kindOfTag(nullptr), -1);

    // The word "unknown" is itself a row, so it gives 0 and a real element, unlike a tag that
    // isn't in the table, which gives -1.
    std::unique_ptr<UIElement> unknown(UIElement::createElement(UIElementKinds::kindOfTag("unknown")));
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->getKind(), 0);
    EXPECT_EQ(UIElement::createElement(109), nullptr);
    EXPECT_EQ(UIElement::createElement(-1), nullptr);
}

TEST(ElementKinds, EveryKindWithABinaryFormRoundTripsThroughIt)
{
    int32 withBinaryForm = 0;
    for (int32 kind = 0; kind < UIElementKinds::kCount; ++kind) {
        std::unique_ptr<UIElement> element(UIElement::createElement(kind));
        if (!element)
            continue;
        // The name gives the round trip some content to lose; it is set before the first
        // conversion so that both conversions see it.
        element->setName(String("n"));
        // Empty bytes mean that the kind has no binary form, so it is passed over and not counted.
        if (Quillmark::SkinTests::binaryOf(*element).empty())
            continue;
        ++withBinaryForm;
        EXPECT_TRUE(Quillmark::SkinTests::binaryRoundTrips(*element)) << UIElementKinds::tagOf(kind);
    }
    // Without this bound the test would pass if the conversion gave empty bytes for everything. Of
    // the 109 kinds, 104 make an element, and at least 90 of those must have a binary form.
    EXPECT_GE(withBinaryForm, 90);
}

TEST(ElementKinds, ViewBuildersStandOnlyOnViewKindsAndNoKindHasTwoBuilders)
{
    // The holder calls a view builder only for an element of a view kind: one on any other
    // kind would never run.
    int32 withViewBuilder = 0;
    for (const ModelRow& row : kModelTable) {
        SCOPED_TRACE(row.tag);
        const UIElementKinds::Builder builder = UIElementKinds::builderOf(row.kind);
        // A kind may have a view builder, a structure builder or neither, but not both.
        EXPECT_FALSE(builder.view && builder.structure);
        if (!builder.view)
            continue;
        ++withViewBuilder;
        EXPECT_TRUE(row.view);
    }
    // Keeps the loop from passing without having met a single view builder.
    EXPECT_GT(withViewBuilder, 0);
    // Outside the table both builders are null, so a caller can test the result without checking
    // the range first.
    for (int32 outside : { -1, 109 }) {
        EXPECT_EQ(UIElementKinds::builderOf(outside).view, nullptr);
        EXPECT_EQ(UIElementKinds::builderOf(outside).structure, nullptr);
    }
}
