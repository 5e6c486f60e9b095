/*
 * Runs skin snippets for controls and text displays through reading, writing and copying: a
 * snippet becomes an element, its fields are compared, and it is written out again as attributes,
 * as a binary form or as part of a whole XML page. The expectations sit in tables, and short loops
 * feed them to shared helpers. One table serves both the attribute round trip and the xmllint
 * test, so a case added there must also be valid inside a page. Reading a knob can change a mode
 * that the whole process shares, so the fixture saves and restores it around each test.
 */
#include "base/objects/containers/CmArray.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "base/objects/tests/XmlTestSupport.h"
#include "ui/controls/KnobMode.h"
#include "ui/skins/elements/texts/UIBitmapTextElement.h"
#include "ui/skins/elements/texts/UIBitmapTextSwitchElement.h"
#include "ui/skins/elements/controls/buttons/UIButtonElement.h"
#include "ui/skins/elements/controls/buttons/UICheckBoxElement.h"
#include "ui/skins/elements/controls/buttons/UIHelpButtonElement.h"
#include "ui/skins/elements/controls/values/UIKnobElement.h"
#include "ui/skins/elements/texts/UIOptMenuElement.h"
#include "ui/skins/elements/controls/buttons/UIRadioGroupElement.h"
#include "ui/skins/elements/controls/values/UIRangeSliderElement.h"
#include "ui/skins/elements/controls/values/UIRingKnobElement.h"
#include "ui/skins/elements/controls/values/UIScrollBarElement.h"
#include "ui/skins/elements/controls/values/UISliderElement.h"
#include "ui/skins/elements/controls/buttons/UISwitchElement.h"
#include "ui/skins/elements/structure/UITemplateElement.h"
#include "ui/skins/elements/texts/UITextElement.h"
#include "ui/skins/elements/texts/UIUpDownBoxElement.h"
#include "ui/skins/tests/SkinTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One namespace for the whole file: the helpers share a unity batch with other tests.
namespace Quillmark::ControlElementTests {

using namespace SkinTests;

// Turns the framework's string into a std::string, so that gtest can compare it with literals and
// print it on failure.
std::string text(const String& value) { return value.narrowText(); }

using Attributes = std::vector<std::pair<std::string, std::string>>;

// Every attribute that element writes, empty ones included, in order.
Attributes writtenAttributes(const UIElement& element)
{
    CmArray list(0, 10);
    // The array owns the attribute objects and deletes them when it goes out of scope. The names
    // and values are therefore copied into strings before the function returns.
    list.setOwnership(CmContainer::kOwned);
    element.writeAttributes(list);
    Attributes written;
    for (CmObject* item : list) {
        // The cast is unchecked: it relies on writeAttributes putting nothing but FXmlAttribute
        // objects into the list.
        auto* attribute = static_cast<FXmlAttribute*>(item);
        written.emplace_back(text(attribute->name), text(attribute->value));
    }
    return written;
}

// Finds the first attribute of that name. Null means it was not written at all, which the tests
// keep apart from an attribute written with an empty value. The pointer leads into the given list,
// so that list must outlive it.
const std::string* valueOf(const Attributes& attributes, const std::string& name)
{
    for (const auto& [key, value] : attributes) {
        if (key == name)
            return &value;
    }
    return nullptr;
}

// The names behind "cursor", the last common view attribute that is always written.
std::vector<std::string> ownNames(const Attributes& attributes)
{
    std::vector<std::string> names;
    bool own = false;
    for (const auto& attribute : attributes) {
        if (own)
            names.push_back(attribute.first);
        // The flag is updated after the test above it, so "cursor" itself is left out and
        // collecting starts with the attribute behind it. If "cursor" is last or absent, the
        // result is empty.
        own = own || attribute.first == "cursor";
    }
    return names;
}

// The knob mode is shared by the whole process: every case leaves it as it found it.
class ControlElements : public ::testing::Test {
protected:
    void SetUp() override { m_knobMode = KnobMode::get(); }
    void TearDown() override { KnobMode::set(m_knobMode); }

private:
    int16 m_knobMode = KnobMode::kCircular;
};

// A snippet, what its element must hold, the attributes it writes with their values
// (empty ones too) and the attributes it must not write.
struct ValuedSnippetCase {
    const char* snippet;
    // Called on the element just read from the snippet, before anything is written. It looks at
    // fields, while the two lists below look at the output.
    std::function<void(UIElement&)> check;
    // A selection, not the full output: attributes that are written but not listed here are not
    // compared. Leaving the list out checks the fields and the round trip alone.
    Attributes written = {};
    std::vector<std::string> notWritten = {};
};

const std::vector<ValuedSnippetCase>& snippetCases()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Style words may be split by blanks or bars, and the writer uses its own order. Where
    // two names stand for the same bits it writes both: "clickthrough" and "edit" each read as
    // 0x2000, and each comes back as "push|clickthrough|edit". For the button a word must match
    // whole, so "defaults nodefault" leaves isDefault false.
    static const std::vector<ValuedSnippetCase> cases {
        { "<button name=\"ok\" style=\"default\"/>", [](UIElement& e) { EXPECT_TRUE(as<UIButtonElement>(e).isDefault); },
            { { "style", "default" } } },
        { "<button style=\"defaults nodefault\"/>",
            [](UIElement& e) { EXPECT_FALSE(as<UIButtonElement>(e).isDefault); }, {}, { "style" } },
        { "<helpbutton locator=\"help/page\"/>",
            [](UIElement& e) { EXPECT_EQ(text(as<UIHelpButtonElement>(e).locator), "help/page"); },
            { { "locator", "help/page" } } },
        { "<switch name=\"s\"/>",
            [](UIElement& e) {
                auto& button = as<UISwitchElement>(e);
                // A switch without a style starts at 1, not 0, and that value is written as
                // "onoff".
                EXPECT_EQ(button.style, 1);
                EXPECT_EQ(button.just, 0);
                // The initial -1 is written out as it is, whereas an unset template or
                // controller-id is left out of the output.
                EXPECT_EQ(button.opacity, -1);
                EXPECT_FALSE(button.hasEventTexts());
            },
            { { "style", "onoff" }, { "just", "" }, { "onMouseover", "" }, { "onSwitchoff", "" },
                { "offset", "0,0" }, { "opacity", "-1" } },
            { "template", "controller-id" } },
        { "<switch style=\"immediate\" just=\"center\"/>",
            [](UIElement& e) {
                // A given style replaces the initial 1. "immediate" adds the flag 0x100 but names
                // no kind, so the low part is 0, which the writer calls "push".
                EXPECT_EQ(as<UISwitchElement>(e).style, 0x100);
                // "center" sets no bit, so it cannot be told from a missing just and comes back as
                // an empty value.
                EXPECT_EQ(as<UISwitchElement>(e).just, 0);
            },
            { { "style", "push|immediate" }, { "just", "" } } },
        { "<switch style=\"clickthrough\"/>", [](UIElement& e) { EXPECT_EQ(as<UISwitchElement>(e).style, 0x2000); },
            { { "style", "push|clickthrough|edit" } } },
        { "<switch style=\"edit\"/>", [](UIElement& e) { EXPECT_EQ(as<UISwitchElement>(e).style, 0x2000); },
            { { "style", "push|clickthrough|edit" } } },
        { "<switch style=\"menu|commandmenu\"/>", [](UIElement& e) { EXPECT_EQ(as<UISwitchElement>(e).style, 6); },
            { { "style", "menu" } } },
        { "<switch style=\"commandmenu\"/>", [](UIElement& e) { EXPECT_EQ(as<UISwitchElement>(e).style, 7); },
            { { "style", "commandmenu" } } },
        { "<switch style=\"commandmenu menu\"/>", [](UIElement& e) { EXPECT_EQ(as<UISwitchElement>(e).style, 7); } },
        { "<switch style=\"on|rollover|blend\" just=\"wordwrap right\" opacity=\"#80\" offset=\"3,-4\" "
          "onMousedown=\"script:press()\" template=\"Popup\" controller-id=\"c1\"/>",
            [](UIElement& e) {
                auto& button = as<UISwitchElement>(e);
                // The low part holds one kind, not a mixture. The menu cases above show that the
                // first word wins: "menu|commandmenu" gives 6, while "commandmenu menu" gives 7.
                // Here the kind is joined by two flag bits.
                EXPECT_EQ(button.style, 0x800402);
                EXPECT_EQ(button.just, 0x42);
                // A leading "#" means hexadecimal: "#80" is 8 * 16 = 128. The writer uses decimal,
                // so "128" comes back.
                EXPECT_EQ(button.opacity, 128);
                EXPECT_EQ(button.offset, Point(3, -4));
                // The event texts are indexed in the order in which their attributes are written:
                // onMouseover is 0, onMouseout 1 and onMousedown 2.
                EXPECT_EQ(text(button.eventTexts[2]), "script:press()");
            },
            { { "style", "on|rollover|blend" }, { "just", "right|wordwrap" }, { "opacity", "128" },
                { "offset", "3,-4" }, { "onMousedown", "script:press()" }, { "template", "Popup" },
                { "controller-id", "c1" } } },
        { "<switch opacity=\"200\" offset=\"7\" controller-id=\"lonely\"/>",
            [](UIElement& e) {
                // Without "#" the number is decimal. The cases that follow cover the edges: "#zz"
                // leaves -1, "half" becomes 0, and "#1FF" becomes 0x1F because two hexadecimal
                // digits are taken and the rest is dropped.
                EXPECT_EQ(as<UISwitchElement>(e).opacity, 200);
                // An offset needs two numbers, so the lone "7" leaves it at zero. The
                // controller-id of this snippet is not written either, because there is no
                // template to go with it.
                EXPECT_EQ(as<UISwitchElement>(e).offset, Point(0, 0));
            },
            { { "opacity", "200" } }, { "template", "controller-id" } },
        { "<switch opacity=\"#zz\"/>", [](UIElement& e) { EXPECT_EQ(as<UISwitchElement>(e).opacity, -1); } },
        { "<switch opacity=\"half\"/>", [](UIElement& e) { EXPECT_EQ(as<UISwitchElement>(e).opacity, 0); } },
        { "<switch opacity=\"#1FF\"/>", [](UIElement& e) { EXPECT_EQ(as<UISwitchElement>(e).opacity, 0x1F); } },
        { "<bitmaptextswitch fontNames=\"small;large\" margin=\"\" style=\"repeat\"/>",
            [](UIElement& e) {
                auto& button = as<UIBitmapTextSwitchElement>(e);
                EXPECT_EQ(text(button.fontNames), "small;large");
                // An empty margin reads as 0. In the next case "4px" reads as 4: the digits in
                // front count and the unit is ignored.
                EXPECT_EQ(button.margin, 0);
                EXPECT_EQ(button.style, 8);
            },
            { { "style", "repeat" }, { "fontNames", "small;large" }, { "margin", "0" } } },
        { "<bitmaptextswitch fontNames=\"f\" margin=\"4px\"/>",
            [](UIElement& e) { EXPECT_EQ(as<UIBitmapTextSwitchElement>(e).margin, 4); }, { { "margin", "4" } } },
        { "<checkbox style=\"push cross\" bitmap=\"box\"/>",
            [](UIElement& e) {
                // The blank separates words just as the bar does. The words come back in the
                // writer's order, "cross|push", although the snippet has them the other way round.
                EXPECT_EQ(as<UICheckBoxElement>(e).style, 0x9u);
                EXPECT_EQ(text(as<UICheckBoxElement>(e).bitmap), "box");
            },
            { { "style", "cross|push" }, { "bitmap", "box" } }, { "title-value" } },
        { "<checkbox style=\"radio|usefont\" title-value=\"On\"/>",
            [](UIElement& e) { EXPECT_EQ(as<UICheckBoxElement>(e).style, 0x6u); },
            { { "style", "radio|usefont" }, { "title-value", "On" } } },
        { "<checkbox style=\"crossed\"/>", [](UIElement& e) { EXPECT_EQ(as<UICheckBoxElement>(e).style, 0u); },
            { { "style", "" } } },
        { "<radiogroup name=\"r\"/>",
            [](UIElement& e) {
                // A missing item height is -1 and is still written. A value that is no number,
                // such as "tall" further down, becomes 0 instead, so the two can be told apart.
                EXPECT_EQ(as<UIRadioGroupElement>(e).itemHeight, -1);
                EXPECT_EQ(as<UIRadioGroupElement>(e).style, 0u);
            },
            { { "style", "" }, { "itemheight", "-1" }, { "bitmaps", "" } } },
        { "<radiogroup style=\"vertical|respectValue\" rowheight=\"20\" itemheight=\"18\" bitmaps=\"dots\"/>",
            [](UIElement& e) {
                auto& group = as<UIRadioGroupElement>(e);
                EXPECT_EQ(group.style, 0x80002u);
                // The extent comes from "rowheight" here. A vertical group writes it under that
                // name; a group that is not vertical writes "colwidth" instead, as the test of the
                // attribute order shows.
                EXPECT_EQ(group.itemExtent, 20);
                EXPECT_EQ(group.itemHeight, 18);
                EXPECT_EQ(text(group.bitmaps), "dots");
            },
            { { "style", "vertical|respectValue" }, { "rowheight", "20" }, { "itemheight", "18" },
                { "bitmaps", "dots" } } },
        { "<radiogroup style=\"respectValue\" itemheight=\"tall\"/>",
            [](UIElement& e) {
                EXPECT_EQ(as<UIRadioGroupElement>(e).style, 0x80000u);
                EXPECT_EQ(as<UIRadioGroupElement>(e).itemHeight, 0);
            },
            { { "style", "respectValue" }, { "itemheight", "0" } } },
        { "<scrollbar style=\"vertical\" bitmaps=\"bar\"/>",
            [](UIElement& e) { EXPECT_EQ(as<UIScrollBarElement>(e).style, 1); },
            { { "style", "vertical" }, { "bitmaps", "bar" } } },
        { "<scrollbar style=\"horizontal\"/>", [](UIElement& e) { EXPECT_EQ(as<UIScrollBarElement>(e).style, 0); },
            { { "style", "horizontal" } } },
        { "<slider name=\"v\"/>",
            [](UIElement& e) {
                EXPECT_EQ(as<UISliderElement>(e).style, 0u);
                // -1 stands for no handle size, and then the attribute is left out. A size of 0 is
                // a real value and is written.
                EXPECT_EQ(as<UISliderElement>(e).handleSize, -1);
            },
            { { "style", "" }, { "rotary-multiplier", "0" } }, { "handlesize" } },
        { "<slider style=\"horizontal\" handlesize=\"12\" rotary-multiplier=\"3\" bitmap=\"strip\" handle=\"h\" "
          "background=\"bg\" offset=\"1,2\" stripcolor=\"red\" fgcolor=\"#FFFFFF\" bgcolor=\"black\" "
          "handlecolor=\"blue\"/>",
            [](UIElement& e) {
                auto& slider = as<UISliderElement>(e);
                EXPECT_EQ(slider.style, 0x8u);
                EXPECT_EQ(slider.handleSize, 12);
                EXPECT_EQ(slider.rotaryMultiplier, 3);
                EXPECT_EQ(slider.offset, Point(1, 2));
                // Colours are held as the text that was given, so both "#FFFFFF" and "black"
                // survive unchanged.
                EXPECT_EQ(text(slider.fgColor), "#FFFFFF");
                EXPECT_EQ(text(slider.bgColor), "black");
            },
            { { "style", "horizontal" }, { "handlesize", "12" }, { "bitmap", "strip" }, { "handle", "h" },
                { "background", "bg" }, { "offset", "1,2" }, { "stripcolor", "red" }, { "rotary-multiplier", "3" },
                { "fgcolor", "#FFFFFF" }, { "bgcolor", "black" }, { "handlecolor", "blue" } } },
        { "<slider style=\"vertical-small vertical-small-reversed\"/>",
            [](UIElement& e) { EXPECT_EQ(as<UISliderElement>(e).style, 0x6u); },
            { { "style", "vertical-small|vertical-small-reversed|verticalsmallreverse" } } },
        { "<slider style=\"scale|multi-handle\"/>",
            [](UIElement& e) { EXPECT_EQ(as<UISliderElement>(e).style, 0x80800000u); },
            { { "style", "no-background|scale|multi-handle" } } },
        { "<rangeslider style=\"horizontal|jump\" name2=\"high\" handle2=\"h2\"/>",
            [](UIElement& e) {
                auto& slider = as<UIRangeSliderElement>(e);
                // The same bits have other names in the two tables. For a plain slider 0x8 is
                // "horizontal", which leaves 0x2 as "vertical-small", so 0xA is first written as
                // those two and then as the range slider's own "horizontal|jump". Reading all four
                // words back must give 0xA again.
                EXPECT_EQ(slider.style, 0xAu);
                EXPECT_EQ(text(slider.name2), "high");
            },
            // The slider's writer names the bits by its own tables first.
            { { "style", "horizontal|vertical-small|horizontal|jump" }, { "name2", "high" }, { "handle2", "h2" } } },
        { "<knob bitmap=\"dial\" handle=\"h\" background=\"bg\" offset=\"5,5\" style=\"shaped|invert\"/>",
            [](UIElement& e) {
                auto& knob = as<UIKnobElement>(e);
                // A knob with a bitmap drops handle, background and offset, although the snippet
                // sets them. They are still written, with empty or zero values.
                EXPECT_TRUE(knob.handle.isEmpty());
                EXPECT_TRUE(knob.background.isEmpty());
                EXPECT_EQ(knob.offset, Point(0, 0));
                // Two bits are set but three names are written, since "no-background" shares its
                // bit with one of the other two.
                EXPECT_EQ(knob.style, 0x88u);
            },
            { { "bitmap", "dial" }, { "handle", "" }, { "background", "" }, { "offset", "0,0" },
                { "style", "invert|shaped|no-background" } },
            { "knobmode" } },
        { "<knob handle=\"h\" background=\"bg\" offset=\"5,6\"/>",
            [](UIElement& e) {
                // The counterpart of the case above: without a bitmap the same three attributes
                // are kept.
                EXPECT_EQ(text(as<UIKnobElement>(e).handle), "h");
                EXPECT_EQ(as<UIKnobElement>(e).offset, Point(5, 6));
            },
            { { "handle", "h" }, { "background", "bg" }, { "offset", "5,6" }, { "style", "" } } },
        { "<ringknob ringcolor=\"#FF0000\" backcolor=\"#000000\" style=\"sizable centered\" nameleft=\"l\" "
          "nameright=\"r\" namealt=\"a\" overlay=\"o\" reversecolor=\"blue\"/>",
            [](UIElement& e) {
                auto& knob = as<UIRingKnobElement>(e);
                // "sizable" is written twice. That does no harm, as setting the same bit again on
                // reading changes nothing.
                EXPECT_EQ(knob.style, 0x840u);
                EXPECT_EQ(knob.innerSize, 0);
                EXPECT_EQ(text(knob.ringColor), "#FF0000");
                EXPECT_EQ(text(knob.backColor), "#000000");
            },
            { { "style", "sizable|sizable|centered" }, { "innersize", "0" }, { "nameleft", "l" },
                { "nameright", "r" }, { "namealt", "a" }, { "overlay", "o" }, { "backcolor", "#000000" },
                { "ringcolor", "#FF0000" }, { "reversecolor", "blue" } } },
        { "<ringknob innersize=\"30\"/>", [](UIElement& e) { EXPECT_EQ(as<UIRingKnobElement>(e).innerSize, 30); },
            { { "innersize", "30" } } },
        { "<text name=\"t\"/>",
            [](UIElement& e) {
                EXPECT_EQ(as<UITextElement>(e).just, 0);
                EXPECT_EQ(as<UITextElement>(e).displayWidth, -1);
            },
            { { "style", "" }, { "just", "" }, { "displaywidth", "-1" }, { "offset", "0,0" } },
            { "template", "controller-id" } },
        { "<text displaywidth=\"\" just=\"left|bottom\" style=\"no-title border\" units=\"dB\" bgcolor=\"red\" "
          "titlecolor=\"white\" offset=\"2,3\" template=\"T\"/>",
            [](UIElement& e) {
                auto& display = as<UITextElement>(e);
                // An empty width counts as not given and keeps -1.
                EXPECT_EQ(display.displayWidth, -1);
                EXPECT_EQ(display.just, 0x21);
                EXPECT_EQ(display.style, 0x3u);
                EXPECT_EQ(display.offset, Point(2, 3));
            },
            { { "style", "border|no-title" }, { "just", "left|bottom" }, { "bgcolor", "red" },
                { "titlecolor", "white" }, { "units", "dB" }, { "offset", "2,3" }, { "template", "T" } },
            { "controller-id" } },
        { "<text displaywidth=\"wide\" just=\"centered\"/>",
            [](UIElement& e) {
                // "wide" is not empty, so it is read as a number and gives 0, unlike the empty
                // width in the case before.
                EXPECT_EQ(as<UITextElement>(e).displayWidth, 0);
                // "centered" is not a word that just knows here, and an unknown word sets no bit.
                EXPECT_EQ(as<UITextElement>(e).just, 0);
            },
            { { "displaywidth", "0" } } },
        { "<rationalbox just=\"center\" displaywidth=\"40\"/>",
            [](UIElement& e) { EXPECT_EQ(as<UITextElement>(e).displayWidth, 40); },
            { { "just", "" }, { "displaywidth", "40" } } },
        { "<edit style=\"border immediate\"/>",
            [](UIElement& e) {
                // Style bits belong to the kind of element: "immediate" is 0x80000 here but 0x100
                // in a switch, so a value must not be carried from one kind to another.
                EXPECT_EQ(as<UITextElement>(e).style, 0x80001u);
                EXPECT_EQ(as<UITextElement>(e).displayWidth, -1);
            },
            { { "style", "border|immediate" }, { "displaywidth", "-1" } } },
        { "<valuebox style=\"led always-notify alt-popup-horiz-slider no-updown\"/>",
            [](UIElement& e) { EXPECT_EQ(as<UITextElement>(e).style, 0x81100020u); },
            { { "style", "led|always-notify|no-updown|alt-popup-horiz-slider" } } },
        { "<optmenu name=\"o\"/>",
            [](UIElement& e) {
                // An option menu starts with just 1, not 0 as the plain text does. Its writer
                // leaves 1 as an empty value, so 0 has to be spelled out as "center", or reading
                // it back would give 1.
                EXPECT_EQ(as<UIOptMenuElement>(e).just, 1);
                EXPECT_EQ(as<UIOptMenuElement>(e).popupSize, Rect());
            },
            { { "just", "" }, { "popup-size", "0,0,0,0" } } },
        { "<optmenu just=\"center\" style=\"transparent nowheel\" popup-size=\"10,20,300,400\"/>",
            [](UIElement& e) {
                auto& menu = as<UIOptMenuElement>(e);
                EXPECT_EQ(menu.just, 0);
                EXPECT_EQ(menu.style, 0x20000200u);
                // The attribute holds left, top, width and height, while the Rect holds edges: 10
                // + 300 = 310 and 20 + 400 = 420. The writer subtracts again and gives
                // "10,20,300,400".
                EXPECT_EQ(menu.popupSize, Rect(10, 20, 310, 420));
            },
            { { "just", "center" }, { "style", "transparent|transparent|nowheel" },
                { "popup-size", "10,20,300,400" } } },
        { "<optmenu popup-size=\"1,2,a,4\" just=\"top-left\"/>",
            [](UIElement& e) {
                // One part that is no number discards the whole size: 1, 2 and 4 are not kept.
                EXPECT_EQ(as<UIOptMenuElement>(e).popupSize, Rect());
                EXPECT_EQ(as<UIOptMenuElement>(e).just, 1);
            },
            { { "popup-size", "0,0,0,0" }, { "just", "" } } },
        // The right edge wraps around; the width written back is the one read.
        { "<optmenu popup-size=\"5,0,*,*\"/>",
            [](UIElement& e) { EXPECT_EQ(as<UIOptMenuElement>(e).popupSize.left, 5); },
            { { "popup-size", "5,0,2147483647,2147483647" } } },
        { "<opttoggle style=\"decrement|hide-inactive\"/>",
            [](UIElement& e) { EXPECT_EQ(as<UITextElement>(e).style, 0x80008u); },
            { { "style", "hide-inactive|decrement" } } },
        { "<bitmaptext style=\"rotate-180 rotate-90\" bitmapfont=\"digits\"/>",
            [](UIElement& e) {
                // The two rotations exclude each other, and here the later word "rotate-90" wins.
                // The order in the snippet does not decide as it does for the switch kinds.
                EXPECT_EQ(as<UIBitmapTextElement>(e).style, 0x80000u);
                EXPECT_EQ(text(as<UIBitmapTextElement>(e).bitmapFont), "digits");
            },
            { { "style", "rotate-90" }, { "bitmapfont", "digits" } } },
        { "<updownbox name=\"u\"/>", [](UIElement& e) { EXPECT_EQ(as<UIUpDownBoxElement>(e).style, 0u); },
            { { "style", "" } } },
        // Only the first "up" counts, and it is part of "updown".
        { "<updownbox style=\"updown|repeat up\"/>",
            [](UIElement& e) { EXPECT_EQ(as<UIUpDownBoxElement>(e).style, 0x81u); },
            { { "style", "updown|repeat" } } },
    };
    return cases;
}

