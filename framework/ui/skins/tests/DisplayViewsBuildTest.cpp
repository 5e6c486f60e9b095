/*
 * Builds views from small skin texts and checks their classes, frames and bound values. build
 * wraps the content in a skin with one template, loads it into the wizard, adds bitmaps made in
 * memory to the resources and creates "Page"; the tests mostly work on the first subview it
 * returns. Names in the skin reach their objects through the controller, which publishes the
 * fixture's values, or through valuedefine elements that the wizard resolves. Many tests then move
 * a value and look at the same view again. A later build replaces the page, so view pointers from
 * an earlier one must not be used after it.
 */
#include "base/objects/text/TranslationTable.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/application/expand/UExpandView.h"
#include "ui/application/handles/USizeHandle.h"
#include "ui/application/labels/UTextView.h"
#include "ui/controls/help/ULinkView.h"
#include "ui/controls/images/UAnimatedImage.h"
#include "ui/controls/images/UImage.h"
#include "ui/controls/tests/ImageTestSupport.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/bitmaps/UBitmapCollection.h"
#include "ui/graphics/bitmaps/UFilmStrip.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/resources/UIBitmapCollectionElement.h"
#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/model/UIRootElement.h"
#include "ui/views/animation/UFilmStripAnimation.h"
#include "ui/views/controller/FController.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/layout/UAlignView.h"
#include "ui/views/layout/URowColumn.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/matrix/UListBox.h"
#include "ui/views/matrix/UMatrixClient.h"
#include "ui/views/matrix/UMatrixValue.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/matrix/UPlugMatrixDef.h"
#include "ui/views/panes/UFrame.h"
#include "ui/views/panes/UMultiPane.h"
#include "ui/views/switching/UAlternateView.h"
#include "ui/views/switching/UExchangeableView.h"
#include "ui/views/switching/UTemplateList.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/DrawingTestSupport.h"
#include "ui/views/tests/GoldenPicture.h"
#include "ui/views/scheme/UScheme.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

// One namespace for the whole file: the helpers share a unity batch with other tests.
namespace Quillmark::DisplayViewBuildTests {

// A controller that publishes the objects of the tests by name and can make the view of
// a list box or matrix element itself.
class DisplayController : public FController {
public:
    // Null tells the wizard to build the view itself. Only the name "own" is taken over, so a case
    // picks the path by the name it uses.
    [[nodiscard]] UView* createView(UIElement* element) override
    {
        if (element->getName().compare(ConstString("own")) != 0)
            return nullptr;
        // The title marks the view as the controller's, and the cases recognise it by that.
        return new UView(URect(0, 0, 5, 5), u"controller's");
    }
    void publish(const char8* name, CmObject* object) { setObject(name, object, true); }
};

// The skin of one template "Page" with content in it and the resources the cases use.
std::string skinWith(const std::string& content)
{
    // The tag list "pages" serves the exchangeable cases that name it as their template list. The
    // content is put in as it stands, so it has to be well-formed on its own.
    return R"(<skin><resources><taglist name="pages"><item name="First" title="One"/><item name="Second" title="Two"/></taglist></resources>
<templates><template name="Page" size="0,0,400,300">)"
        + content + "</template></templates></skin>";
}

// How many pixels of two pictures of one size differ.
int32 differingPixels(UBitmap& one, UBitmap& other)
{
    // The loops run over the first picture's size, so the second must be at least as large.
    int32 count = 0;
    for (int32 y = 0; y < one.getHeight(); ++y) {
        for (int32 x = 0; x < one.getWidth(); ++x)
            count += ViewTests::pixelAt(one, x, y) != ViewTests::pixelAt(other, x, y) ? 1 : 0;
    }
    return count;
}

// A view's title is stored as its name, in wide characters. The tests use it to tell views apart.
std::string nameOf(const UView& view) { return String(view.getName()).narrowText(); }

// Holds the values, bitmaps, controller and wizard that the skins refer to. GoogleTest makes a new
// fixture for each test, so a value moved in one test is back at its start in the next.
struct DisplayViews : ::testing::Test {
    DisplayViews()
    {
        // These are the sizes that a label without a width or height receives. They are set here
        // so that expected frames do not depend on the scheme's defaults.
        application.scheme->setMetric(UScheme::kDataFieldWidth, 60);
        application.scheme->setMetric(UScheme::kDataFieldHeight, 18);
        // Lies strictly inside the range 0 to 3, so a test can move the value either way and cause
        // a real change.
        level->setValue(2);
        text->setText(u"from value");
        // These are the names by which name="level" or sizer="size" in a skin finds its object.
        for (auto [name, object] : std::vector<std::pair<const char8*, CmObject*>> { { "level", level.get() },
                 { "size", size.get() }, { "text", text.get() }, { "table", table.get() } })
            controller->publish(name, object);
    }

