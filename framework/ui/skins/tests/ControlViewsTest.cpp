/*
 * Builds views out of skin XML text and checks what the elements turned into: class, frame, name,
 * colours, bound value and event handlers. One table of element texts feeds both the skin and the
 * expectations, so row number and subview position must stay equal. The fixture installs control
 * creators and scheme sizes, loads the text and adds pictures made in memory; a test then asks the
 * holder for a template together with a controller. That controller publishes value objects under
 * the names the elements use, and bindings are checked by comparing pointers.
 */
#include "base/runtime/valueobjects/UStringListValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/tooltips/TipKeys.h"
#include "ui/controls/checkboxes/UCheckBoxBase.h"
#include "ui/controls/checkboxes/UCustomCheckBox.h"
#include "ui/controls/checkboxes/UCustomRadioButton.h"
#include "ui/controls/radio/URadioGroup.h"
#include "ui/controls/radio/URadioGroupControl.h"
#include "ui/controls/sliders/USlider.h"
#include "ui/controls/switches/USwitchBase.h"
#include "ui/controls/text/UTextDisplay.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/UDelegatedBitmap.h"
#include "ui/graphics/bitmaps/UFilmStrip.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/resources/UIBitmapCollectionElement.h"
#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/skins/elements/resources/UIFilmStripElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/tests/SkinTestSupport.h"
#include "ui/skins/builders/UIEventCollection.h"
#include "ui/skins/model/UIRootElement.h"
#include "ui/views/controller/FController.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/controls/UScrollBar.h"
#include "ui/views/controls/UTextButton.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/view/UView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// One namespace for the whole file: the helpers share a unity batch with other tests.
namespace Quillmark::ControlViewTests {

// The fixture writes these sizes into the scheme, so a text element without a size must come out
// 60 x 18.
constexpr int32 kCheckBoxHeight = 14;
constexpr int32 kRadioButtonHeight = 15;
constexpr int32 kDataFieldWidth = 60;
constexpr int32 kDataFieldHeight = 18;

// One element of the fixture template and what it must become.
struct ControlCase {
    // The XML text is also the key by which a test finds its view, so a change to a row must be
    // repeated where a test looks that text up.
    const char* element;
    const char* viewClass;
    // The controller's object the control must follow; null for none.
    const char* boundTo;
};

// The class names are exact: each row makes that class and no subclass of it.
const std::vector<ControlCase> kControlCases = {
    { R"(<button name="level" title="Go" size="1,2,80,20"/>)", "UTextButton", "level" },
    { R"(<helpbutton title="Help" locator="topic" size="0,0,50,20"/>)", "UHelpButton", nullptr },
    // A push switch as high as a button becomes the scheme's push button...
    { R"(<switch name="level" title="Push" style="push" size="0,0,80,23"/>)", "UTextButton", "level" },
    // ... unless it has more in its style than "push".
    { R"(<switch name="level" title="Push" style="push|immediate" size="0,0,80,23"/>)", "UTextSwitch", "level" },
    { R"(<switch name="level" title="Push" style="push" size="0,0,80,30"/>)", "UTextSwitch", "level" },
    { R"(<switch name="level" title="caption"/>)", "UTextSwitch", "level" },
    { R"(<switch name="level" title="Pic" icon="strip"/>)", "UTransparentButton", "level" },
    { R"(<switch name="level" bitmap="strip"/>)", "USwitch", "level" },
    { R"(<switch name="level" bitmap="strip" icon="strip"/>)", "UIconSwitch", "level" },
    { R"(<switch name="level" icon="strip"/>)", "UTransparentButton", "level" },
    { R"(<switch name="level" bitmap="strip" blink="blinker" rate="fast"/>)", "UBlinkSwitch", "level" },
    { R"(<switch name="level" icon="strip" blink="blinker"/>)", "UTransparentButton", "level" },
    { R"(<checkbox name="level" title="Loud"/>)", "UCustomCheckBox", "level" },
    { R"(<checkbox name="level" style="cross"/>)", "UCrossBox", "level" },
    { R"(<checkbox name="level" bitmap="strip"/>)", "UBitmapCheckBox", "level" },
    { R"(<radiobutton name="level" title="One"/>)", "UCustomRadioButton", "level" },
    { R"(<bitmapradiobutton name="level" title="Two"/>)", "UCustomRadioButton", "level" },
    { R"(<radiogroup name="words" size="0,0,100,60"/>)", "URadioGroupControl", "words" },
    { R"(<radiogroup name="words" style="horizontal" bitmaps="parts" size="0,0,100,60"/>)", "URadioGroupControl", "words" },
    { R"(<radiogroup name="level" size="0,0,100,60"><radiobutton title="a"/></radiogroup>)", "URadioGroup", "level" },
    { R"(<scrollbar name="level" style="vertical"/>)", "UScrollBar", "level" },
    { R"(<scrollbar name="level" style="vertical" bitmaps="parts" size="0,0,20,100"/>)", "UBitmapScrollBar", "level" },
    { R"(<slider name="level" size="0,0,100,10"/>)", "USlider", "level" },
    { R"(<slider name="level" bitmap="film"/>)", "URibbonSlider", "level" },
    { R"(<slider name="level" handle="strip" size="0,0,100,10"/>)", "UBitmapSlider", "level" },
    { R"(<slider name="level" style="multi-handle" handle="strip" background="strip" size="0,0,100,10"><property name="selector" value="member"/></slider>)",
        "UMultiHandleBitmapSlider", "level" },
    { R"(<rangeslider name="level" name2="member" size="0,0,100,10"/>)", "URangeSliderView", nullptr },
    { R"(<ringknob name="level" nameleft="member" backcolor="#FF0000" innersize="10" size="0,0,40,40"/>)", "URingKnob", "level" },
    { R"(<knob name="level" size="0,0,30,30"/>)", "UKnob", "level" },
    { R"(<knob name="level" bitmap="film"/>)", "UAnimatedKnob", "level" },
    { R"(<knob name="level" background="strip" size="0,0,30,30"/>)", "UBitmapKnob", "level" },
    { R"(<text name="level"/>)", "UTextDisplay", "level" },
    { R"(<edit name="level"/>)", "UTextEdit", "level" },
    { R"(<valuebox name="level"/>)", "UValueBox", "level" },
    { R"(<optmenu name="level" popup-size="1,2,30,40"/>)", "UOptionMenu", "level" },
    { R"(<bitmaptext name="level" bitmapfont="missing"/>)", "UTextDisplay", "level" },
    { R"(<opttoggle name="level"/>)", "UOptionToggle", "level" },
    { R"(<bitmaptextswitch name="level" title="Lit" bitmap="strip" fontNames="fonts" size="0,0,50,20"/>)", "UBitmapTextSwitch", "level" },
    { R"(<rationalbox name="level"/>)", "URationalValueBox", "level" },
    { R"(<updownbox name="level"/>)", "UUpDownBox", "level" },
    { R"(<view name="NoSuchClass" title="plain" size="0,0,10,10"/>)", "UView", nullptr },
};

// Returns a skin with two templates. "Controls" gets one child per table row in table order, so
// child n belongs to row n. The children of "Edges" are found by fixed position: 0 is the plain
// button, 9 the switch with a popup template, 16 the switch with "rotate". A new child therefore
// belongs at the end, and the expected count of 17 rises with it.
std::string fixtureSkin()
{
    std::string skin = R"(<skin><templates><template name="Controls" size="0,0,400,400">)";
    for (const ControlCase& c : kControlCases)
        skin += c.element;
    // The two radio groups hold the same nested button and differ in "style" alone, which decides
    // where that button ends up.
    skin += R"(</template><template name="Edges" size="0,0,400,400">
  <button name="level"/>
  <checkbox name="level"/>
  <text name="level" title="Wide" displaywidth="7" titlecolor="#FF0000" units="dB" just="right" offset="3,4"/>
  <text name="level" size="0,0,50,10"/>
  <edit name="level" size="0,0,50,10"/>
  <checkbox name="level" title="Both" style="radio|push"/>
  <view title="two" size="0,0,5,5" command="Edit|Undo"/>
  <view title="three" size="0,0,5,5" command="Edit|Undo|Again"/>
  <view title="keyed" size="0,0,5,5" tipexID="off" tip="plain tip"/>
  <switch name="level" bitmap="strip" opacity="#80" template="Picker" controller-id="PickController"/>
  <slider name="level" size="0,0,100,10" handlesize="7" bgcolor="#00FF00"/>
  <radiogroup name="level" style="vertical" size="0,0,100,60">
    <view title="inner" size="0,0,50,50"><radiobutton name="member" title="nested" size="0,0,20,10"/></view>
  </radiogroup>
  <radiogroup name="level" size="0,0,100,60">
    <view title="inner" size="0,0,50,50"><radiobutton name="member" title="nested" size="0,0,20,10"/></view>
  </radiogroup>
  <button title="OK" style="default" size="0,0,50,20"/>
  <switch name="level" bitmap="strip" onMousedown="glow"/>
  <checkbox name="level" title="Stored" title-value="caption"/>
  <switch name="level" bitmap="strip" onMouseup="rotate"/>
</template>)";
    skin += "</templates></skin>";
    return skin;
}

// Publishes the values the fixture's elements name.
class ValueController : public FController {
public:
    // The members below are constructed before this body runs, so setObject receives finished
    // objects. The names must match the skin text: "level" and "words" are used in name, "member"
    // also in name2 and nameleft, "caption" in title and title-value, "blinker" in blink.
    ValueController()
    {
        setObject("level", level, true);
        setObject("member", member, true);
        setObject("words", words, true);
        setObject("caption", caption, true);
        setObject("blinker", blinker, true);
    }