// Takes each snippet through a full circle: read, check the fields, write, check the output, then
// read the output and write it once more.
TEST_F(ControlElements, AttributesReadAndWriteBack)
{
    for (const ValuedSnippetCase& c : snippetCases()) {
        // Adds the snippet to every failure message of this pass, including those raised inside
        // the check function.
        SCOPED_TRACE(c.snippet);
        std::unique_ptr<UIElement> element = elementFromSnippet(c.snippet);
        // A snippet that cannot be read ends the whole test here, so the cases behind it are not
        // run.
        ASSERT_NE(element, nullptr);
        // Each snippet in the table must describe a complete element; incomplete ones belong in
        // the test of kinds and completeness.
        EXPECT_TRUE(element->isValid());
        c.check(*element);
        const Attributes written = writtenAttributes(*element);
        for (const auto& [name, value] : c.written) {
            const std::string* found = valueOf(written, name);
            ASSERT_NE(found, nullptr) << name << " in " << snippetOf(*element);
            EXPECT_EQ(*found, value) << name;
        }
        // These attributes must be missing altogether; one written with an empty value fails as
        // well.
        for (const std::string& name : c.notWritten)
            EXPECT_EQ(valueOf(written, name), nullptr) << name << " in " << snippetOf(*element);
        // What is written reads back to the same element.
        std::unique_ptr<UIElement> again = elementFromSnippet(snippetOf(*element));
        ASSERT_NE(again, nullptr);
        // The two outputs are compared, not the snippet and the output, because the first writing
        // already changes the spelling: "edit" becomes "push|clickthrough|edit". The comparison
        // covers names, values and order.
        EXPECT_EQ(writtenAttributes(*again), written);
    }
}

