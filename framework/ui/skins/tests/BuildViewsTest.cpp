/*
 * Builds views from a small skin text and checks what the holder makes of templates, elements,
 * resources and controllers. A request by name finds a template, makes its scheme current, creates
 * the view and its children, through a registered class, another template or a plain view, and
 * tells the controller. Later tests put such views into windows, popups and modal dialogs. The
 * schemes, the class registry, the value store and the probe's record are shared by the process,
 * so the BuildSkin fixture sets the schemes and the record for each test and clears the schemes
 * afterwards.
 */
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/windows/UBaseView.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/controls/dialogs/UStandardDialog.h"
#include "ui/controls/images/UImage.h"
#include "ui/graphics/UBitmap.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/skins/elements/structure/UIControllerElement.h"
#include "ui/skins/elements/structure/UISetElement.h"
#include "ui/skins/model/UIRootElement.h"
#include "ui/skins/elements/structure/UITemplateElement.h"
#include "ui/skins/elements/structure/UIVariantElement.h"
#include "ui/skins/holder/TemplateDialog.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/holder/ValueDefineStore.h"
#include "ui/views/controls/IControlPopups.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/controls/UTextButton.h"
#include "ui/skins/elements/resources/UPropertyCollection.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/registry/SkinClassRegistry.h"
#include "ui/views/controller/FController.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/window/UWindow.h"

#include "ui/skins/tests/DialogMakers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

// One namespace for the whole file: the helpers share a unity batch with other tests.
namespace Quillmark::BuildViewTests {

// The tests find these templates by name, and several append further elements to the parsed tree.
// The text is parsed again for each test, so such changes do not reach the next one. Sizes are
// left, top, width and height: "5,5,20,10" becomes a frame from 5,5 to 25,15. A width or height of
// 0 leaves that dimension to the content or to the embedded template.
constexpr const char8* kBuildSkin = R"(<skin>
<templates>
  <template name="Fitted">
    <view title="a" size="5,5,20,10"/>
    <view title="b" size="30,0,10,40"/>
  </template>
  <template name="Placed" size="10,20,0,0">
    <view title="a" size="5,5,20,10"/>
  </template>
  <template name="Window" title="Main" size="0,0,200,100" style="windowstyle" sizelimit="100,50,*,*"
            view-style="strippable|focusController|alwaysResizeToContent" background="#FF0000" data="sub"/>
  <template name="NoColour" size="0,0,10,10" background="nothing-at-all"/>
  <template name="Pictured" size="3,4,10,10" background="picture"><view title="inside" size="50,50,20,20"/></template>
  <template name="Stretched" background="picture" background-style="scale"><view title="inside" size="2,2,10,10"/></template>
  <template name="Unloaded" size="0,0,10,10" background="nothing-loads"/>
  <template name="Inner" size="0,0,30,40"/>
  <template name="Embedding" size="0,0,100,100">
    <view name="Inner" size="5,6,0,0"/>
    <view name="Inner" size="5,6,10,0"/>
    <view name="BuildProbe" title="class" size="1,1,2,2" attach="left|top"/>
    <control name="c" class="ProbeControl" size="1,2,3,4"/>
    <control name="d" class="NoSuchControl"/>
    <view title="plain" size="7,8,9,10" tip="hello" command="Edit|Undo" focus="no"/>
  </template>
  <template name="Single" view-style="strippable"><view title="only" size="0,0,5,5"/></template>
  <template name="Double" view-style="strippable">
    <view title="one" size="0,0,5,5"/><view title="two" size="5,0,5,5"/>
  </template>
  <template name="Kept"><view title="only" size="0,0,5,5"/></template>
  <template name="Dialog" size="0,0,50,50" scheme="dialog"/>
  <template name="Papered" size="0,0,80,60" wallpaper="Inner"><view title="front" size="1,1,2,2"/></template>
  <template name="Pop" size="0,0,40,30" buttons="ok|cancel"><view title="inside" size="0,0,40,30"/></template>
  <template name="Asked" title="Question" size="0,0,60,40" buttons="ok|cancel|cancel-is-default" help="topic"
            background="#00FF00" sizelimit="60,40,400,300" style="dialogstyle|sizable"/>
  <template name="Told" size="0,0,60,40" buttons="ok"/>
  <template name="Finished" size="0,0,50,50">
    <view title="props" size="1,1,5,5"><property name="a" value="1" style="embedded"/><property name="b" value="2"/></view>
    <view title="plain" size="1,1,5,5"/>
    <view title="pointed" size="2,3,10,10" cursor="movehand" attach="left|right"/>
  </template>
  <template name="Moded" size="0,0,10,10">
    <valuedefine name="mode" type="int" scope="local" max="3" setting="1"/>
    <valuedefine name="moded.shared" type="int" scope="global" max="9"/>
  </template>
</templates>
</skin>)";

// What the probe view class saw when building made it.
struct ProbeRecord {
    // True only if both A and B were defined at the moment the probe view was made.
    bool symbolsDefined = false;
    UScheme* currentScheme = nullptr;
    int32 made = 0;
};