    // Builds the page of a skin with content; the page's first subview, or null.
    UView* build(const std::string& content)
    {
        const std::string skin = skinWith(content);
        // Drops the previous skin first, so that build can be called repeatedly within a test and
        // nothing of an earlier skin remains.
        holder.setDescription(nullptr);
        holder.loadDescriptionFromText(skin.c_str(), int32(skin.size()));
        // The test bitmaps exist only in memory and have no path to load from. They are therefore
        // added as elements between loading the skin and creating the view.
        UIElement* resources = holder.getDescription()->getRoot()->getResources();
        if (resources) {
            addBitmapElement(*resources, "picture", picture.get());
            addBitmapElement(*resources, "strip", strip.get());
            addBitmapElement(*resources, "framed", framed.get());
            // The cast is valid because the kind passed in belongs to this very class.
            auto* set = static_cast<UIBitmapCollectionElement*>(UIElement::createElement(UIBitmapCollectionElement::kKind));
            set->setName(String("set"));
            set->collection = adoptRef(new UBitmapCollection);
            set->collection->addBitmap(first.get(), "first");
            set->collection->addBitmap(second.get(), "second");
            resources->insertSortedChild(set);
        }
        // Assigning the page lets go of the one from the previous build.
        page = holder.createView("Page", useController ? controller.get() : nullptr);
        // Null covers a page that was not made as well as a page whose content gave no view.
        return page && page->getSubviewCount() > 0 ? page->getFirstSubview() : nullptr;
    }

    static void addBitmapElement(UIElement& resources, const char8* name, UBitmap* bitmap)
    {
        // An element goes through the same factory as one read from a skin, but gets its image
        // directly and not by a path.
        auto* element = static_cast<UIBitmapElement*>(UIElement::createElement(UIBitmapElement::kKind));
        element->setName(String(name));
        element->setImage(bitmap);
        resources.insertSortedChild(element);
    }

    // Red corners, green edges, a blue centre with a white cross through it.
    static OPtr<UBitmap> framedBitmap()
    {
        // The parts are 10 pixels wide at the borders, matching margins="10,10,10,10" in the
        // picture test. The cross gives the centre a pattern, so the way it is enlarged shows.
        // Later rectangles paint over earlier ones, so the order counts.
        OPtr<UBitmap> bitmap = ImageTests::paintedBitmap(40, 40, 0xFF00FF00);
        for (const Rect& corner : { Rect(0, 0, 10, 10), Rect(30, 0, 40, 10), Rect(0, 30, 10, 40), Rect(30, 30, 40, 40) })
            ImageTests::paintRect(*bitmap, corner, 0xFFFF0000);
        ImageTests::paintRect(*bitmap, Rect(10, 10, 30, 30), 0xFF0000FF);
        ImageTests::paintRect(*bitmap, Rect(18, 10, 22, 30), 0xFFFFFFFF);
        ImageTests::paintRect(*bitmap, Rect(10, 18, 30, 22), 0xFFFFFFFF);
        return bitmap;
    }

    // Members are destroyed in reverse order: the page goes first, while the bitmaps, values,
    // controller and wizard that its views refer to still exist, and the application goes last.
    ViewTests::SchemeApplication application;
    UIWizard holder;
    OPtr<DisplayController> controller = adoptRef(new DisplayController);
    OPtr<UIntValue> level = ViewTests::immediateValue(0, 3);
    OPtr<UIntValue> size = ViewTests::immediateValue(0, 500);
    OPtr<UStringValue> text = adoptRef(new UStringValue);
    OPtr<UMatrixValue> table = adoptRef(new UMatrixValue);
    OPtr<UBitmap> picture = ImageTests::paintedBitmap(40, 30, 0xFF00FF00);
    OPtr<UBitmap> first = ImageTests::paintedBitmap(4, 4, 0xFFFF0000);
    OPtr<UBitmap> second = ImageTests::paintedBitmap(4, 4, 0xFF0000FF);
    OPtr<UBitmap> framed = framedBitmap();
    // Four frames of 10 by 10 pixels in a bitmap of 10 by 40. The strip stands at frame 2, which
    // the animation test relies on to see whether that frame is kept.
    OPtr<UFilmStrip> strip = adoptRef(new UFilmStrip(ImageTests::paintedBitmap(10, 40, 0xFF0000FF), 4, false, 50, 2));
    OPtr<UView> page;
    // When this is false, build passes no controller, so the skin's names have to be resolved
    // without one.
    bool useController = true;
};