// Compares the complete list of names behind the common ones, so an attribute that is added,
// dropped or moved in a writer fails here.
TEST_F(ControlElements, OwnAttributesFollowTheCommonOnesInOrder)
{
    struct Case {
        const char* snippet;
        std::vector<std::string> names;
    };
    // Attributes that are written on a condition appear only if the snippet sets them, hence
    // template, controller-id and title-value. A handlesize of 0 is enough, since just -1
    // suppresses it. Derived kinds put their names behind those of their base, as rangeslider does
    // with name2 and handle2. The last three kinds add no names, not even for a style given in the
    // snippet.
    const std::vector<Case> cases {
        { "<switch template=\"T\" controller-id=\"c\"/>",
            { "style", "just", "bitmap", "icon", "icon2", "blink", "rate", "onMouseover", "onMouseout",
                "onMousedown", "onMouseup", "onSwitchon", "onSwitchoff", "offset", "opacity", "template",
                "controller-id" } },
        { "<bitmaptextswitch fontNames=\"f\"/>",
            { "style", "just", "bitmap", "icon", "icon2", "blink", "rate", "onMouseover", "onMouseout",
                "onMousedown", "onMouseup", "onSwitchon", "onSwitchoff", "offset", "opacity", "fontNames",
                "margin" } },
        { "<checkbox title-value=\"v\"/>", { "style", "bitmap", "title-value" } },
        { "<radiogroup/>", { "style", "spacing", "colwidth", "itemheight", "bitmaps" } },
        { "<scrollbar/>", { "style", "bitmaps" } },
        { "<slider handlesize=\"0\"/>",
            { "style", "handlesize", "bitmap", "handle", "background", "offset", "stripcolor", "rotary-multiplier",
                "fgcolor", "bgcolor", "handlecolor" } },
        { "<rangeslider/>",
            { "style", "bitmap", "handle", "background", "offset", "stripcolor", "rotary-multiplier", "fgcolor",
                "bgcolor", "handlecolor", "name2", "handle2" } },
        { "<ringknob/>",
            { "bitmap", "handle", "background", "offset", "style", "innersize", "nameleft", "nameright", "namealt",
                "overlay", "backcolor", "ringcolor", "reversecolor" } },
        { "<text template=\"T\" controller-id=\"c\"/>",
            { "style", "just", "bgcolor", "titlecolor", "displaywidth", "units", "offset", "template",
                "controller-id" } },
        { "<optmenu/>", { "style", "just", "bgcolor", "titlecolor", "displaywidth", "units", "offset", "popup-size" } },
        { "<bitmaptext/>",
            { "style", "just", "bgcolor", "titlecolor", "displaywidth", "units", "offset", "bitmapfont" } },
        { "<button/>", {} },
        { "<radiobutton style=\"x\"/>", {} },
        { "<bitmapradiobutton/>", {} },
    };
    for (const Case& c : cases) {
        std::unique_ptr<UIElement> element = elementFromSnippet(c.snippet);
        ASSERT_NE(element, nullptr) << c.snippet;
        EXPECT_EQ(ownNames(writtenAttributes(*element)), c.names) << c.snippet;
    }
}