// A maker is a plain function without a context, so it leaves its findings in this one record. The
// fixture resets it before each test.
ProbeRecord& probeRecord()
{
    static ProbeRecord record;
    return record;
}

// Runs in the middle of a build, which is the one moment when the symbols of a surrounding set and
// the template's scheme can be observed. The view is named "probe" rather than after the element's
// title, so that a test can tell that this maker was used.
OPtr<UView> makeProbeView(UIViewElement& element, IController*)
{
    UIWizard* holder = UIWizard::current();
    ProbeRecord& record = probeRecord();
    // Without a current holder the record says false instead of following a null pointer.
    record.symbolsDefined = holder && holder->isDefined("A") && holder->isDefined("B");
    record.currentScheme = UApplicationSchemes::getCurrentScheme();
    ++record.made;
    return adoptRef(new UView(element.getSize(), u"probe"));
}

// The fixed name "control" proves that the control registry was asked and not the one for view
// classes.
OPtr<UView> makeProbeControl(UIViewElement& element, IController*)
{
    return adoptRef(new UView(element.getSize(), u"control"));
}

// A controller that publishes one sub-controller, counts the views it is told about and
// can make building stop at an element named "boom".
class BuildController : public FController {
public:
    // The result is borrowed; this controller keeps the reference. Any name but "sub" gives null,
    // and so does "sub" itself while none is set.
    IController* getSubController(const char8* name) override
    {
        return sub && std::strcmp(name, "sub") == 0 ? static_cast<IController*>(sub.get()) : nullptr;
    }
    // Returning null leaves the making of the view to the holder. The exception simulates a build
    // that breaks off with schemes and symbols still switched.
    [[nodiscard]] UView* createView(UIElement* element) override
    {
        if (element->getName().compare(ConstString("boom")) == 0)
            throw std::runtime_error("building stopped");
        return nullptr;
    }
    // Records the element's name, not the view's, so a template appears here under the name it was
    // requested by.
    void viewCreated(UView*, UIElement* element) override { created.emplace_back(element->getName().narrowText()); }

    OPtr<BuildController> sub;
    std::vector<std::string> created;
};

struct BuildSkin : ::testing::Test {
    BuildSkin()
    {
        // A function-local static runs once per process, while the fixture is constructed for each
        // test. The makers are therefore registered a single time, and later fixtures just check
        // the stored result.
        static const bool registered = SkinClassRegistry::registerViewClass("BuildProbe", makeProbeView)
            && SkinClassRegistry::registerControlClass("ProbeControl", makeProbeControl);
        EXPECT_TRUE(registered);
        probeRecord() = ProbeRecord();
        UApplicationSchemes::setCurrentScheme(application.scheme);
        // A different object from the application's scheme, so a test can tell by the pointer
        // which of the two was in use.
        UApplicationSchemes::setDialogScheme(dialogScheme);
        holder.loadDescriptionFromText(kBuildSkin, Quillmark::int32(std::strlen(kBuildSkin)));
    }
    // Clears the shared pointers before the members go; the dialog scheme is released together
    // with this fixture.
    ~BuildSkin() override
    {
        UApplicationSchemes::setCurrentScheme(nullptr);
        UApplicationSchemes::setDialogScheme(nullptr);
    }

    // The result is not checked for null, so the name must be one from the skin text. The
    // reference points into the holder's own tree: what a test appends to it takes part in the
    // next build.
    UITemplateElement& templateNamed(const char8* name)
    {
        return *static_cast<UITemplateElement*>(holder.getDescription()->findTemplate(name));
    }

    // A new element of kind whose name is name, appended to parent.
    static UIElement* append(UIElement& parent, int32 kind, const char8* name)
    {
        UIElement* element = UIElement::createElement(kind);
        element->setName(String(name));
        parent.addChild(element);
        return element;
    }
    // The element gets an empty name, so it refers to no template or class and becomes a plain
    // view, which titlesIn then finds by its title.
    static void appendView(UIElement& parent, const char8* title, const Rect& rect)
    {
        auto* view = static_cast<UIViewElement*>(append(parent, UIViewElement::kKind, ""));
        view->title = String(title);
        view->setRect(rect);
    }

    // Lists direct children only, from back to front, so a comparison checks both which views
    // exist and their order.
    static std::vector<std::string> titlesIn(const UView& view)
    {
        std::vector<std::string> titles;
        for (int32 index = 0; index < view.getSubviewCount(); ++index)
            titles.emplace_back(String(view.getSubviewAt(index)->getName()).narrowText());
        return titles;
    }

    // The holder is declared last and therefore destroyed first, while both schemes still exist.
    ViewTests::SchemeApplication application;
    OPtr<UScheme> dialogScheme = adoptRef(new UScheme);
    UIWizard holder;
};