// An element, the class of the view it must become (empty: no view) and what else the
// view must show.
struct DisplayCase {
    const char* content;
    const char* viewClass;
    // Gets the fixture too, so a check can compare with the published values and move them. A case
    // without further demands leaves it out.
    std::function<void(UView&, DisplayViews&)> check = nullptr;
};

// The cases share one fixture and run in order, so a value that a check moves stays moved for the
// cases after it.
TEST_F(DisplayViews, EachKindBecomesItsClassBoundToItsValue)
{
    const std::vector<DisplayCase> cases = {
        { R"(<align name="level" size="0,0,50,20" group="g" style="right"/>)", "UAlignView",
            [](UView& view, DisplayViews&) {
                auto& align = static_cast<UAlignView&>(view);
                EXPECT_EQ(align.getStyle(), uint32(UAlignView::kRight));
                EXPECT_TRUE(align.isGroup("g"));
            } },
        { R"(<alternative name="level" style="resizeToChild"/>)", "UAlternateView",
            [](UView& view, DisplayViews& test) {
                EXPECT_EQ(static_cast<UAlternateView&>(view).getValueObject(), test.level.get());
            } },
        { R"(<image bitmap="picture" style="scale" size="1,2,80,60" title="shown"/>)", "UScaledImage",
            [](UView& view, DisplayViews& test) {
                EXPECT_EQ(static_cast<UImage&>(view).getBitmap(), test.picture.get());
                EXPECT_EQ(nameOf(view), "shown");
                // The size attribute is left, top, width and height, while the frame holds edges:
                // 1 + 80 = 81 and 2 + 60 = 62.
                EXPECT_EQ(view.getFrame(), URect(1, 2, 81, 62));
            } },
        { R"(<image bitmap="missing" size="0,0,10,10"/>)", "UImage",
            [](UView& view, DisplayViews&) { EXPECT_EQ(static_cast<UImage&>(view).countBitmaps(), 0); } },
        { R"(<label title="Plain" size="3,4,0,0"/>)", "ULabel",
            [](UView& view, DisplayViews&) {
                EXPECT_EQ(nameOf(view), "Plain");
                // Only the position is checked, since the width and height of 0 are filled in from
                // elsewhere and have a test of their own.
                EXPECT_EQ(view.getFrame().left, 3);
                EXPECT_EQ(view.getFrame().top, 4);
            } },
        { R"(<label name="text" title="Plain" just="right" size="0,0,80,20"/>)", "ULabel",
            [](UView& view, DisplayViews&) {
                EXPECT_EQ(nameOf(view), "from value") << "the value's text in place of the title";
                EXPECT_EQ(static_cast<ULabel&>(view).getAlignment() & ULabel::kRight, ULabel::kRight);
            } },
        { R"(<textview name="text" title="Words" maxwidth="100" style="edit" size="0,0,50,20"/>)", "UTextView",
            [](UView& view, DisplayViews& test) {
                auto& textView = static_cast<UTextView&>(view);
                EXPECT_EQ(textView.getValue(), test.text.get());
                EXPECT_EQ(textView.getStyle() & UTextView::kEdit, UTextView::kEdit);
            } },
        { R"(<expandable name="level" sizer="size" title="More" base="Head" expandtemplate="Body" id="x" size="0,0,50,20"/>)",
            "UExpandView",
            [](UView& view, DisplayViews& test) {
                auto& expand = static_cast<UExpandView&>(view);
                // Two values are bound at once: name gives the open or closed state, and sizer the
                // size.
                EXPECT_EQ(expand.getStateValue(), test.level.get());
                EXPECT_EQ(expand.getSizeValue(), test.size.get());
            } },
        { R"(<rowcol title="rows" style="vertical" spacing="1,2,3,4" rowheight="20" size="0,0,50,80"/>)", "URowColumn",
            [](UView& view, DisplayViews&) {
                const ULayout& layout = static_cast<URowColumn&>(view).getLayout();
                EXPECT_EQ(nameOf(view), "rows");
                // The four numbers of spacing are the two margins followed by the two gaps, and
                // rowheight ends up as the cell size.
                EXPECT_EQ(layout.marginX, 1);
                EXPECT_EQ(layout.marginY, 2);
                EXPECT_EQ(layout.spacingX, 3);
                EXPECT_EQ(layout.spacingY, 4);
                EXPECT_EQ(layout.cellSize, 20);
            } },
        { R"(<decor style="solidrect" bgcolor="#FF0000" title="box" attach="all" size="0,0,50,20"/>)", "UFrame",
            [](UView& view, DisplayViews&) {
                auto& frame = static_cast<UFrame&>(view);
                EXPECT_EQ(frame.getKind(), int32(UFrame::kSolidRect));
                // A colour of six digits carries no alpha and is read as opaque, hence the leading
                // FF.
                EXPECT_EQ(frame.getBrush().getColor(), UColor(0xFFFF0000));
                EXPECT_EQ(nameOf(view), "box");
                // "all" sets the complete attachment mask, not just the four edges by name.
                EXPECT_EQ(view.getAttach(), uint32(UView::kAttachMask));
            } },
        { R"(<multipane name="level" style="tabsTop" title="panes" size="0,0,100,60"><view title="a" size="0,0,10,10"/>
              <view title="b" size="0,0,10,10"/><view title="c" size="0,0,10,10"/></multipane>)",
            "UMultiPane",
            [](UView& view, DisplayViews& test) {
                auto& panes = static_cast<UMultiPane&>(view);
                EXPECT_EQ(panes.getStyle(), uint32(UMultiPane::kTabsTop));
                EXPECT_EQ(nameOf(view), "panes");
                ASSERT_EQ(panes.getPaneCount(), 3);
                // The value leaves 2 for 1, so the pane can only match if the view was told of the
                // change.
                test.level->setValue(1);
                EXPECT_EQ(panes.getActiveIndex(), 1) << "the multi-pane follows its value";
            } },
        { R"(<listbox name="level" title="Levels" size="0,0,80,60"/>)", "UListBox",
            [](UView& view, DisplayViews& test) {
                EXPECT_EQ(static_cast<UListBox&>(view).getValueObject(), test.level.get());
            } },
        { R"(<listbox name="own" size="0,0,80,60"/>)", "UView",
            [](UView& view, DisplayViews&) { EXPECT_EQ(nameOf(view), "controller's"); } },
        { R"(<a href="http://example.org/" title="%url" size="0,0,80,20"/>)", "ULinkView",
            [](UView& view, DisplayViews&) {
                auto& link = static_cast<ULinkView&>(view);
                EXPECT_EQ(String(link.getURL()).narrowText(), std::string("http://example.org/"));
                // The inner view exists because the link has a title. It must be there before its
                // name is read.
                ASSERT_NE(link.getInnerView(), nullptr);
                EXPECT_EQ(nameOf(*link.getInnerView()), "http://example.org/") << "the link text as its title";
            } },
        { R"(<a name="text" href="http://example.org/" size="0,0,80,20"/>)", "ULinkView",
            [](UView& view, DisplayViews&) {
                auto& link = static_cast<ULinkView&>(view);
                // A bound text value replaces the href, so the address in the skin no longer
                // counts.
                EXPECT_EQ(String(link.getURL()).narrowText(), std::string("from value"));
                EXPECT_EQ(link.getInnerView(), nullptr) << "no title: a plain link";
            } },
        { R"(<matrix name="table" size="0,0,200,100"><columns style="move|size" autosave="tableSetup">
              <column name="first" title="First" width="50" minwidth="20" disable="move"/>
              <column name="second" title="Second" width="60" style="bitmap" bitmap="picture"/></columns>
              <property name="backColor" value="#0000FF"/><property name="lineColor1" value="not a colour"/></matrix>)",
            "UMatrixView",
            [](UView& view, DisplayViews& test) {
                auto& matrix = static_cast<UMatrixView&>(view);
                UPlugMatrixDef* definition = test.table->getDefinition();
                // The definition belongs to the value "table", and the view works on that same
                // object. The columns declared in the skin therefore appear in the value's
                // definition.
                EXPECT_EQ(matrix.getDefinition(), definition);
                // The later checks reach into columns by index, so a wrong count has to stop them.
                ASSERT_EQ(definition->getColumnCount(), 2);
                EXPECT_EQ(definition->findColumn("second"), 1);
                UColumnList* columns = matrix.getColumnList();
                ASSERT_EQ(columns->getColumnCount(), 2);
                EXPECT_EQ(columns->getColumn(0)->getWidth(), 50);
                // The style "move|size" on the columns element applies to the whole list, and
                // disable="move" takes the flag away again for this one column.
                EXPECT_FALSE(columns->getColumn(0)->hasFlags(UColumn::kMovable)) << "disabled for the column";
                EXPECT_TRUE(columns->getColumn(1)->hasFlags(UColumn::kMovable));
                EXPECT_STREQ(columns->getAutosaveName().narrowText(), "tableSetup");
                UMatrixClient* client = matrix.getMatrixClient();
                // The property's name selects the colour, and its value is parsed like any other
                // skin colour.
                EXPECT_EQ(client->colorAt(UMatrixDef::kBackColor), UColor(0xFF0000FF));
                EXPECT_EQ(client->colorAt(UMatrixDef::kLineColor1), UColor(kWhite)) << "the fallback colour";
            } },
        { R"(<matrix name="level" size="0,0,200,100"/>)", "" },
        { R"(<matrix name="own" size="0,0,200,100"/>)", "UView",
            [](UView& view, DisplayViews&) { EXPECT_EQ(nameOf(view), "controller's"); } },
        { R"(<sizehandle size="0,0,10,10"/>)", "UView",
            [](UView& view, DisplayViews&) { EXPECT_NE(dynamic_cast<USizeHandle*>(&view), nullptr); } },
        { R"(<exchangeable name="level" size="0,0,50,50"><item name="PageA" title="A"/><item name="PageB" title="B"/></exchangeable>)",
            "UExchangeableView",
            [](UView& view, DisplayViews& test) {
                auto& exchangeable = static_cast<UExchangeableView&>(view);
                UTemplateList* list = exchangeable.getTemplateList();
                ASSERT_EQ(list->countEntries(), 2);
                EXPECT_STREQ(list->getTemplateName(1), "PageB");
                EXPECT_EQ(exchangeable.getValueObject(), test.level.get());
                // The view keeps the controller because it needs one for the pages it creates
                // later.
                EXPECT_EQ(exchangeable.getController(), test.controller.get());
            } },
        { R"(<exchangeable templatelist="pages" size="0,0,50,50"><item name="Ignored"/></exchangeable>)",
            "UExchangeableView",
            [](UView& view, DisplayViews&) {
                UTemplateList* list = static_cast<UExchangeableView&>(view).getTemplateList();
                // The named tag list wins over the item child, so the two entries of "pages" count
                // and "Ignored" does not.
                ASSERT_EQ(list->countEntries(), 2);
                EXPECT_STREQ(list->getTemplateName(0), "First");
                EXPECT_EQ(std::u16string(list->getTitle(1)), u"Two");
            } },
        { R"(<exchangeable templatelist="nowhere" size="0,0,50,50"/>)", "" },
        { R"(<hoverpad name="level" show-delay="20" hide-delay="30" size="0,0,50,50"/>)", "UHoverPad",
            [](UView& view, DisplayViews& test) {
                EXPECT_EQ(static_cast<UControl&>(view).getValueObject(), test.level.get());
            } },
        { R"(<dragpad name="level" source="a|b" target="b" size="0,0,50,50"/>)", "UDragPad",
            [](UView& view, DisplayViews& test) {
                EXPECT_EQ(static_cast<UControl&>(view).getValueObject(), test.level.get());
            } },
        // A skin read from text runs no scripts, so no script is found.
        { R"(<graphics script="painter" size="0,0,50,50"/>)", "" },
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.content);
        UView* view = build(c.content);
        // An empty class name demands that no view be made, as for a matrix named after the number
        // "level" or an exchangeable whose list "nowhere" does not exist.
        if (!*c.viewClass) {
            EXPECT_EQ(view, nullptr);
            continue;
        }
        ASSERT_NE(view, nullptr);
        // This compares the name that the class reports. A size handle reports "UView", which is
        // why its case adds a dynamic_cast.
        EXPECT_STREQ(view->getClassName(), c.viewClass);
        // EXPECT_STREQ does not end the test, and the checks cast to the expected class without
        // testing it. The second comparison keeps a view of another class away from them.
        if (c.check && std::strcmp(view->getClassName(), c.viewClass) == 0)
            c.check(*view, *this);
    }
}