// Reading a knob has an effect outside the element: its knobmode goes into the shared mode.
TEST_F(ControlElements, KnobElementsSetTheSharedKnobMode)
{
    struct Case {
        const char* snippet;
        int16 mode;
    };
    // The order matters, because the mode carries over. The second knob has no knobmode and so
    // keeps the "linear" of the first. "spin" and "linear circular" are not known values and give
    // circular. The slider ignores the attribute, so the circular mode set before it stays.
    const std::vector<Case> cases {
        { "<knob knobmode=\"linear\"/>", KnobMode::kLinear },
        { "<knob bitmap=\"b\"/>", KnobMode::kLinear },
        { "<ringknob knobmode=\"relativ-circular\"/>", KnobMode::kRelativeCircular },
        { "<knob knobmode=\"spin\"/>", KnobMode::kCircular },
        { "<knob knobmode=\"linear circular\"/>", KnobMode::kCircular },
        { "<slider knobmode=\"linear\"/>", KnobMode::kCircular },
    };
    for (const Case& c : cases) {
        std::unique_ptr<UIElement> element = elementFromSnippet(c.snippet);
        ASSERT_NE(element, nullptr);
        // Read while the element still exists, directly after the snippet was parsed and before
        // the next case can change the mode.
        EXPECT_EQ(KnobMode::get(), c.mode) << c.snippet;
    }
}