TEST_F(BuildSkin, TemplatesAreSizedPlacedAndDescribed)
{
    OPtr<UView> fitted = holder.createView("Fitted", nullptr);
    ASSERT_TRUE(fitted);
    // Without a size, the view reaches from its origin to the far edges of its children: the right
    // edge is 30 + 10 = 40 and the bottom 0 + 40 = 40.
    EXPECT_EQ(fitted->getFrame(), URect(0, 0, 40, 40));
    OPtr<UView> placed = holder.createView("Placed", nullptr);
    // The position comes from the template and the zero extents from the child: 5 + 20 = 25 wide
    // and 5 + 10 = 15 high, which from 10,20 ends at 35,35.
    EXPECT_EQ(placed->getFrame(), URect(10, 20, 35, 35));

    OPtr<BuildController> controller = adoptRef(new BuildController);
    controller->sub = adoptRef(new BuildController);
    OPtr<UView> window = holder.createView("Window", controller);
    ASSERT_TRUE(window && window->isA("UBaseView"));
    auto& base = static_cast<UBaseView&>(*window);
    EXPECT_EQ(base.getFrame(), URect(0, 0, 200, 100));
    EXPECT_EQ(String(base.getName()).narrowText(), std::string("Main"));
    EXPECT_STREQ(base.getTemplateName().narrowText(), "Window");
    EXPECT_EQ(base.getWindowStyle(), 0xFDu);
    // The asterisks stand for no upper limit and become the largest integer.
    EXPECT_EQ(base.getSizeLimits(), URect(100, 50, INT_MAX, INT_MAX));
    // Three of the flags are named by the template's view style. The fourth, kOwnBackground, comes
    // from the background colour it was given.
    EXPECT_EQ(base.getBaseFlags(), UBaseView::kStrippable | UBaseView::kControllerTakesFocus | UBaseView::kSizeToContent | UBaseView::kOwnBackground);
    // The sub-controller named by "data" builds the template and owns the view.
    EXPECT_EQ(base.getController(), controller->sub.get());
    EXPECT_EQ(controller->sub->created, std::vector<std::string> { "Window" });
    EXPECT_TRUE(controller->created.empty());

    // A background that is neither a resource nor a colour is ignored rather than failing the
    // build. The same view shows the limits that apply when the template states none.
    OPtr<UView> plain = holder.createView("NoColour", nullptr);
    EXPECT_EQ(static_cast<UBaseView&>(*plain).getBackground(), nullptr);
    EXPECT_EQ(static_cast<UBaseView&>(*plain).getSizeLimits(), URect(-1, -1, 10000, 10000));

    EXPECT_FALSE(holder.createView("Unknown", nullptr));
    EXPECT_FALSE(UIWizard().createView("Fitted", nullptr)) << "no description";
}

TEST_F(BuildSkin, OpenWindowShowsATemplateInADocumentWindow)
{
    OPtr<BuildController> controller = adoptRef(new BuildController);
    UWindow* window = holder.openWindow("Fitted", controller, UWindow::kTitle, u"Opened", 5);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isA("UDocWindow"));
    EXPECT_TRUE(window->isShown());
    EXPECT_EQ(String(window->getName()).narrowText(), std::string("Opened"));
    // The window keeps the controller, and it takes the template's name as its identifier, while
    // the title is the one passed in.
    EXPECT_EQ(window->getWindowController(), controller.get());
    EXPECT_EQ(String(window->getIdentifier()).narrowText(), std::string("Fitted"));
    ASSERT_EQ(window->getSubviewCount(), 1);
    EXPECT_TRUE(window->getSubviewAt(0)->isA("UBaseView"));
    EXPECT_EQ(window->getSubviewAt(0)->getWidth(), 40);
    UPoint size;
    window->getClientSize(size);
    // The content is 40 by 40 and the margin 5, so the client area needs at least 45 each way. The
    // comparison is open upwards because a window may be larger than its content.
    EXPECT_GE(size.x, 45);
    EXPECT_GE(size.y, 45);
    // The window came back as a plain pointer and is still open, so the test closes it here
    // instead of leaving it to a smart pointer.
    window->closeNow();

    EXPECT_EQ(holder.openWindow("Unknown", controller, 0, nullptr, 0), nullptr);
}

TEST_F(BuildSkin, AGivenViewIsFilled)
{
    OPtr<UBaseView> given = adoptRef(new UBaseView(URect(1, 1, 2, 2), 0, u"given"));
    // This child is there to be removed: filling replaces the content of the given view instead of
    // adding to it.
    given->addSubview(new UView(URect(0, 0, 1, 1), u"old"));
    OPtr<UView> filled = holder.createView("Kept", nullptr, given);
    // The caller gets back the very view it passed in, not a new one. Its own name stays, and the
    // template's name is not stored in it.
    EXPECT_EQ(filled.get(), given.get());
    EXPECT_EQ(titlesIn(*given), std::vector<std::string> { "only" });
    EXPECT_EQ(String(given->getName()).narrowText(), std::string("given")) << "the template has no title";
    EXPECT_TRUE(given->getTemplateName().isEmpty());
}