TEST_F(DisplayViews, ALabelTakesTheDataFieldSizeOfTheSchemeWhereItsSizeIsZero)
{
    UView* label = build(R"(<label title="Plain" size="3,4,0,10" style="autowidth"/>)");
    ASSERT_NE(label, nullptr);
    // The height of 10 is given, so the bottom is 4 + 10 = 14. The right edge is left unchecked
    // because "autowidth" makes it depend on the text.
    EXPECT_EQ(label->getFrame().bottom, 14);
    UView* sized = build(R"(<label title="Plain" size="3,4,70,0"/>)");
    ASSERT_NE(sized, nullptr);
    // The height of 0 becomes the scheme's 18, so the bottom is 4 + 18 = 22. The width of 70 was
    // given and stays, which makes the right edge 73.
    EXPECT_EQ(sized->getFrame(), URect(3, 4, 73, 22));
}

TEST_F(DisplayViews, ALabelTranslatesTheSkinVariablesInItsTitleUnlessTheTitleIsUntranslated)
{
    // This table is shared by the whole process, so what is switched on here would also affect
    // tests that run later.
    TranslationTable* table = TranslationTable::instance();
    ASSERT_NE(table, nullptr);
    table->setLanguageCode("de");
    table->addTranslation(u"Gain", "de", u"Pegel");
    table->setEnabled(true);
    // The variable is replaced first and the result is translated after that: "[w]" becomes
    // "Gain", and "Gain" becomes "Pegel".
    build(R"(<mutable variable="[w]" setting="Gain"><label title="[w]" size="0,0,80,20"/>
        <label titleNT="[w]" size="0,20,80,20"/></mutable>)");
    // Switched off before the first assertion, since a failing ASSERT leaves the test at once and
    // would skip this.
    table->setEnabled(false);
    ASSERT_TRUE(page);
    // The mutable element makes no view itself, so the two labels are direct children of the page.
    ASSERT_EQ(page->getSubviewCount(), 2);
    EXPECT_EQ(String(page->getSubviewAt(0)->getName()).wideText(), std::u16string(u"Pegel"));
    EXPECT_EQ(nameOf(*page->getSubviewAt(1)), "Gain") << "titleNT: the variable's value as it stands";
}