TEST_F(ControlElements, KindsAndCompleteness)
{
    struct Case {
        const char* snippet;
        // The chain of kinds from the element's own to the root 0. The first entry must be what
        // getKind returns, so the order of that entry counts.
        std::vector<int32> kinds;
        bool valid;
    };
    // For example, valuebox answers to 63, 62, 61, 45 and 0, since it builds on edit and edit
    // builds on text. A bitmaptextswitch is incomplete until fontNames holds some text: a missing
    // and an empty value are both invalid.
    const std::vector<Case> cases {
        { "<button/>", { 50, 45, 0 }, true },
        { "<helpbutton/>", { 51, 45, 0 }, true },
        { "<switch/>", { 52, 45, 0 }, true },
        { "<bitmaptextswitch/>", { 101, 52, 45, 0 }, false },
        { "<bitmaptextswitch fontNames=\"\"/>", { 101, 52, 45, 0 }, false },
        { "<bitmaptextswitch fontNames=\"f\"/>", { 101, 52, 45, 0 }, true },
        { "<checkbox/>", { 53, 45, 0 }, true },
        { "<radiobutton/>", { 54, 45, 0 }, true },
        { "<bitmapradiobutton/>", { 81, 45, 0 }, true },
        { "<radiogroup/>", { 55, 73, 45, 0 }, true },
        { "<scrollbar/>", { 56, 45, 0 }, true },
        { "<slider/>", { 57, 45, 0 }, true },
        { "<rangeslider/>", { 58, 57, 45, 0 }, true },
        { "<knob/>", { 59, 45, 0 }, true },
        { "<ringknob/>", { 60, 59, 45, 0 }, true },
        { "<text/>", { 61, 45, 0 }, true },
        { "<edit/>", { 62, 61, 45, 0 }, true },
        { "<valuebox/>", { 63, 62, 61, 45, 0 }, true },
        { "<rationalbox/>", { 64, 61, 45, 0 }, true },
        { "<updownbox/>", { 65, 45, 0 }, true },
        { "<optmenu/>", { 66, 61, 45, 0 }, true },
        { "<opttoggle/>", { 67, 61, 45, 0 }, true },
        { "<bitmaptext/>", { 68, 61, 45, 0 }, true },
    };
    for (const Case& c : cases) {
        std::unique_ptr<UIElement> element = elementFromSnippet(c.snippet);
        ASSERT_NE(element, nullptr) << c.snippet;
        EXPECT_EQ(element->getKind(), c.kinds.front()) << c.snippet;
        for (int32 kind : c.kinds)
            EXPECT_TRUE(element->isKindOf(kind)) << c.snippet << " " << kind;
        // 46 is in none of the chains, so a kind test that says yes to everything would fail here.
        EXPECT_FALSE(element->isKindOf(46)) << c.snippet;
        EXPECT_EQ(element->isValid(), c.valid) << c.snippet;
    }
    // A rationalbox builds on text directly, not on edit. Dereferencing without a null check is
    // possible because the loop above has already read the same snippet.
    EXPECT_FALSE(elementFromSnippet("<rationalbox/>")->isKindOf(62));
    EXPECT_FALSE(elementFromSnippet("<updownbox/>")->isKindOf(61));
}