TEST_F(BuildSkin, ElementViewsComeFromTemplatesClassesAndPlainViews)
{
    OPtr<UView> view = holder.createView("Embedding", nullptr);
    ASSERT_TRUE(view);
    // Six elements give five views, because the control with the unknown class makes none. The
    // indices below are therefore those of the views, not of the elements.
    ASSERT_EQ(view->getSubviewCount(), 5);
    // Inner is 30 by 40, so placing it at 5,6 ends it at 35,46. The second use states a width of
    // 10 and ends at 15,46.
    EXPECT_EQ(view->getSubviewAt(0)->getFrame(), URect(5, 6, 35, 46)) << "the template's size at the element's place";
    EXPECT_EQ(view->getSubviewAt(1)->getFrame(), URect(5, 6, 15, 46)) << "only the height from the template";
    UView* probe = view->getSubviewAt(2);
    EXPECT_EQ(String(probe->getName()).narrowText(), std::string("probe"));
    // The maker set no attachment. The holder applies the element's common attributes afterwards,
    // so a registered maker does not have to do it.
    EXPECT_EQ(probe->getAttach(), uint32(UView::kAttachLeft | UView::kAttachTop));
    UView* control = view->getSubviewAt(3);
    EXPECT_EQ(String(control->getName()).narrowText(), std::string("control"));
    EXPECT_EQ(control->getFrame(), URect(1, 2, 4, 6));

    UView* plain = view->getSubviewAt(4);
    EXPECT_EQ(String(plain->getName()).narrowText(), std::string("plain"));
    EXPECT_EQ(plain->getFrame(), URect(7, 8, 16, 18));
    String tip;
    EXPECT_EQ(std::string(plain->getTooltip(tip).narrowText()), "hello");
    EXPECT_FALSE(plain->wantsFocus());
    // The command is split at the bar into a category and a name, which the view carries as two
    // separate attributes.
    auto* category = plain->attributes().find("commandCategory");
    ASSERT_NE(category, nullptr);
    EXPECT_STREQ(category->getString8(), "Edit");
    auto* name = plain->attributes().find("commandName");
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->getString8(), "Undo");

    // The control without a class the application knows made nothing.
    EXPECT_EQ(std::string(holder.getBuildLog().narrowText()).find("skipped view"), std::string::npos);
}

TEST_F(BuildSkin, BitmapBackgroundsBecomeImageViewsThatHoldTheChildren)
{
    UIElement& resources = *holder.getDescription()->getRoot()->getResources();
    OPtr<UBitmap> picture = adoptRef(new UBitmap(Point(40, 30), 0));
    // The picture is handed over directly, so no image file is needed. The next element gets none,
    // which makes it a resource that exists but cannot supply a bitmap.
    static_cast<UIBitmapElement*>(append(resources, UIBitmapElement::kKind, "picture"))->setImage(picture.get());
    append(resources, UIBitmapElement::kKind, "nothing-loads");

    // Style 0: a plain image; the view keeps the picture's size whatever its children.
    OPtr<UView> view = holder.createView("Pictured", nullptr);
    ASSERT_TRUE(view);
    // The picture's 40 by 30 replaces the template's 10 by 10, and the child at 50,50 does not
    // enlarge the view either. Only the position 3,4 is taken from the template.
    EXPECT_EQ(view->getFrame(), URect(3, 4, 43, 34));
    ASSERT_EQ(view->getSubviewCount(), 1);
    UView* image = view->getFirstSubview();
    ASSERT_TRUE(image->isA("UImage"));
    EXPECT_EQ(static_cast<UImage*>(image)->getBitmap(), picture.get());
    EXPECT_EQ(image->getFrame(), URect(0, 0, 40, 30));
    EXPECT_EQ(image->getAttach(), 0u);
    // The child is inside the image view and not beside it, so code that looks for a template's
    // children has to go one level deeper when the background is a picture.
    EXPECT_EQ(titlesIn(*image), std::vector<std::string> { "inside" });
    EXPECT_EQ(static_cast<UBaseView&>(*view).getBackground(), nullptr);

    // "scale": a stretching image on all four sides, sized to its children, that follows
    // the view.
    OPtr<UView> stretched = holder.createView("Stretched", nullptr);
    UView* scaled = stretched->getFirstSubview();
    ASSERT_TRUE(scaled && scaled->isA("UScaledImage"));
    EXPECT_EQ(scaled->getAttach(), uint32(UView::kAttachMask));
    // The picture sizes the view, but the child sizes the image: 2 + 10 = 12 each way. The two
    // therefore start with different sizes.
    EXPECT_EQ(stretched->getFrame(), URect(0, 0, 40, 30)) << "the picture fixed the size: no auto-size";
    EXPECT_EQ(scaled->getFrame(), URect(0, 0, 12, 12)) << "the image follows its content";
    // The view grows by 20 in both directions. The image is attached on all sides and grows by the
    // same amount, from 12 to 32, so it keeps its distance to the edges instead of filling the
    // view.
    stretched->setSize(URect(0, 0, 60, 50), false);
    EXPECT_EQ(scaled->getFrame(), URect(0, 0, 32, 32));

    // A bitmap element whose picture cannot be made gives no background at all.
    OPtr<UView> unloaded = holder.createView("Unloaded", nullptr);
    // The view is built all the same and keeps the template's own size.
    EXPECT_EQ(unloaded->getSubviewCount(), 0);
    EXPECT_EQ(unloaded->getFrame(), URect(0, 0, 10, 10));
}

