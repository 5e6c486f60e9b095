/*
 * Builds container views from skin text and checks the class, attributes and behaviour they end up
 * with. The main test runs a table: a piece of content goes into a page template, the fixture
 * loads the skin and creates the page, and the page's first subview is compared by class name and
 * passed to the case's own check. The cases share one controller and its published values, so a
 * value changed in one case stays changed in the next unless it is put back. A second test builds
 * with a holder that is not the current one and then makes the views build again.
 */
#include "base/core/object/IPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/application/expand/UExpandView.h"
#include "ui/application/rack/URackView.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/controls/scrolldisplay/UScrollDisplay.h"
#include "ui/controls/tests/ImageTestSupport.h"
#include "ui/controls/text/UTextDisplay.h"
#include "ui/graphics/UBitmap.h"
#include "ui/skins/containers/UCustomView.h"
#include "ui/skins/containers/UCustomViewSettings.h"
#include "ui/skins/containers/UDependentContentView.h"
#include "ui/skins/containers/UExtensibleView.h"
#include "ui/skins/containers/UViewListDescription.h"
#include "ui/skins/containers/UViewListInjectionController.h"
#include "ui/skins/containers/UViewListView.h"
#include "ui/skins/containers/UWindowComposerController.h"
#include "ui/skins/containers/UWindowComposerDescription.h"
#include "ui/skins/containers/UWindowComposerView.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/model/UIRootElement.h"
#include "ui/views/controller/FController.h"
#include "ui/views/layout/USeparatorView.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UScrollView.h"
#include "ui/views/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

// One namespace for the whole file: the helpers share a unity batch with other tests.
namespace Quillmark::ContainerViewBuildTests {

// A controller that publishes the objects of the tests by name, and one sub-controller
// "sub".
class PublishingController : public FController {
public:
    // Opens setObject to the tests. Null under a name withdraws the object, as the fixture's
    // destructor does.
    void publish(const char8* name, CmObject* object) { setObject(name, object, true); }
    IController* getSubController(const char8* name) override
    {
        // The returned pointer is borrowed, as the controller itself keeps sub alive. A name other
        // than "sub" gives null.
        return std::strcmp(name, "sub") == 0 ? sub.get() : nullptr;
    }
    OPtr<FController> sub = adoptRef(new FController);
};

// The template name of a view built from a template; empty for any other view.
std::string templateOf(const UView* view)
{
    // The type test has to come before the cast, which checks nothing itself. Null gives an empty
    // string too, so a missing view fails a comparison with a name and does not crash the test.
    if (!view || !view->isTypeOf("UBaseView", true))
        return {};
    return static_cast<const UBaseView*>(view)->getTemplateName().narrowText();
}

// The skin of the templates the container views build from, and of one template "Page"
// with content in it.
std::string skinWith(const std::string& content)
{
    // Head and Body differ in height, 20 and 40, and are the pieces the containers build; the
    // content under test goes into Page. The two font entries name sheets that this text does not
    // define, so build adds them as elements before it creates a view.
    return R"(<skin><resources>
<bitmapfont name="opaque" bitmap="opaquesheet" chars="0123456789" columns="10"/>
<bitmapfont name="clear" bitmap="clearsheet" chars="0123456789" columns="10"/>
</resources><templates>
<template name="Head" size="0,0,100,20"/>
<template name="Body" size="0,0,100,40"/>
<template name="Page" size="0,0,400,300">)"
        + content + R"(</template></templates>
<windowcomposer name="Main"><item name="Body" location="center"/><item name="Head" location="top" style="optional default-show"/>
</windowcomposer>
<customsettings name="Panel" title="Panel"><customitem name="Head" title="H"/><customitem name="Body" title="B"/></customsettings>
</skin>)";
}

// narrowText points into a temporary String, so the characters are copied into the result before
// that String goes.
std::string nameOf(const UView& view) { return String(view.getName()).narrowText(); }

struct ContainerViews : ::testing::Test {
    ContainerViews()
    {
        // A distinct colour for the list background lets the bitmap font cases recognise it on the
        // scroller.
        application.scheme->setColor(UScheme::kListBack, UColor(kListBack), 0);
        for (auto [name, object] : std::vector<std::pair<const char8*, CmObject*>> { { "level", level.get() },
                 { "own", settings.get() }, { "ticker", ticker.get() }, { "mode", mode.get() } })
            controller->publish(name, object);
    }
    // The settings hold the controller that built their view: the controller lets go of
    // them first.
    ~ContainerViews() override { controller->publish("own", nullptr); }