// Snippets of every kind of these elements that has a binary form, with fields that are
// not their initial values.
const std::vector<std::string>& binarySnippets()
{
    // A field that the binary form drops must not be added to these snippets. This differs by
    // kind: slider and knob carry their offset, while text and switch lose theirs. The knob comes
    // twice because a bitmap excludes handle, background and offset, so one snippet cannot cover
    // both shapes.
    static const std::vector<std::string> snippets {
        "<button name=\"b\" size=\"1,2,3,4\" title=\"OK\" command=\"Ok\"/>",
        "<helpbutton locator=\"topic\"/>",
        "<switch style=\"on|immediate\" just=\"left\" bitmap=\"b\" icon=\"i\" icon2=\"i2\" blink=\"bl\" "
        "rate=\"r\" onSwitchon=\"inline:x\" onMouseout=\"script:y()\"/>",
        "<switch style=\"multiple\" bitmap=\"b\"/>",
        "<checkbox style=\"cross|radio\" bitmap=\"box\"/>",
        "<radiobutton name=\"r\" tip=\"one\"/>",
        "<bitmapradiobutton name=\"r\" cursor=\"hand\"/>",
        "<radiogroup style=\"vertical|respectValue\" spacing=\"1,2,3,4\" rowheight=\"9\" bitmaps=\"dots\"/>",
        "<scrollbar style=\"vertical\" bitmaps=\"bar\"/>",
        "<slider style=\"vertical|jump|multi-handle\" handle=\"h\" background=\"bg\" offset=\"-3,4\" "
        "stripcolor=\"red\"/>",
        "<knob style=\"rotate-handle\" handle=\"h\" background=\"bg\" offset=\"7,8\"/>",
        "<knob bitmap=\"dial\"/>",
        "<text style=\"border\" just=\"right\" displaywidth=\"30\" units=\"Hz\"/>",
        "<edit style=\"immediate\" displaywidth=\"0\"/>",
        "<valuebox style=\"alt-popup-horiz-slider\" units=\"%\"/>",
        "<rationalbox just=\"left\"/>",
        "<optmenu style=\"commandmenu\" just=\"center\"/>",
        "<opttoggle style=\"decrement\"/>",
        "<bitmaptext style=\"rotate-270\" bitmapfont=\"digits\"/>",
        "<updownbox style=\"leftright|transparent\"/>",
    };
    return snippets;
}