TEST_F(BuildSkin, VariantsAndSets)
{
    UITemplateElement& page = templateNamed("Kept");
    // Its condition does not hold in this build, so the child "hidden" must not appear. The
    // variants below have an empty condition and one that holds.
    UIElement* no = append(page, UIVariantElement::kKind, "NOT WINDOWS");
    appendView(*no, "hidden", Rect(0, 0, 1, 1));
    UIElement* always = append(page, UIVariantElement::kKind, "");
    appendView(*always, "always", Rect(0, 0, 1, 1));
    UIElement* yes = append(page, UIVariantElement::kKind, "WINDOWS");
    appendView(*yes, "shown", Rect(0, 0, 1, 1));
    // The spaces are deliberate: the names on both sides of the bar must be trimmed before they
    // are defined.
    UIElement* set = append(page, UISetElement::kKind, " A | B ");
    auto* probe = static_cast<UIViewElement*>(append(*set, UIViewElement::kKind, "BuildProbe"));
    probe->setRect(Rect(0, 0, 1, 1));

    OPtr<UView> view = holder.createView("Kept", nullptr);
    // The children of variants and of the set appear directly in the page, in the order of the
    // elements. Neither kind adds a view of its own.
    EXPECT_EQ(titlesIn(*view), (std::vector<std::string> { "only", "always", "shown", "probe" }));
    EXPECT_TRUE(probeRecord().symbolsDefined);
    // The symbols last only while the set's children are built, so they cannot influence later
    // builds with the same holder.
    EXPECT_FALSE(holder.isDefined("A"));
    EXPECT_FALSE(holder.isDefined("B"));

    // Collecting returns elements rather than views: each variant or set that applies is listed
    // itself, followed by its children. The views "only" and "shown" account for the empty names.
    TArray<UIElement*> collected;
    EXPECT_TRUE(holder.collectChildren(page, nullptr, collected));
    std::vector<std::string> names;
    for (UIElement* element : collected)
        names.emplace_back(element->getName().narrowText());
    // The empty condition does not hold when collecting.
    EXPECT_EQ(names, (std::vector<std::string> { "", "WINDOWS", "", " A | B ", "BuildProbe" }));
}

TEST_F(BuildSkin, ControllerElementsBuildTheirContentWithTheirSubController)
{
    UITemplateElement& page = templateNamed("Kept");
    UIElement* part = append(page, UIControllerElement::kKind, "sub");
    appendView(*part, "viaSub", Rect(0, 0, 1, 1));
    // The controller has no sub-controller of this name, so the content is left out. The build as
    // a whole still succeeds.
    UIElement* missing = append(page, UIControllerElement::kKind, "other");
    appendView(*missing, "lost", Rect(0, 0, 1, 1));

    OPtr<BuildController> controller = adoptRef(new BuildController);
    controller->sub = adoptRef(new BuildController);
    OPtr<UView> view = holder.createView("Kept", controller);
    EXPECT_EQ(titlesIn(*view), (std::vector<std::string> { "only", "viaSub" }));
    // Without a controller there is nobody to ask for "sub", so that part is left out too.
    OPtr<UView> without = holder.createView("Kept", nullptr);
    EXPECT_EQ(titlesIn(*without), std::vector<std::string> { "only" });
}

TEST_F(BuildSkin, UnwrapSingleChild)
{
    // Unwrapping needs both a view marked as strippable and exactly one child. Single meets both
    // and yields the child, detached from its parent so that it can be put elsewhere. Double has
    // two children and Kept lacks the mark, so both come back unchanged, and null stays null.
    OPtr<UView> single = UIWizard::unwrapSingleChild(holder.createView("Single", nullptr));
    ASSERT_TRUE(single);
    EXPECT_EQ(String(single->getName()).narrowText(), std::string("only"));
    EXPECT_EQ(single->getParent(), nullptr);
    OPtr<UView> two = UIWizard::unwrapSingleChild(holder.createView("Double", nullptr));
    EXPECT_TRUE(two->isA("UBaseView"));
    EXPECT_EQ(two->getSubviewCount(), 2);
    OPtr<UView> kept = UIWizard::unwrapSingleChild(holder.createView("Kept", nullptr));
    EXPECT_TRUE(kept->isA("UBaseView"));
    EXPECT_FALSE(UIWizard::unwrapSingleChild(nullptr));
}