TEST_F(DisplayViews, WithoutAControllerAMatrixOrAnUnboundViewComesFromTheSkinAlone)
{
    useController = false;
    // No controller is there to supply the view or a matrix value, so nothing can be built.
    EXPECT_EQ(build(R"(<matrix name="own" size="0,0,200,100"/>)"), nullptr);
    // A list box needs no value to exist, so here the element makes its own class.
    UView* list = build(R"(<listbox name="own" size="0,0,80,60"/>)");
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->getClassName(), "UListBox");
}

TEST_F(DisplayViews, ImagesShowTheirCollectionOrTheirPropertyBitmapsAndFollowTheControllersValue)
{
    auto* collected = static_cast<UImage*>(build(R"(<image name="level" collection="set" bitmap="picture" size="0,0,4,4"/>)"));
    ASSERT_NE(collected, nullptr);
    ASSERT_EQ(collected->countBitmaps(), 2) << "the collection in place of the bitmap";
    EXPECT_EQ(collected->getBitmapAt(0), first.get());
    EXPECT_EQ(collected->getValueObject(), level.get());
    // The value is the index of the bitmap shown, so 1 selects the second of the collection.
    level->setValue(1);
    EXPECT_EQ(collected->getBitmap(), second.get());

    // The bitmap attribute gives one picture and the first property another. "other" is the wrong
    // property name, and "nothing" names no resource, so both are passed over.
    auto* listed = static_cast<UImage*>(build(R"(<image name="level" bitmap="picture" size="0,0,4,4">
        <property name="bitmap" value="picture"/><property name="other" value="picture"/><property name="bitmap" value="nothing"/></image>)"));
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->countBitmaps(), 2) << "the bitmap, then the one property bitmap found";
    EXPECT_EQ(listed->getValueObject(), level.get());

    auto* plain = static_cast<UImage*>(build(R"(<image name="level" bitmap="picture" size="0,0,4,4"/>)"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getValueObject(), nullptr) << "only images given bitmaps by the skin follow a value";
}

TEST_F(DisplayViews, AnAnimatedImageFollowsItsValueFromTheFirstFrameInTheGivenMode)
{
    // The property's two words go to two settings: "repeat" to the animation's mode and "backward"
    // to its play direction.
    UView* view = build(R"(<image name="level" bitmap="strip" style="animate" size="0,0,10,10">
        <property name="animation-mode" value="backward|repeat"/></image>)");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isA("UAnimatedImage"));
    auto& image = static_cast<UAnimatedImage&>(*view);
    // The value drives the animation and not the choice among several bitmaps, hence a different
    // getter from that of a plain image.
    EXPECT_EQ(image.getControlValue(), level.get());
    UFilmStripAnimation* animation = image.getAnimation();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getMode(), 1);
    EXPECT_EQ(animation->getPlayMode(), int32(UAnimation::kPlayBackward));

    // Without a name no value is bound, and without the property the mode comes from the strip.
    auto* unbound = static_cast<UAnimatedImage*>(build(R"(<image bitmap="strip" style="animate" size="0,0,10,10"/>)"));
    ASSERT_NE(unbound, nullptr);
    EXPECT_EQ(unbound->getControlValue(), nullptr);
    EXPECT_EQ(unbound->getAnimation()->getFrame(), 2) << "without a value the strip's frame stays";
    EXPECT_EQ(unbound->getAnimation()->getMode(), 1) << "no mode property: the image's own loop";
}