TEST_F(ControlElements, BinaryFormsRoundTripAndRefuseTruncation)
{
    // These snippets set only fields that the binary form carries.
    for (const std::string& snippet : binarySnippets())
        expectBinaryForm(snippet, true);
}

TEST_F(ControlElements, KindsWithoutBinaryFormFailBothWays)
{
    for (const char* snippet : { "<bitmaptextswitch fontNames=\"f\"/>", "<rangeslider/>", "<ringknob/>" }) {
        std::unique_ptr<UIElement> element = elementFromSnippet(snippet);
        // An empty result is how a failed write shows here; elements with a binary form give at
        // least some bytes.
        EXPECT_EQ(binaryOf(*element), "") << snippet;
        // Starts as true, so the test passes only if the reader itself reports the failure.
        bool read = true;
        // The 256 zero bytes give the reader plenty of input, so a refusal does not come from
        // running out of data. The returned copy is not needed.
        readBinaryBack(*element, std::string(256, '\0'), read);
        EXPECT_FALSE(read) << snippet;
    }
}

// Pins down which attributes get lost on the way through the binary form. If a field is added to
// that form, its name has to leave the list here.
TEST_F(ControlElements, BinaryFormsLeaveOutWhatTheyDoNotCarry)
{
    struct Case {
        const char* snippet;
        std::vector<std::string> lost;
    };
    // The values differ from the initial ones on purpose. With an opacity of -1, for instance, a
    // lost value and a kept one would look the same.
    const std::vector<Case> cases {
        { "<button style=\"default\"/>", { "style" } },
        { "<switch offset=\"1,2\" opacity=\"9\" template=\"T\" controller-id=\"c\"/>",
            { "offset", "opacity", "template", "controller-id" } },
        { "<checkbox title-value=\"v\"/>", { "title-value" } },
        { "<radiogroup itemheight=\"12\"/>", { "itemheight" } },
        { "<slider handlesize=\"5\" rotary-multiplier=\"2\" bitmap=\"b\" fgcolor=\"red\" bgcolor=\"red\" "
          "handlecolor=\"red\"/>",
            { "handlesize", "rotary-multiplier", "bitmap", "fgcolor", "bgcolor", "handlecolor" } },
        { "<text bgcolor=\"red\" titlecolor=\"red\" offset=\"1,2\" template=\"T\"/>",
            { "bgcolor", "titlecolor", "offset", "template" } },
        { "<optmenu popup-size=\"1,2,3,4\"/>", { "popup-size" } },
    };
    for (const Case& c : cases) {
        std::unique_ptr<UIElement> element = elementFromSnippet(c.snippet);
        // Starts as false, the opposite of the test before, because here reading has to succeed.
        bool read = false;
        std::unique_ptr<UIElement> copy = readBinaryBack(*element, binaryOf(*element), read);
        ASSERT_TRUE(read) << c.snippet;
        const Attributes original = writtenAttributes(*element);
        const Attributes restored = writtenAttributes(*copy);
        for (const std::string& name : c.lost) {
            const std::string* before = valueOf(original, name);
            const std::string* after = valueOf(restored, name);
            // Makes sure the attribute was there to be lost; a misspelled name would otherwise
            // pass the next check.
            ASSERT_NE(before, nullptr) << c.snippet << " " << name;
            // Lost shows in two ways. Template or handlesize disappear from the output, while
            // opacity is still written but no longer as "9".
            EXPECT_TRUE(!after || *after != *before) << c.snippet << " " << name;
        }
    }
}