TEST_F(BuildSkin, TheTemplateSchemeIsCurrentWhileBuildingAndRestoredAfter)
{
    UITemplateElement& dialog = templateNamed("Dialog");
    // The probe is what makes the scheme visible: it notes the current one while the template is
    // being built, before it is switched back.
    auto* probe = static_cast<UIViewElement*>(append(dialog, UIViewElement::kKind, "BuildProbe"));
    probe->setRect(Rect(0, 0, 1, 1));
    OPtr<UView> view = holder.createView("Dialog", nullptr);
    EXPECT_EQ(probeRecord().currentScheme, dialogScheme.get());
    EXPECT_EQ(view->getScheme(), dialogScheme.get());
    EXPECT_EQ(UApplicationSchemes::getCurrentScheme(), application.scheme.get());

    // A controller that stops building halfway, inside a set.
    UIElement* set = append(dialog, UISetElement::kKind, "A");
    append(*set, UIViewElement::kKind, "boom");
    OPtr<BuildController> controller = adoptRef(new BuildController);
    EXPECT_THROW(holder.createView("Dialog", controller), std::runtime_error);
    EXPECT_EQ(UApplicationSchemes::getCurrentScheme(), application.scheme.get());
    EXPECT_FALSE(holder.isDefined("A"));
}

TEST_F(BuildSkin, WallpaperLiesBehindEverything)
{
    OPtr<UView> view = holder.createView("Papered", nullptr);
    ASSERT_EQ(view->getSubviewCount(), 2);
    UView* wallpaper = view->getSubviewAt(0);
    EXPECT_TRUE(wallpaper->isA("UBaseView"));
    // Inner is 30 by 40 on its own but is stretched to the 80 by 60 of the view. Attached on all
    // sides, it also follows later size changes.
    EXPECT_EQ(wallpaper->getFrame(), URect(0, 0, 80, 60));
    EXPECT_EQ(wallpaper->getAttach(), uint32(UView::kAttachMask));
    EXPECT_EQ(String(view->getSubviewAt(1)->getName()).narrowText(), std::string("front"));
}

TEST_F(BuildSkin, AWindowIsFittedAroundAView)
{
    OPtr<UWindow> window = adoptRef<UWindow>(new ViewTests::TestWindow(UWindow::kDocument, URect(0, 0, 10, 10)));
    OPtr<UView> view = holder.createView("Embedding", nullptr);
    // The view is 100 by 100 and the margin 5, so the window becomes 105 by 105. The same numbers
    // become its minimum size, while the maximum is left open.
    UIWizard::fitWindowToView(view, window, 5);
    EXPECT_EQ(window->getFirstSubview(), view.get());
    EXPECT_EQ(window->getWidth(), 105);
    EXPECT_EQ(window->getHeight(), 105);
    EXPECT_EQ(window->getSizeLimits(), URect(105, 105, INT_MAX, INT_MAX));
}

TEST_F(BuildSkin, TemplatesDefineLocalValuesPerControllerAndGlobalOnesOnce)
{
    OPtr<BuildController> first = adoptRef(new BuildController);
    OPtr<BuildController> second = adoptRef(new BuildController);
    // Repeated and alternating builds would expose a value that is defined anew each time or
    // overwritten by the other controller's.
    for (int32 build = 0; build < 3; ++build) {
        holder.createView("Moded", first.get());
        holder.createView("Moded", second.get());
    }
    OPtr<CmObject> firstMode = holder.resolveValue("mode", first.get());
    OPtr<CmObject> secondMode = holder.resolveValue("mode", second.get());
    ASSERT_TRUE(firstMode && secondMode);
    EXPECT_NE(firstMode.get(), secondMode.get());
    // This is the setting from the template, so the definition was applied and not merely
    // registered under its name.
    EXPECT_EQ(static_cast<UValue*>(firstMode.get())->getValue(), 1);
    EXPECT_EQ(holder.resolveValue("mode", first.get()).get(), firstMode.get()) << "a build again finds the first value";
    // A global value is the same object for any controller and also without one.
    EXPECT_EQ(holder.resolveValue("moded.shared", first.get()).get(), holder.resolveValue("moded.shared", nullptr).get());

    ValueDefineStore& store = *ValueDefineStore::instance();
    // The store is shared and may hold entries from elsewhere, so the test compares differences
    // rather than a fixed number.
    const int32 entries = store.countEntries();
    // After the block this address belongs to a destroyed controller. It serves only as a key for
    // the lookup and must not be followed.
    IController* gone = nullptr;
    {
        OPtr<BuildController> dialog = adoptRef(new BuildController);
        holder.createView("Moded", dialog.get());
        gone = dialog.get();
        // One more and not two: the template defines two values, but the global one already exists
        // from the builds above.
        EXPECT_EQ(store.countEntries(), entries + 1);
    }
    EXPECT_EQ(store.countEntries(), entries) << "a local value goes with its controller";
    EXPECT_FALSE(store.findEntry("mode", gone));
}