    OPtr<UValue> level = adoptRef(new UValue);
    OPtr<UValue> member = adoptRef(new UValue);
    OPtr<UStringListValue> words = adoptRef(new UStringListValue);
    OPtr<UStringValue> caption = adoptRef(new UStringValue(u"Shown"));
    OPtr<UValue> blinker = adoptRef(new UValue);
};

// The scheme's standard controls, as the framework's start installs them, while a test runs.
struct StandardControlMakers {
    // The creators share one signature, and a lambda uses the part its control needs: the check
    // box and the radio button ignore the style, the scroll bar and the slider ignore the title.
    StandardControlMakers()
    {
        UScheme::setControlCreator(UScheme::kTextButton, [](const URect& rect, int32 style, UValue* value, const char16* title) {
            return adoptRef<UView>(new UTextButton(rect, value, title, uint32(style)));
        });
        UScheme::setControlCreator(UScheme::kCheckBox, [](const URect& rect, int32, UValue* value, const char16* title) {
            return adoptRef<UView>(new UCustomCheckBox(rect, value, title));
        });
        UScheme::setControlCreator(UScheme::kRadioButton, [](const URect& rect, int32, UValue* value, const char16* title) {
            return adoptRef<UView>(new UCustomRadioButton(rect, value, title));
        });
        UScheme::setControlCreator(UScheme::kScrollBar, [](const URect& rect, int32 style, UValue* value, const char16*) {
            return adoptRef<UView>(new UScrollBar(rect, uint32(style), value));
        });
        UScheme::setControlCreator(UScheme::kSlider, [](const URect& rect, int32 style, UValue* value, const char16*) {
            return adoptRef<UView>(new USlider(rect, style, value));
        });
    }
    // The creators are static to UScheme and would outlast the test, so the kinds set above are
    // set to null here. A kind added to the constructor must be added to this list as well.
    ~StandardControlMakers()
    {
        for (int32 kind : { UScheme::kTextButton, UScheme::kCheckBox, UScheme::kRadioButton, UScheme::kScrollBar, UScheme::kSlider })
            UScheme::setControlCreator(kind, nullptr);
    }
    // A copy would clear the shared creators when it is destroyed, while the first object still
    // relies on them.
    StandardControlMakers(const StandardControlMakers&) = delete;
    StandardControlMakers& operator=(const StandardControlMakers&) = delete;
};

// GoogleTest makes a fresh fixture for each test, so skin, values and pictures start anew. What
// lives outside the object, the current scheme and the control creators, is set to null at the
// end.
struct ControlViews : ::testing::Test {
    ControlViews()
    {
        UScheme& scheme = *application.scheme;
        scheme.setMetric(UScheme::kCheckBoxHeight, kCheckBoxHeight);
        scheme.setMetric(UScheme::kRadioButtonHeight, kRadioButtonHeight);
        scheme.setMetric(UScheme::kDataFieldWidth, kDataFieldWidth);
        scheme.setMetric(UScheme::kDataFieldHeight, kDataFieldHeight);
        UApplicationSchemes::setCurrentScheme(application.scheme);
        const std::string skin = fixtureSkin();
        holder.loadDescriptionFromText(skin.c_str(), int32(skin.size()));
        // Two strings make two controls in a radio group on "words", one more than the collection
        // "parts" has pictures.
        controller->words->addString(u"first");
        controller->words->addString(u"second");
        // Must follow the loading of the skin, because the pictures are hung into the resources of
        // the loaded description.
        addPictures();
    }
    // The body runs before the members are destroyed, so the current scheme is withdrawn while the
    // application that owns it still exists.
    ~ControlViews() override { UApplicationSchemes::setCurrentScheme(nullptr); }