TEST_F(DisplayViews, AScaledTiledMarginImageEqualsItsCodeBuiltReference)
{
    UView* built = build(R"(<image bitmap="framed" style="scale|tiledmargin" margins="10,10,10,10" size="0,0,120,80"/>)");
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(built->isA("UScaledMarginImage"));
    // The page gives up the view here, and adoptRef below takes over that reference, so the view
    // ends up with a single owner, the new root.
    page->removeSubview(built);
    ImageTests::PictureRoot fromSkin(120, 80);
    fromSkin.paint(adoptRef(built));

    ImageTests::PictureRoot fromCode(120, 80);
    // The last rectangle holds four margin widths and not edges, just like the margins attribute
    // in the skin.
    fromCode.paint(UImage::create(URect(0, 0, 120, 80), framed.get(), UImage::kScaledMargin, URect(10, 10, 10, 10)));
    // Three samples for three parts: a corner, the middle of the top edge, and a point in the
    // centre beside the white cross. They also make sure that two equally blank pictures would not
    // pass.
    EXPECT_EQ(ViewTests::pixelAt(*fromSkin.bitmap, 2, 2), 0xFFFF0000u);
    EXPECT_EQ(ViewTests::pixelAt(*fromSkin.bitmap, 60, 5), 0xFF00FF00u);
    EXPECT_EQ(ViewTests::pixelAt(*fromSkin.bitmap, 25, 25), 0xFF0000FFu);
    EXPECT_EQ(differingPixels(*fromSkin.bitmap, *fromCode.bitmap), 0)
        << "the skin's image draws exactly as the one made in code";
    // The comparison above still passes if both pictures change in the same way. The stored
    // picture catches that.
    ViewTests::expectGoldenPicture(*fromSkin.bitmap, std::string(QM_FIXTURE_DIR) + "/golden", "skin-scaled-margin-image", 16, 40);
}