TEST_F(BuildSkin, FinishingCollectsEmbeddedPropertiesAndPutsACursorViewUnderTheView)
{
    OPtr<UView> view = holder.createView("Finished", nullptr);
    ASSERT_TRUE(view);
    // Three elements give four views, because the one with a cursor gets a companion.
    ASSERT_EQ(view->getSubviewCount(), 4);
    // The collection hangs on the view as an attribute under this fixed name. It exists only where
    // an embedded property was found, so the view without properties has none.
    auto* properties = static_cast<UPropertyCollection*>(view->getSubviewAt(0)->attributes().getObject("PropertyCollection"));
    ASSERT_TRUE(properties);
    EXPECT_STREQ(properties->getPropertyValue("a", 0), "1");
    EXPECT_EQ(properties->getPropertyValue("b", 0), nullptr) << "only embedded properties are collected";
    EXPECT_FALSE(view->getSubviewAt(1)->attributes().getObject("PropertyCollection"));

    // The cursor view comes directly before its view in the order, which puts it underneath. It
    // shares the frame and the attachment, so the two stay aligned when the parent is resized.
    UView* cursorView = view->getSubviewAt(2);
    UView* pointed = view->getSubviewAt(3);
    EXPECT_TRUE(cursorView->isA("UCursorView"));
    // Both sides are compared as plain Rect references, so just the coordinates count.
    EXPECT_EQ(static_cast<const Rect&>(cursorView->getFrame()), static_cast<const Rect&>(pointed->getFrame()));
    EXPECT_EQ(cursorView->getAttach(), pointed->getAttach());
}

using SkinTests::DialogMakers;

TEST_F(BuildSkin, ControlsOpenTheirPopupTemplatesThroughTheHolder)
{
    // Controls reach templates through this interface and not through the holder itself. The
    // fixture's holder is what put it in place.
    IControlPopups* popups = controlPopups();
    ASSERT_NE(popups, nullptr) << "a skin holder installs the popups";
    OPtr<BuildController> controller = adoptRef(new BuildController);
    IControlPopups::TemplateStyle style;
    ASSERT_TRUE(popups->findTemplate("Pop", style));
    // The value is the combination of the template's "ok|cancel" list. A failed lookup is reported
    // by the return value, so the style should be read only after success.
    EXPECT_EQ(style.dialog, 0x3);
    EXPECT_FALSE(popups->findTemplate("Unknown", style));
    EXPECT_EQ(popups->createView("Unknown", controller.get()), nullptr);

    DialogMakers makers;
    OPtr<UView> inDialog = popups->createView("Pop", controller.get());
    ASSERT_TRUE(inDialog);
    // The kind passed here decides the class of the window: a modal dialog in this case, a popup
    // window further down.
    UWindow* dialog = popups->moveIntoWindow(inDialog.get(), IControlPopups::kDialogWindow);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isTypeOf("UModalDialog", true));
    popups->addDialogButtons(dialog, true);
    UControl* ok = static_cast<UModalDialog*>(dialog)->getDefaultControl();
    ASSERT_NE(ok, nullptr);
    // With both buttons present and no other wish in the template, OK is the default one.
    EXPECT_EQ(ok->getTag(), UStandardDialog::kOkTag);
    EXPECT_NE(findControlByTag(dialog, UStandardDialog::kCancelTag), nullptr);
    dialog->closeNow();

    // A second view is built because the first one went into the dialog that has just been closed.
    OPtr<UView> view = popups->createView("Pop", controller.get());
    ASSERT_TRUE(view);
    UWindow* popup = popups->moveIntoWindow(view.get(), IControlPopups::kPopupWindow);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isTypeOf("UPopupWindow", true));
    EXPECT_EQ(view->getWindow(), popup);
    popup->closeNow();
}

// What a controller saw of the dialog that runs for it.
class DialogWatcher : public FController {
public:
    // The dialog is examined when its modal loop begins, since it no longer exists when the call
    // that ran it returns. Messages other than these two get the answer 0.
    int32 handleMessage(FMessage& message) override
    {
        // Sent when the dialog is about to be confirmed. 0 lets it close, and kKeepOpen refuses.
        if (message.isMessage("modal apply"))
            return applyAnswer;
        if (!message.isMessage("Window beginModal"))
            return 0;
        // Both casts are unchecked, so they rely on this message carrying a window under that
        // name.
        auto* window = static_cast<UWindow*>(static_cast<UView*>(message.getObject("UWindow")));
        seen.dialog = window->isA("UStandardDialog") || window->isA("UModalDialog");
        seen.title = String(window->getName()).narrowText();
        seen.settings = String(window->getIdentifier()).narrowText();
        seen.settingsIndex = window->getDefaultsIndex();
        seen.style = window->getStyle();
        seen.limits = window->getSizeLimits();
        seen.ownBackground = window->getBackground() != nullptr;
        // The colour is written only when there is a background. After a dialog without one it
        // still holds the earlier colour, so ownBackground must be looked at first.
        if (seen.ownBackground)
            seen.background = window->getBackground()->getColor();
        if (window->isTypeOf("UModalDialog", true)) {
            UControl* control = static_cast<UModalDialog*>(window)->getDefaultControl();
            seen.defaultTag = control ? control->getTag() : 0;
        }
        return 0;
    }
    // One set of values for the latest dialog. A watcher used for several runs overwrites it each
    // time.
    struct Seen {
        bool dialog = false;
        std::string title;
        std::string settings;
        int32 settingsIndex = 0;
        uint32 style = 0;
        URect limits;
        bool ownBackground = false;
        UColor background;
        int32 defaultTag = 0;
    } seen;
    int32 applyAnswer = 0;
};