    // "strip", a plain picture, "film", four 20 x 20 frames of a film strip, "glow", an
    // animation of the film strip, and "parts", a collection of the picture.
    void addPictures()
    {
        // In name order: the resources are searched by name.
        UIElement& resources = *holder.getDescription()->getRoot()->getResources();
        // The order is film, glow, parts, strip. A further resource goes in at its alphabetical
        // place, otherwise the search by name can miss it.
        resources.addChild(pictureElement(UIFilmStripElement::kKind, "film", filmStrip));
        resources.addChild(SkinTests::elementFromSnippet(R"(<animation name="glow" bitmap="film"/>)").release());
        UIElement* parts = UIElement::createElement(UIBitmapCollectionElement::kKind);
        parts->setName(String("parts"));
        parts->addChild(pictureElement(UIBitmapElement::kKind, "part", picture));
        resources.addChild(parts);
        resources.addChild(pictureElement(UIBitmapElement::kKind, "strip", picture));
    }
    static UIElement* pictureElement(int32 kind, const char8* name, UBitmap* image)
    {
        // The cast is unchecked: kind must be one whose element derives from UIBitmapElement.
        // Setting the image directly means that no picture file has to be read.
        auto* element = static_cast<UIBitmapElement*>(UIElement::createElement(kind));
        element->setName(String(name));
        element->setImage(image);
        return element;
    }