    // Builds the page of a skin with content; the page's first subview, or null.
    UView* build(const std::string& content)
    {
        const std::string skin = skinWith(content);
        // Lets go of the previous case's skin first, so that a case is built from its own text
        // alone.
        holder.setDescription(nullptr);
        holder.loadDescriptionFromText(skin.c_str(), int32(skin.size()));
        UIElement* resources = holder.getDescription()->getRoot()->getResources();
        addBitmapElement(*resources, "opaquesheet", opaqueSheet.get());
        addBitmapElement(*resources, "clearsheet", clearSheet.get());
        // The sheets must be in the resources by now, since a bitmap font draws from its bitmap.
        // The assignment releases the previous page, so a view returned by an earlier call must
        // not be used after this one.
        page = holder.createView("Page", controller.get());
        return page && page->getSubviewCount() > 0 ? page->getFirstSubview() : nullptr;
    }

    static void addBitmapElement(UIElement& resources, const char8* name, UBitmap* bitmap)
    {
        // The static cast rests on the kind passed to createElement. Name and image are set before
        // the element goes into the sorted list, so nothing about it changes once it has its
        // place.
        auto* element = static_cast<UIBitmapElement*>(UIElement::createElement(UIBitmapElement::kKind));
        element->setName(String(name));
        element->setImage(bitmap);
        resources.insertSortedChild(element);
    }

    // Dependents are kept by the update handler: it must exist before the views watch.
    UpdateHandler* updates = UpdateHandler::instance();
    ViewTests::SchemeApplication application;
    UIWizard holder;
    OPtr<PublishingController> controller = adoptRef(new PublishingController);
    OPtr<UIntValue> level = ViewTests::immediateValue(0, 3);
    OPtr<UCustomViewSettings> settings = adoptRef(new UCustomViewSettings(u"Own", u"Own settings"));
    OPtr<UStringValue> ticker = adoptRef(new UStringValue);
    OPtr<UIntValue> mode = ViewTests::immediateValue(0, 1);
    // Both sheets are 100 by 10 pixels, which makes ten cells of 10 by 10 for the ten characters
    // of the fonts. They differ in alpha alone, 0xFF here and 0 in the next.
    OPtr<UBitmap> opaqueSheet = ImageTests::paintedBitmap(100, 10, 0xFF00FF00);
    OPtr<UBitmap> clearSheet = ImageTests::paintedBitmap(100, 10, 0x0000FF00);
    static constexpr uint32 kListBack = 0xFF123456;
    // Declared last and so the first member to be destroyed: the views go while the values, the
    // controller and the holder they were built with still exist.
    OPtr<UView> page;
};

// An element, the class of the view it must become (empty: no view) and what else the
// view must show.
struct ContainerCase {
    const char* content;
    const char* viewClass;
    // Stays null where the class name, or the absence of a view, is the whole of the case.
    std::function<void(UView&, ContainerViews&)> check = nullptr;
};