TEST_F(DisplayViews, ALocalModeValueDrivesAnAlternativeToOnePageAndRefitsIt)
{
    // A valuedefine makes no view, so the alternative is the page's first subview. The setting 1
    // selects its second child from the start.
    UView* view = build(R"(<valuedefine name="mode" type="int" scope="local" max="1" setting="1"/>
        <alternative name="mode" style="resizeToChild" size="10,10,0,0">
          <view title="small" size="0,0,20,10"/><view title="large" size="0,0,60,30"/></alternative>)");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isA("UAlternateView"));
    auto& alternative = static_cast<UAlternateView&>(*view);
    // The value is declared in the skin and not published by the controller, so the test has to
    // ask the wizard for it by name.
    OPtr<CmObject> mode = holder.resolveValue("mode", controller.get());
    ASSERT_TRUE(mode);
    EXPECT_EQ(alternative.getValueObject(), mode.get());
    ASSERT_NE(alternative.getCurrentView(), nullptr);
    EXPECT_EQ(nameOf(*alternative.getCurrentView()), "large");
    EXPECT_FALSE(alternative.getSubviewAt(0)->isVisible());
    // The size gives only the position 10,10. Width and height come from the large page: 10 + 60 =
    // 70 and 10 + 30 = 40.
    EXPECT_EQ(alternative.getFrame(), URect(10, 10, 70, 40));

    auto* value = static_cast<UValue*>(mode.get());
    // Changes must reach the view within setValue, because the checks follow directly after it.
    value->setImmediate(true);
    value->setValue(0);
    EXPECT_EQ(nameOf(*alternative.getCurrentView()), "small");
    EXPECT_TRUE(alternative.getSubviewAt(0)->isVisible());
    EXPECT_FALSE(alternative.getSubviewAt(1)->isVisible());
    // The small page measures 20 by 10, which gives the edges 30 and 20.
    EXPECT_EQ(alternative.getFrame(), URect(10, 10, 30, 20)) << "refitted to the page shown";
}