    static std::string nameOf(const UView& view) { return String(view.getName()).narrowText(); }

    // Members are built in this order and destroyed in reverse. The creators are therefore
    // installed first and removed last, after the holder and the application are gone.
    StandardControlMakers makers;
    ViewTests::SchemeApplication application;
    UIWizard holder;
    OPtr<ValueController> controller = adoptRef(new ValueController);
    OPtr<UBitmap> picture = adoptRef(new UBitmap(Point(20, 80), 0));
    // Must come after picture, whose pointer it takes. A height of 80 in 4 frames gives frames of
    // 20 x 20.
    OPtr<UFilmStrip> filmStrip = adoptRef(new UFilmStrip(picture.get(), 4, false, 0, 0));
};

TEST_F(ControlViews, EachKindBecomesItsClassBoundToTheControllersValue)
{
    OPtr<UView> page = holder.createView("Controls", controller);
    ASSERT_TRUE(page);
    // An element that produced no view would move the later ones up and compare them with the
    // wrong rows, so a wrong count stops the test first.
    ASSERT_EQ(page->getSubviewCount(), int32(kControlCases.size()));
    for (int32 index = 0; index < page->getSubviewCount(); ++index) {
        const ControlCase& c = kControlCases[size_t(index)];
        SCOPED_TRACE(c.element);
        UView* view = page->getSubviewAt(index);
        EXPECT_EQ(std::string(view->getClassName()), c.viewClass);
        // Null in a row means that the binding is not checked, not that the view must be unbound.
        // It stands for the help button, the range slider with its two names, and the plain view.
        if (!c.boundTo)
            continue;
        // A failing ASSERT leaves the test before the cast below, which does no check of its own.
        ASSERT_TRUE(view->isTypeOf("UControl", true) || view->isA("URadioGroupControl"));
        EXPECT_EQ(static_cast<UControl*>(view)->getValueObject(), controller->getObject(c.boundTo));
    }
}

TEST_F(ControlViews, SizesTitlesAndSettingsFollowTheElement)
{
    OPtr<UView> page = holder.createView("Controls", controller);
    ASSERT_TRUE(page);
    // The row whose text equals the argument gives the subview's index. When nothing matches, the
    // failure is recorded and the page itself is returned, so the caller has a view to work on
    // rather than null. Quotes, spaces and attribute order all count in the comparison.
    auto viewOf = [&](const char* element) {
        for (size_t index = 0; index < kControlCases.size(); ++index) {
            if (std::strcmp(kControlCases[index].element, element) == 0)
                return page->getSubviewAt(int32(index));
        }
        ADD_FAILURE() << element;
        return page.get();
    };
    // The attribute holds left, top, width and height, while the frame holds right and bottom: 1 +
    // 80 = 81 and 2 + 20 = 22.
    EXPECT_EQ(viewOf(R"(<button name="level" title="Go" size="1,2,80,20"/>)")->getFrame(), URect(1, 2, 81, 22));
    EXPECT_EQ(nameOf(*viewOf(R"(<switch name="level" title="caption"/>)")), "Shown")
        << "the caption follows the controller's string value";
    // "Pic" names no object of the controller, so it is taken as plain text, unlike "caption"
    // above.
    EXPECT_EQ(nameOf(*viewOf(R"(<switch name="level" title="Pic" icon="strip"/>)")), "Pic");
    // The film strip gives the empty rectangle its size.
    EXPECT_EQ(viewOf(R"(<slider name="level" bitmap="film"/>)")->getFrame(), URect(0, 0, 20, 20));
    EXPECT_EQ(viewOf(R"(<knob name="level" bitmap="film"/>)")->getFrame(), URect(0, 0, 20, 20));
    auto* display = static_cast<UTextDisplay*>(viewOf(R"(<text name="level"/>)"));
    EXPECT_EQ(display->getFrame(), URect(0, 0, kDataFieldWidth, kDataFieldHeight));
    // The group makes one control per string of "words": "first" gets the one picture and becomes
    // a switch, "second" has none left and stays a radio button.
    auto* pictured = static_cast<URadioGroupControl*>(
        viewOf(R"(<radiogroup name="words" style="horizontal" bitmaps="parts" size="0,0,100,60"/>)"));
    ASSERT_NE(pictured->getControl(0), nullptr);
    EXPECT_TRUE(pictured->getControl(0)->isA("USwitch")) << "the collection's picture";
    ASSERT_NE(pictured->getControl(1), nullptr);
    EXPECT_TRUE(pictured->getControl(1)->isA("UCustomRadioButton")) << "no second picture";
    EXPECT_GT(pictured->getControl(1)->getFrame().left, 0) << "a row";
}

TEST_F(ControlViews, EdgeCasesOfTheFinishingSteps)
{
    OPtr<UView> page = holder.createView("Edges", controller);
    ASSERT_TRUE(page);
    // The nested radio buttons sit inside the groups and do not count here. A different number
    // would make the fixed indexes below point at other elements.
    ASSERT_EQ(page->getSubviewCount(), 17);

    auto* wide = static_cast<UTextDisplay*>(page->getSubviewAt(2));
    EXPECT_EQ(wide->getDisplayWidth(), 7);
    EXPECT_EQ(wide->getJustification(), 0x2);
    EXPECT_EQ(String(wide->getUnits()).narrowText(), std::string("dB"));
    EXPECT_TRUE(wide->getOwnSettings() & UTextDisplay::kOwnTitleColor);
    // "displaywidth" absent: -1 for a text, 0 for the other text kinds.
    EXPECT_EQ(static_cast<UTextDisplay*>(page->getSubviewAt(3))->getDisplayWidth(), -1);
    EXPECT_EQ(static_cast<UTextDisplay*>(page->getSubviewAt(4))->getDisplayWidth(), 0);

    // "radio|push" must set two flags together, "push" being the momentary one. The mask hides
    // whatever other flags the box carries.
    auto* box = static_cast<UCheckBoxBase*>(page->getSubviewAt(5));
    EXPECT_EQ(box->getCheckFlags() & (UCheckBoxBase::kRadio | UCheckBoxBase::kMomentary),
        UCheckBoxBase::kRadio | UCheckBoxBase::kMomentary);

    // A command of two parts names category and command; one of three parts neither.
    UView* two = page->getSubviewAt(6);
    // "Edit|Undo" is cut at the bar: the first part goes to the category, the second to the name.
    ASSERT_NE(two->attributes().find("commandCategory"), nullptr);
    EXPECT_STREQ(two->attributes().find("commandName")->getString8(), "Undo");
    UView* three = page->getSubviewAt(7);
    EXPECT_EQ(three->attributes().find("commandCategory"), nullptr);
    EXPECT_EQ(three->attributes().find("commandName"), nullptr);
    UView* keyed = page->getSubviewAt(8);
    EXPECT_STREQ(keyed->getTipexId(), "off");
    String tip;
    EXPECT_EQ(std::string(keyed->getTooltip(tip).narrowText()), "plain tip");

    auto* flashing = static_cast<USwitchBase*>(page->getSubviewAt(9));
    // The switch remembers its popup template by name and keeps two things for it as attributes:
    // the class name from "controller-id" and the controller this page was built with.
    EXPECT_STREQ(flashing->getPopupTemplateName(), "Picker");
    auto* controllerClass = flashing->attributes().find(UControl::kPopupTemplateCreateController);
    ASSERT_NE(controllerClass, nullptr);
    EXPECT_STREQ(controllerClass->getString8(), "PickController");
    EXPECT_EQ(flashing->attributes().getObject(UControl::kPopupTemplateController), static_cast<CmObject*>(controller.get()));

    auto* slider = static_cast<USlider*>(page->getSubviewAt(10));
    EXPECT_EQ(slider->getHandleSize(), 7);
    // Six digits carry no alpha, and the colour is made opaque: #00FF00 becomes 0xFF00FF00.
    EXPECT_EQ(slider->getBackColor(), UColor(0xFF00FF00));
    EXPECT_EQ(slider->getBarColor(), UColor(kGreen)) << "colours the element does not name stay the scheme's";

    // "vertical": the nested radio button lands in the group beside the inner view.
    UView* flat = page->getSubviewAt(11);
    ASSERT_EQ(flat->getSubviewCount(), 2);
    // The inner view is a subview but not a member; the radio button alone counts.
    EXPECT_EQ(static_cast<URadioGroup*>(flat)->countMembers(), 1);
    EXPECT_EQ(nameOf(*flat->getSubviewAt(0)), "inner");
    EXPECT_EQ(flat->getSubviewAt(0)->getSubviewCount(), 0);
    EXPECT_EQ(nameOf(*flat->getSubviewAt(1)), "nested");
    // Neither orientation: built as a tree, the nested control still joins the group.
    UView* nested = page->getSubviewAt(12);
    // The one subview is the inner view, which holds the button. Membership does not depend on
    // being a direct child, so the count is 1 here too.
    ASSERT_EQ(nested->getSubviewCount(), 1);
    ASSERT_EQ(nested->getSubviewAt(0)->getSubviewCount(), 1);
    ASSERT_EQ(static_cast<URadioGroup*>(nested)->countMembers(), 1);
    // The member follows its own name "member", not the "level" of the group around it.
    EXPECT_EQ(static_cast<URadioGroup*>(nested)->getMemberValue(0), controller->member.get());

    EXPECT_TRUE(static_cast<UControl*>(page->getSubviewAt(13))->isDefaultControl());
    EXPECT_FALSE(static_cast<UControl*>(page->getSubviewAt(0))->isDefaultControl());

    // With event texts the switch draws its bitmap through a delegated bitmap.
    UBitmap* drawn = static_cast<USwitchBase*>(page->getSubviewAt(14))->getImage();
    // The null test comes first so that isA is not called through a null pointer, and the type
    // must hold before the unchecked cast below.
    ASSERT_TRUE(drawn && drawn->isA("UAnimatedBitmap"));
    EXPECT_EQ(static_cast<UDelegatedBitmap*>(drawn)->getDelegate(), picture.get());
    // Its "onMousedown" names an animation of the skin, which plays on that bitmap.
    EXPECT_NE(UIEventCollection::instance().getHandler(page->getSubviewAt(14), 2), nullptr);
    // The element has both title="Stored" and title-value="caption". The value wins, so "Stored"
    // does not appear.
    EXPECT_EQ(nameOf(*page->getSubviewAt(15)), "Shown") << "the title value's text is the caption";
    // "rotate" names no animation of the skin: the holder's own turns the switch's bitmap.
    EXPECT_NE(UIEventCollection::instance().getHandler(page->getSubviewAt(16), 3), nullptr);
}

TEST_F(ControlViews, InTheHelpIdModeViewsAreNamedOrKeptFromTheTipKeys)
{
    OPtr<UView> plain = holder.createView("Edges", controller);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getSubviewAt(0)->find(kTipExViewNameAttribute), nullptr) << "outside the mode";