TEST_F(ContainerViews, EachKindBecomesItsClassWithItsAttributes)
{
    const std::vector<ContainerCase> cases = {
        { R"(<rack name="level" title="slots" style="vertical" spacing="1,2,3,4" size="0,0,100,200">
              <expandable id="a" title="A" base="Head" expandtemplate="Body" size="0,0,100,20"/>
              <label title="between"/>
              <expandable id="b" title="B" base="Head" expandtemplate="Body" size="0,0,100,20"/></rack>)",
            "URackView",
            [](UView& view, ContainerViews& test) {
                // The casts in these checks test nothing; they rely on the loop below, which
                // compares the class name before it runs a check.
                auto& rack = static_cast<URackView&>(view);
                // The title becomes the name of the view, while the name attribute picks the value
                // from the controller.
                EXPECT_EQ(nameOf(view), "slots");
                EXPECT_EQ(rack.getValue(), test.level.get());
                // The four numbers of the spacing attribute are marginX, marginY, spacingX and
                // spacingY, in that order.
                const ULayout& layout = rack.getLayout();
                EXPECT_EQ(layout.marginX, 1);
                EXPECT_EQ(layout.marginY, 2);
                EXPECT_EQ(layout.spacingX, 3);
                EXPECT_EQ(layout.spacingY, 4);
                EXPECT_EQ(layout.getStyle() & ULayout::kVertical, uint32(ULayout::kVertical));
                // Of the three children two are slots. The label between them is passed over, so
                // index 1 is "b".
                ASSERT_EQ(rack.getExpandViewCount(), 2) << "the expand views among the children are its slots";
                // With a std::string on one side the characters are compared; two char pointers
                // would compare addresses.
                EXPECT_EQ(String(rack.getExpandView(1)->getId()).narrowText(), std::string("b"));
            } },
        { R"(<rack size="0,0,100,200"/>)", "URackView",
            [](UView& view, ContainerViews&) { EXPECT_EQ(static_cast<URackView&>(view).getValue(), nullptr); } },
        { R"(<extensible name="level" base="Head" extension="Body" style="separator|bottom|resize|full-sep" separator-size="6"
              min-topleft="5" min-bottomright="7" size="0,0,100,20"/>)",
            "UExtensibleView",
            [](UView& view, ContainerViews& test) {
                auto& extensible = static_cast<UExtensibleView&>(view);
                EXPECT_EQ(templateOf(extensible.getBase()), "Head");
                EXPECT_EQ(extensible.getStyle(),
                    uint32(UExtensibleView::kSeparator | UExtensibleView::kBottom | UExtensibleView::kResize
                        | UExtensibleView::kFullSeparator));
                EXPECT_EQ(extensible.getExtension(), nullptr) << "the value is 0";
                // The value drives the view: 1 brings the extension, and the separator is read
                // while the view is extended.
                test.level->setValue(1);
                EXPECT_EQ(templateOf(extensible.getExtension()), "Body");
                USeparatorView* separator = extensible.getSeparator();
                ASSERT_NE(separator, nullptr);
                EXPECT_EQ(separator->getThickness(), 6);
                EXPECT_EQ(separator->getMinFirst(), 5);
                EXPECT_EQ(separator->getMinSecond(), 7);
                // Puts the shared value back, because later cases are built on the same level.
                test.level->setValue(0);
            } },
        { R"(<extensible data="sub" base="Head" extension="Body" style="right"/>)", "UExtensibleView",
            [](UView& view, ContainerViews& test) {
                auto& extensible = static_cast<UExtensibleView&>(view);
                UView* extension = extensible.getExtension();
                ASSERT_NE(extension, nullptr) << "without a value the view extends at once";
                // Base and extension both get the sub-controller that the data attribute names,
                // not the controller of the page.
                EXPECT_EQ(static_cast<UBaseView*>(extensible.getBase())->getController(), test.controller->sub.get());
                EXPECT_EQ(static_cast<UBaseView*>(extension)->getController(), test.controller->sub.get())
                    << "the sub-controller builds the extension too";
            } },
        { R"(<extensible base="Missing" extension="Body" style="right"/>)", "" },
        { R"(<customview name="Panel" spacing="1,2,3,4" size="0,0,200,40"/>)", "UCustomView",
            [](UView& view, ContainerViews& test) {
                auto& custom = static_cast<UCustomView&>(view);
                UCustomViewSettings* settings = custom.getSettings();
                ASSERT_NE(settings, nullptr);
                EXPECT_EQ(String(settings->getName()).narrowText(), std::string("Panel"));
                // The controller publishes nothing called "Panel", so these settings come from the
                // skin text, where they list Head and Body.
                EXPECT_EQ(settings->getItems().count(), 2) << "the skin's settings of that name";
                EXPECT_EQ(settings->getView(), &custom);
                EXPECT_EQ(settings->getController(), test.controller.get());
                const ULayout& layout = custom.getLayout();
                EXPECT_EQ(layout.marginX, 1);
                EXPECT_EQ(layout.marginY, 2);
                EXPECT_EQ(layout.spacingX, 3);
                EXPECT_EQ(layout.spacingY, 4);
            } },
        { R"(<customview name="own" size="0,0,200,40"/>)", "UCustomView",
            [](UView& view, ContainerViews& test) {
                // The skin defines settings for "Panel" alone, so getting a view for "own" shows
                // that the controller was asked.
                EXPECT_EQ(static_cast<UCustomView&>(view).getSettings(), test.settings.get())
                    << "the controller's settings first";
            } },
        { R"(<customview name="Nowhere" size="0,0,200,40"/>)", "" },
        { R"(<font name="big" face="System" size="17"><scrolldisplay name="ticker" modeval="mode" step="2" distance="7" rate="80"
              style="nodrag" title="news" size="0,0,100,16"/></font>)",
            "UScrollDisplay",
            [](UView& view, ContainerViews& test) {
                auto& display = static_cast<UScrollDisplay&>(view);
                EXPECT_EQ(display.getValueObject(), test.ticker.get());
                EXPECT_EQ(display.getModeValue(), test.mode.get());
                EXPECT_EQ(display.getStyle(), uint32(UScrollDisplay::kNoDrag));
                EXPECT_EQ(nameOf(view), "news");
                // The attributes have other names than the getters: distance arrives as the gap
                // and rate as the period.
                EXPECT_EQ(display.getStep(), 2);
                EXPECT_EQ(display.getGap(), 7);
                EXPECT_EQ(display.getPeriod(), 80);
                EXPECT_STREQ(display.getFirstText()->getClassName(), "UTextDisplay");
                EXPECT_EQ(static_cast<UTextDisplay*>(display.getSecondText())->getFont().getSize(), 17)
                    << "the element's font on both texts";
            } },
        { R"(<scrolldisplay bitmapfont="opaque" size="0,0,100,16"/>)", "UScrollDisplay",
            [](UView& view, ContainerViews&) {
                auto& display = static_cast<UScrollDisplay&>(view);
                EXPECT_STREQ(display.getFirstText()->getClassName(), "UBitmapTextDisplay");
                EXPECT_EQ(display.getScroller()->getBackground().getColor(), UColor(kListBack))
                    << "an opaque font draws on the list background";
                EXPECT_EQ(display.getStep(), UScrollDisplay::kDefaultStep) << "0 keeps the display's own";
                EXPECT_EQ(display.getGap(), UScrollDisplay::kDefaultGap);
                EXPECT_EQ(display.getPeriod(), UScrollDisplay::kDefaultPeriod);
            } },
        { R"(<viewlist style="vertical" controller-id="lists" size="0,0,100,200">
              <item name="Head" value="showHead" min="10" default="30"/><item name="Body" style="default-hide" value="showBody"/>
              </viewlist>)",
            "UViewListView",
            [](UView& view, ContainerViews& test) {
                auto& list = static_cast<UViewListView&>(view);
                ASSERT_EQ(list.getDescription()->countItems(), 2);
                ASSERT_EQ(view.getSubviewCount(), 1) << "the hidden item has no child";
                EXPECT_EQ(templateOf(view.getFirstSubview()), "Head");
                // The 30 of the item wins over the height of 20 that the Head template has.
                EXPECT_EQ(view.getFirstSubview()->getHeight(), 30) << "its default length along the axis";
                CmObject* injection = test.controller->getObject("lists");
                ASSERT_EQ(injection, list.getInjectionController()) << "published under the controller id";
                // Setting the item's value is enough to build its view. Body is listed second and
                // so lands at index 1, after Head.
                list.getInjectionController()->findValue("showBody")->setValueNotify(1, true);
                ASSERT_EQ(view.getSubviewCount(), 2);
                EXPECT_EQ(templateOf(view.getSubviewAt(1)), "Body");
            } },
        { R"(<windowcomposerview name="Main" size="0,0,100,100"/>)", "UWindowComposerView",
            [](UView& view, ContainerViews& test) {
                auto& composed = static_cast<UWindowComposerView&>(view);
                UWindowComposerController* composer = composed.getController();
                ASSERT_NE(composer, nullptr);
                EXPECT_EQ(composer->getDescription()->countItems(), 2) << "the skin's definition of that name";
                EXPECT_EQ(test.controller->getObject(UWindowComposerController::kDefaultName), composer)
                    << "registered with the controller in force";
                // The value that shows or hides the optional Head item at the top. It starts at 1
                // because the item has default-show.
                UValue* shown = composer->findValue("show-top0");
                ASSERT_NE(shown, nullptr);
                EXPECT_EQ(shown->getValue(), 1);
                // Called by hand, since the page is not put into a window here. The subviews are
                // counted after this call.
                composed.attached(nullptr);
                ASSERT_EQ(view.getSubviewCount(), 1);
                // The top item is held as the extension of an extensible view, so Head is looked
                // for there and not among the direct subviews.
                auto* top = static_cast<UExtensibleView*>(view.getFirstSubview());
                EXPECT_STREQ(top->getClassName(), "UExtensibleView");
                EXPECT_EQ(templateOf(top->getExtension()), "Head");
            } },
        { R"(<windowcomposerview name="Nowhere" size="0,0,100,100"/>)", "" },
        { R"(<dependentcontentview name="level" template="Body" style="sizechild" size="0,0,120,50"/>)",
            "UDependentContentView",
            [](UView& view, ContainerViews& test) {
                // Held, so that the new content cannot be made at the old one's freed address.
                IPtr<UView> content(static_cast<UDependentContentView&>(view).getContent());
                EXPECT_EQ(templateOf(content.get()), "Body");
                ASSERT_NE(content.get(), nullptr);
                // The Body template is 100 by 40, and sizechild stretches its view to the 120 by
                // 50 of the element.
                EXPECT_EQ(content->getFrame(), Rect(0, 0, 120, 50)) << "sizechild: the content fills the view";
                // Leaves level at 3. The cases after this one do not use it, but a new case that
                // needs 0 has to come earlier or set the value itself.
                test.level->setValue(3);
                EXPECT_NE(static_cast<UDependentContentView&>(view).getContent(), content.get()) << "built anew";
                EXPECT_EQ(templateOf(static_cast<UDependentContentView&>(view).getContent()), "Body");
            } },
        { R"(<dependentcontentview name="nothing" template="Body" size="0,0,120,50"/>)", "" },
        { R"(<scrolldisplay bitmapfont="clear" size="0,0,100,16"/>)", "UScrollDisplay",
            [](UView& view, ContainerViews&) {
                auto& display = static_cast<UScrollDisplay&>(view);
                EXPECT_STREQ(display.getFirstText()->getClassName(), "UBitmapTextDisplay");
                // The pixels of this sheet have alpha 0, so the scroller must not get the
                // background that the opaque sheet brought.
                EXPECT_NE(display.getScroller()->getBackground().getColor(), UColor(kListBack));
            } },
    };
    for (const ContainerCase& c : cases) {
        // Adds the element's text to a failure message, as the cases share the lines that fail.
        SCOPED_TRACE(c.content);
        UView* view = build(c.content);
        // An empty class name marks content that must give no view, such as a missing base
        // template or a name that nothing defines.
        if (!*c.viewClass) {
            EXPECT_EQ(view, nullptr);
            continue;
        }
        // A failure here ends the whole test, remaining cases included, while an ASSERT inside a
        // check leaves that check alone.
        ASSERT_NE(view, nullptr);
        EXPECT_STREQ(view->getClassName(), c.viewClass);
        // The class is compared a second time because EXPECT_STREQ does not stop the test. A check
        // casts blindly and must not run on a view of another class.
        if (c.check && std::strcmp(view->getClassName(), c.viewClass) == 0)
            c.check(*view, *this);
    }
}