TEST_F(BuildSkin, TemplateDialogsTakeTheTemplatesWindowAndAnswerByTheirButtons)
{
    DialogMakers makers;
    OPtr<DialogWatcher> watcher = adoptRef(new DialogWatcher);
    // No title and no style are passed, so both come from the template. The settings name and the
    // index 3 are given, and the window stores them as its identifier and defaults index. The
    // modal run ends through the default button, which is Cancel for this template, hence false.
    EXPECT_FALSE(runTemplateDialog("Asked", watcher, 0, nullptr, &holder, "Question", 3))
        << "Cancel is the default button that answers";
    // A reference and not a copy, so the checks after the later runs see the values of those runs.
    const DialogWatcher::Seen& seen = watcher->seen;
    EXPECT_TRUE(seen.dialog);
    EXPECT_EQ(seen.title, "Question");
    EXPECT_EQ(seen.settings, "Question");
    EXPECT_EQ(seen.settingsIndex, 3);
    EXPECT_EQ(seen.style, UWindow::kSizable | UModalDialog::kDialogStyle);
    EXPECT_EQ(seen.limits, URect(60, 40, 400, 300));
    EXPECT_TRUE(seen.ownBackground);
    EXPECT_EQ(seen.background, UColor(0xFF00FF00));
    EXPECT_EQ(seen.defaultTag, UStandardDialog::kCancelTag);

    // A title and a style given by the caller are used here, with the dialog style added. A null
    // settings name falls back to the template's name.
    EXPECT_TRUE(runTemplateDialog("Pop", watcher, UWindow::kTitle, u"Given", &holder, nullptr, 0));
    EXPECT_EQ(seen.title, "Given");
    EXPECT_EQ(seen.settings, "Pop");
    EXPECT_EQ(seen.style, UWindow::kTitle | UModalDialog::kDialogStyle);
    EXPECT_FALSE(seen.ownBackground);
    EXPECT_EQ(seen.defaultTag, UStandardDialog::kOkTag);

    // OK is still the default button, but the controller now refuses the confirmation, so the run
    // must not count as confirmed. The setting stays in force for the next call, where a dialog
    // without Cancel returns true in spite of it.
    watcher->applyAnswer = UStandardDialog::kKeepOpen;
    EXPECT_FALSE(runTemplateDialog("Pop", watcher, 0, nullptr, &holder, nullptr, 0)) << "not confirmed";
    EXPECT_TRUE(runTemplateDialog("Told", watcher, 0, nullptr, &holder, nullptr, 0)) << "no Cancel button";

    EXPECT_FALSE(runTemplateDialog("Unknown", watcher, 0, nullptr, &holder, nullptr, 0));
    // A null holder means the current one, and outside a build there is none, so the call returns
    // false instead of failing.
    EXPECT_FALSE(runTemplateDialog("Pop", watcher, 0, nullptr, nullptr, nullptr, 0)) << "no current holder";
}

TEST_F(BuildSkin, RunModalDialogBuildsWithTheDialogSchemeInAModalDialog)
{
    OPtr<DialogWatcher> watcher = adoptRef(new DialogWatcher);
    // This template names no scheme, so the dialog scheme the probe sees was set by runModalDialog
    // itself.
    EXPECT_TRUE(holder.runModalDialog("Embedding", watcher, UWindow::kTitle, u"Run", 4));
    EXPECT_EQ(probeRecord().currentScheme, dialogScheme.get());
    EXPECT_TRUE(watcher->seen.dialog);
    EXPECT_EQ(watcher->seen.title, "Run");
    EXPECT_EQ(watcher->seen.settings, "Embedding");
    // The left field of the limits holds the minimum width: 100 for the content and 4 for the
    // margin.
    EXPECT_EQ(watcher->seen.limits.left, 104) << "fitted: the content's width and the margin";
    EXPECT_EQ(UApplicationSchemes::getCurrentScheme(), application.scheme.get()) << "the current scheme is put back";

    // The same template answered false through runTemplateDialog. The result here is true, so its
    // "cancel-is-default" does not decide how this kind of dialog ends.
    EXPECT_TRUE(holder.runModalDialog("Asked", watcher, 0, nullptr, 0));
    EXPECT_EQ(watcher->seen.title, "Question") << "the view's name";
    EXPECT_FALSE(holder.runModalDialog("Unknown", watcher, 0, nullptr, 0));
}

} // namespace Quillmark::BuildViewTests