    // The mode is a global switch that takes effect while views are created, so it is set around
    // createView. The page built before it serves as the comparison.
    setTipExAutoAssign(true);
    OPtr<UView> page = holder.createView("Edges", controller);
    // Switched off before the next ASSERT, because a failed ASSERT returns at once and would leave
    // the mode on for later tests.
    setTipExAutoAssign(false);
    ASSERT_TRUE(page);
    auto* viewName = page->getSubviewAt(0)->find(kTipExViewNameAttribute);
    ASSERT_NE(viewName, nullptr);
    EXPECT_STREQ(viewName->getString8(), "level");
    UView* keyed = page->getSubviewAt(8);
    // A tipexID in the element opts the view out: it gets the no-assign mark instead of a view
    // name and keeps "off" as its id.
    EXPECT_NE(keyed->find(kNoTipExAutoAssignAttribute), nullptr);
    EXPECT_STREQ(keyed->getTipexId(), "off");
    EXPECT_EQ(keyed->find(kTipExViewNameAttribute), nullptr);
}

// Uses a small skin of its own with $V in titles and in a tip. The text, the knob and the switch
// put the variable's value in their names; the slider keeps the raw text.
TEST_F(ControlViews, TitlesAndTipsTakeTheSkinVariablesWhereTheKindSubstitutesThem)
{
    const char* variables = R"(<skin><templates><template name="Variables" size="0,0,200,200">
  <text title="$V" tip="about $V" size="0,0,60,20"/>
  <knob title="$V" size="0,0,20,20"/>
  <slider title="$V" size="0,0,60,10"/>
  <switch title="$V" style="onoff" size="0,0,60,20"/>
</template></templates></skin>)";
    holder.loadDescriptionFromText(variables, int32(std::strlen(variables)));
    // Opened before createView and alive until the end of the test, so $V has its value while the
    // views are built and also when the tooltip is read.
    UIWizard::VariableScope scope(&holder, "$V", u"Gain");
    OPtr<UView> page = holder.createView("Variables", controller);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->getSubviewCount(), 4);
    EXPECT_EQ(nameOf(*page->getSubviewAt(0)), "Gain");
    String tip;
    EXPECT_EQ(std::string(page->getSubviewAt(0)->getTooltip(tip).narrowText()), "about Gain");
    EXPECT_EQ(nameOf(*page->getSubviewAt(1)), "Gain");
    EXPECT_EQ(nameOf(*page->getSubviewAt(2)), "$V") << "a slider is named by its title as stored";
    EXPECT_EQ(nameOf(*page->getSubviewAt(3)), "Gain");
}

TEST_F(ControlViews, ElementsOfSizeZeroTakeTheSchemesSizes)
{
    UIElement* page = holder.getDescription()->findTemplate("Edges");
    ASSERT_NE(page, nullptr);
    OPtr<UView> parent = adoptRef(new UView(URect(0, 0, 100, 100), u"parent"));
    // Child 0 is the button without a size. The returned view already sits in parent without a
    // further call, which the subview count at the end confirms.
    UView* button = holder.createElementView(parent, *page->getChild(0), controller);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getFrame(), URect(0, 0, ViewTests::SchemeApplication::kButtonWidth, ViewTests::SchemeApplication::kButtonHeight));
    UView* box = holder.createElementView(parent, *page->getChild(1), controller);
    ASSERT_NE(box, nullptr);
    // The check box then fits its width to its box and title itself.
    EXPECT_EQ(box->getHeight(), kCheckBoxHeight);
    EXPECT_EQ(parent->getSubviewCount(), 2);
}

} // namespace Quillmark::ControlViewTests