TEST_F(ContainerViews, ViewsThatBuildAsTheyAreMadeBuildWithTheHolderThatMadeThem)
{
    // The fixture's holder is the current one and has no skin: only the other one can
    // build the templates.
    UIWizard other;
    const std::string skin = skinWith(R"(<extensible name="level" base="Head" extension="Body" style="right"/>
        <viewlist size="0,0,100,200"><item name="Body"/></viewlist>
        <dependentcontentview name="level" template="Body" size="0,0,100,40"/>)");
    other.loadDescriptionFromText(skin.c_str(), int32(skin.size()));
    // Set before the page is created, so that the extensible view builds its extension while it is
    // being made.
    level->setValue(1);
    // Declared after the other holder and so released before it, which keeps that holder alive as
    // long as the views that build with it.
    OPtr<UView> built = other.createView("Page", controller.get());
    ASSERT_NE(built, nullptr);
    ASSERT_EQ(built->getSubviewCount(), 3);
    auto* extensible = static_cast<UExtensibleView*>(built->getSubviewAt(0));
    EXPECT_EQ(templateOf(extensible->getExtension()), "Body") << "extended as it was made";
    // Taking the extension away and bringing it back makes the view build after createView has
    // returned, when it must still use the holder that made it and not the current one.
    level->setValue(0);
    EXPECT_EQ(extensible->getExtension(), nullptr);
    level->setValue(1);
    EXPECT_EQ(templateOf(extensible->getExtension()), "Body") << "extended again later";
    UView* list = built->getSubviewAt(1);
    ASSERT_EQ(list->getSubviewCount(), 1);
    EXPECT_EQ(templateOf(list->getFirstSubview()), "Body") << "the view list's child";
    // The dependent content watches the same value as the extensible view, so this change makes it
    // build its template once more.
    level->setValue(2);
    EXPECT_EQ(templateOf(static_cast<UDependentContentView*>(built->getSubviewAt(2))->getContent()), "Body")
        << "the dependent content, built anew";
}

} // namespace Quillmark::ContainerViewBuildTests