// A switch ends its binary form with a four-byte marker that says whether event texts follow. This
// checks the marker for none, for some and for an unknown value.
TEST_F(ControlElements, SwitchEventsAreMarkedInTheBinaryForm)
{
    std::unique_ptr<UIElement> plain = elementFromSnippet("<switch/>");
    const std::string bytes = binaryOf(*plain);
    // The five texts are empty records; the marker 0 ends the form.
    ASSERT_GE(bytes.size(), 4u);
    // The size check above has to come first: with fewer than four bytes the unsigned subtraction
    // would wrap around and substr would throw.
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string(4, '\0'));

    std::unique_ptr<UIElement> scripted = elementFromSnippet("<switch onSwitchoff=\"off()\"/>");
    const std::string withEvents = binaryOf(*scripted);
    // The marker 1, five empty records, then "off()" and its zero.
    const std::string events = std::string("\x01\0\0\0", 4) + std::string(20, '\0') + std::string("\x06\0\0\0off()\0", 10);
    // The new tail takes the place of the old marker: 4 bytes of marker, 5 * 4 for the empty
    // records and 4 + 6 for "off()", 34 in all instead of 4. The stored length 6 includes the
    // closing zero. The explicit lengths in the strings are needed because a plain literal would
    // end at its first zero byte.
    ASSERT_EQ(withEvents.size(), bytes.size() - 4 + events.size());
    EXPECT_EQ(withEvents.substr(bytes.size() - 4), events);

    // Another marker than 1 carries no event texts: they stay as they were.
    std::string damaged = bytes;
    // Overwrites just the marker, low byte first, and leaves the rest of the form as it was.
    damaged.replace(bytes.size() - 4, 4, std::string("\x02\0\0\0", 4));
    UISwitchElement target;
    // Set beforehand, so that a reader that clears or overwrites the texts would be noticed.
    target.eventTexts[0] = String("kept");
    // An unknown marker is not an error: the reading still succeeds.
    EXPECT_TRUE(readBinaryInto(target, damaged));
    EXPECT_EQ(text(target.eventTexts[0]), "kept");
}

// Puts the whole table of valued snippets on one page and lets an outside XML parser judge the
// result, so a mistake shared by the framework's own reader and writer can still be found.
TEST_F(ControlElements, WrittenSkinPassesXmllint)
{
    UITemplateElement page;
    page.setName(String("page"));
    for (const ValuedSnippetCase& c : snippetCases())
        page.addChild(elementFromSnippet(c.snippet).release());
    // Values that need escaping.
    std::unique_ptr<UIElement> escaped
        = elementFromSnippet("<switch onMouseup=\"script:a &lt; b &amp;&amp; c(&quot;x&quot;)\" rate=\"&apos;\"/>");
    // Reading has turned the entities into plain characters, so the writer must escape them again.
    // Index 3 is onMouseup. The check comes before the release below, which leaves the pointer
    // null.
    EXPECT_EQ(text(as<UISwitchElement>(*escaped).eventTexts[3]), "script:a < b && c(\"x\")");
    // release gives up the pointer's ownership, so the page is responsible for the element from
    // here on, as for the children added in the loop.
    page.addChild(escaped.release());

    const std::string written = xmlOf(page);
    // Stops before the parser runs, as there would be nothing for it to judge.
    ASSERT_FALSE(written.empty());
    std::string messages;
    EXPECT_TRUE(passesXmllint(written, messages)) << messages << written;
    // Shows that the children really reached the output, since a page without them could pass the
    // parser as well. The blank after the name means that attributes follow it.
    EXPECT_NE(written.find("<ringknob "), std::string::npos) << written;
}

} // namespace Quillmark::ControlElementTests