TEST_F(DisplayViews, AVisibleSwitchAmongTheAlternativesTellsItsValueWhetherItsPageShows)
{
    // The switch is itself the second page, so mode 1 shows it and mode 0 hides it.
    UView* view = build(R"(<valuedefine name="mode" type="int" scope="local" max="1" setting="0"/>
        <valuedefine name="shown" type="int" scope="local" max="1" setting="0"/>
        <alternative name="mode" size="0,0,60,30"><view title="first" size="0,0,60,30"/>
          <control class="visible-switch" name="shown" style="show-on|hide-off" size="0,0,60,30"/></alternative>)");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isA("UAlternateView"));
    auto& alternative = static_cast<UAlternateView&>(*view);
    ASSERT_EQ(alternative.getSubviewCount(), 2);
    // The cast to UControl below relies on this class.
    ASSERT_TRUE(alternative.getSubviewAt(1)->isA("UVisibiltySwitchControl"));
    OPtr<CmObject> mode = holder.resolveValue("mode", controller.get());
    OPtr<CmObject> shown = holder.resolveValue("shown", controller.get());
    ASSERT_TRUE(mode && shown);
    // This is the value that selects the page, and it hides the fixture's member of the same name
    // for the rest of the test.
    auto* page = static_cast<UValue*>(mode.get());
    auto* flag = static_cast<UValue*>(shown.get());
    EXPECT_EQ(static_cast<UControl*>(alternative.getSubviewAt(1))->getValueObject(), flag);
    page->setImmediate(true);
    page->setValue(1);
    // Nothing sets this value directly. "show-on" makes the control do it when it becomes visible.
    EXPECT_EQ(flag->getValue(), 1) << "shown: its value's maximum";
    page->setValue(0);
    // "hide-off" is the opposite direction: hiding the page puts the value back.
    EXPECT_EQ(flag->getValue(), 0) << "hidden: its value's minimum";
}

TEST_F(DisplayViews, AMatrixBuiltAgainOverItsValueKeepsTheColumnsDeclaredFirst)
{
    // The columns carry no title or style, so only their names and widths take part.
    const char* matrix = R"(<matrix name="table" size="0,0,200,100"><columns>
        <column name="first" width="50"/><column name="second" width="60"/></columns></matrix>)";
    // The counter hides the method of the same name, hence this->build. Three builds meet the same
    // table value, and columns added anew each time would come to 6.
    for (int32 build = 0; build < 3; ++build)
        ASSERT_NE(this->build(matrix), nullptr);
    EXPECT_EQ(table->getDefinition()->getColumnCount(), 2);
    auto* view = static_cast<UMatrixView*>(page->getFirstSubview());
    EXPECT_EQ(view->getColumnList()->getColumnCount(), 2);
    EXPECT_EQ(table->getDefinition()->getView(), view) << "the value's definition draws in the latest view";
}

// A progress bar that the scheme makes while a test runs.
struct ProgressBarMaker {
    // The creator is installed for the life of the object and set to null afterwards, so a scheme
    // without a progress bar is the state before and after.
    ProgressBarMaker() { UScheme::setControlCreator(UScheme::kProgressBar, make); }
    ~ProgressBarMaker() { UScheme::setControlCreator(UScheme::kProgressBar, nullptr); }
    // The destructor of a copy would remove the creator while the first object is still in use.
    ProgressBarMaker(const ProgressBarMaker&) = delete;
    ProgressBarMaker& operator=(const ProgressBarMaker&) = delete;

    static OPtr<UView> make(const URect& rect, int32 style, UValue* value, const char16*)
    {
        // Records the arguments before making a plain view, since the view does not show which
        // style and value it was asked for.
        made.push_back({ rect, style, value });
        return adoptRef(new UView(rect, u"progress"));
    }
    struct Made {
        URect rect;
        int32 style;
        UValue* value;
    };
    // Static because the creator is a plain function without an object to store into. Entries
    // therefore outlive a maker, and a test clears the list before it counts.
    static inline std::vector<Made> made;
};

TEST_F(DisplayViews, AProgressBarIsTheSchemesProgressControl)
{
    // This has to run before the maker exists, as it shows that without a creator the element
    // gives no view.
    EXPECT_EQ(build(R"(<progressbar name="level" size="0,0,100,10"/>)"), nullptr) << "a scheme without one";
    ProgressBarMaker maker;
    ProgressBarMaker::made.clear();
    UView* bar = build(R"(<progressbar name="level" style="border|nodigits" size="1,2,10,100"/>)");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(nameOf(*bar), "progress");
    ASSERT_EQ(ProgressBarMaker::made.size(), 1u);
    // Left 1 plus width 10 is 11, and top 2 plus height 100 is 102.
    EXPECT_EQ(ProgressBarMaker::made[0].rect, URect(1, 2, 11, 102));
    // "border" is 0x1 and "nodigits" 0x2. The creator receives the flags as the element holds
    // them.
    EXPECT_EQ(ProgressBarMaker::made[0].style, 3);
    EXPECT_EQ(ProgressBarMaker::made[0].value, level.get());
}

} // namespace Quillmark::DisplayViewBuildTests
