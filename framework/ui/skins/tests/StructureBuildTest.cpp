#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/layout/UIFrameElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/registry/SkinClassRegistry.h"
#include "ui/views/controller/FController.h"
#include "ui/views/layout/URowColumn.h"
#include "ui/views/layout/USeparatorView.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/view/UScrollView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// One namespace for the whole file: the helpers share a unity batch with other tests.
namespace Quillmark::StructureBuildTests {

constexpr const char8* kStructureSkin = R"(<skin>
<templates>
  <template name="Row"><row width="300" margin="0" spacing="0"><view size="0,0,120,10"/><view size="0,0,80,20"/></row></template>
  <template name="NarrowRow"><row width="100" margin="0" spacing="0" title="narrow" attach="left|right">
    <view size="0,0,120,10"/><view size="0,0,80,20"/></row></template>
  <template name="Col"><col margin="2" spacing="3"><view size="0,0,30,10"/><view size="0,0,40,20"/></col></template>
  <template name="Frame"/>
  <template name="Loop"><for variable="[i]" range="1,3" offset="0,20"><view name="Probe" size="0,0,10,10"/></for></template>
  <template name="Even"><for variable="[i]" range="0,4" step="2"><view name="Probe" size="0,0,10,10"/></for></template>
  <template name="Down"><for variable="[i]" range="3,1"><view name="Probe" size="0,0,10,10"/></for></template>
  <template name="Space"><for variable="[i]" range="1,3" offset="0,20" condition="SHOW[i]" style="failspace">
    <view name="Probe" size="0,0,10,10"/></for></template>
  <template name="Skip"><for variable="[i]" range="1,3" offset="0,20" condition="SHOW[i]" style="failskip">
    <view name="Probe" size="0,0,10,10"/></for></template>
  <template name="Stop"><for variable="[i]" range="1,3" offset="0,20" condition="SHOW[i]">
    <view name="Probe" size="0,0,10,10"/></for></template>
  <template name="StepZero"><for variable="[i]" range="1,3" step="0"><view name="Probe" size="0,0,10,10"/></for></template>
  <template name="StepBack"><for variable="[i]" range="1,3" step="-1"><view name="Probe" size="0,0,10,10"/></for></template>
  <template name="Separated" size="0,0,300,100">
    <view size="0,0,10,10"/>
    <separated style="vertical" min-topleft="20" min-bottomright="30">
      <view size="0,0,100,40"/><view size="0,45,100,40"/><view size="0,90,100,10"/>
    </separated>
  </template>
  <template name="Mutable"><mutable variable="[a]|[b]" setting="x" impose="IMPOSED|KEPT">
    <view name="Probe" size="0,0,10,10"/></mutable></template>
  <template name="MutableOff"><mutable variable="[a]" setting="x" impose="IMPOSED" condition="NOWHERE">
    <view name="Probe" size="0,0,10,10"/></mutable></template>
  <template name="SetVariant"><set condition="SHOWN"><variant condition="SHOWN">
    <view name="Probe" size="0,0,10,10"/></variant></set></template>
  <template name="ImposeVariant"><mutable impose="IMPOSED"><variant condition="IMPOSED AND NOT hidden">
    <view name="Probe" size="0,0,10,10"/></variant></mutable></template>
  <template name="NestedSet"><set condition="OUTER"><set condition="OUTER"/><variant condition="OUTER">
    <view name="Probe" size="0,0,10,10"/></variant></set></template>
  <template name="SetKnown"><set condition="KNOWN"/></template>
  <template name="MutableChild"><mutable variable="[a]" setting="y" child="Inner"/></template>
  <template name="MutableMissing"><mutable child="Nothing"/></template>
  <template name="Inner"><view name="Probe" size="5,5,10,10"/><view size="20,0,10,30"/></template>
  <template name="ScrollOne"><scrollview size="0,0,50,40" style="vscroll" vertical-value="pos" horizontal-value="none"
      bgcolor="#00FF00" attach="all"><view title="only" size="0,0,50,200"/></scrollview></template>
  <template name="ScrollMany"><scrollview child="Inner"/></template>
  <template name="ScrollNothing"><scrollview size="0,0,50,40"/></template>
  <template name="ScrollMissing"><scrollview size="0,0,50,40" child="Nothing"/></template>
</templates>
</skin>)";

// The loop and mutable variables as the probe view saw them when it was made.
std::vector<std::string>& probeSeen()
{
    static std::vector<std::string> seen;
    return seen;
}

OPtr<UView> makeStructureProbe(UIViewElement& element, IController*)
{
    UIWizard* holder = UIWizard::current();
    std::string seen(holder ? holder->substituteVariables("[i][a]/[b]", false) : "");
    if (holder && holder->isDefined("IMPOSED"))
        seen += "+IMPOSED";
    probeSeen().push_back(seen);
    return adoptRef(new UView(element.getSize(), u"probe"));
}

// Publishes the scroll value "pos"; drops or keeps the separators it is offered.
class StructureController : public FController {
public:
    CmObject* getObject(const char8* name) override
    {
        return std::strcmp(name, "pos") == 0 ? position.get() : nullptr;
    }
    UView* verifyView(UView* view, UIElement*) override
    {
        if (!view->isA("USeparatorView"))
            return view;
        ++verified;
        return dropSeparators ? nullptr : view;
    }

    OPtr<UIntValue> position = adoptRef(new UIntValue(0, 100));
    bool dropSeparators = false;
    int32 verified = 0;
};

struct StructureSkin : ::testing::Test {
    StructureSkin()
    {
        static const bool registered = SkinClassRegistry::registerViewClass("Probe", makeStructureProbe);
        EXPECT_TRUE(registered);
        probeSeen().clear();
        UApplicationSchemes::setCurrentScheme(application.scheme);
        holder.loadDescriptionFromText(kStructureSkin, int32(std::strlen(kStructureSkin)));
    }
    ~StructureSkin() override { UApplicationSchemes::setCurrentScheme(nullptr); }

    OPtr<UView> build(const char8* name, IController* controller = nullptr)
    {
        OPtr<UView> view = holder.createView(name, controller);
        EXPECT_TRUE(view) << name << holder.getErrorText().narrowText();
        return view;
    }
    static std::vector<URect> framesIn(const UView& view)
    {
        std::vector<URect> frames;
        for (int32 index = 0; index < view.getSubviewCount(); ++index)
            frames.push_back(view.getSubviewAt(index)->getFrame());
        return frames;
    }
    std::string log() const { return holder.getBuildLog().narrowText(); }

    ViewTests::SchemeApplication application;
    UIWizard holder;
};

TEST_F(StructureSkin, RowsAndColumnsLayTheirChildrenOut)
{
    OPtr<UView> row = build("Row");
    ASSERT_EQ(row->getSubviewCount(), 1);
    UView* container = row->getFirstSubview();
    ASSERT_TRUE(container->isA("URowColumn"));
    EXPECT_EQ(container->getFrame(), URect(0, 0, 300, 20)) << "the width is a minimum";
    EXPECT_EQ(framesIn(*container), (std::vector<URect> { URect(0, 0, 120, 10), URect(120, 0, 200, 20) }));

    OPtr<UView> narrow = build("NarrowRow");
    UView* grown = narrow->getFirstSubview();
    EXPECT_EQ(grown->getFrame(), URect(0, 0, 200, 20)) << "as wide as its children";
    EXPECT_EQ(String(grown->getName()).narrowText(), std::string("narrow"));
    EXPECT_EQ(grown->getAttach(), uint32(UView::kAttachLeft | UView::kAttachRight));

    // Margin 2 and spacing 3 in both directions stack heights 10 and 20 at 2 and 15.
    OPtr<UView> col = build("Col");
    UView* column = col->getFirstSubview();
    EXPECT_EQ(framesIn(*column), (std::vector<URect> { URect(2, 2, 32, 12), URect(2, 15, 42, 35) }));
    EXPECT_EQ(column->getFrame(), URect(0, 0, 44, 37));

    // Skin texts place no frame in a template; the binary form and code do.
    UIElement* host = holder.getDescription()->findTemplate("Frame");
    auto* frameElement = new UIFrameElement;
    host->addChild(frameElement);
    for (const Rect& size : { Rect(0, 0, 30, 10), Rect(0, 0, 40, 20) }) {
        auto* child = static_cast<UIViewElement*>(UIElement::createElement(UIViewElement::kKind));
        child->setRect(size);
        frameElement->addChild(child);
    }
    OPtr<UView> frame = build("Frame");
    EXPECT_EQ(framesIn(*frame->getFirstSubview()), (std::vector<URect> { URect(0, 0, 30, 10), URect(0, 10, 40, 30) }));
    EXPECT_TRUE(holder.getBuildLog().isEmpty()) << log();
}

TEST_F(StructureSkin, LoopsRepeatTheirContentWithTheLoopVariable)
{
    struct Case {
        const char8* name;
        std::vector<const char8*> defined;
        std::vector<int32> tops;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        { "Loop", {}, { 0, 20, 40 }, { "1[a]/[b]", "2[a]/[b]", "3[a]/[b]" } },
        { "Even", {}, { 0, 0 }, { "0[a]/[b]", "2[a]/[b]" } },
        { "Down", {}, { 0, 0, 0 }, { "3[a]/[b]", "2[a]/[b]", "1[a]/[b]" } },
        { "Space", { "SHOW1", "SHOW3" }, { 0, 40 }, { "1[a]/[b]", "3[a]/[b]" } },
        { "Skip", { "SHOW1", "SHOW3" }, { 0, 20 }, { "1[a]/[b]", "3[a]/[b]" } },
        { "Stop", { "SHOW1", "SHOW3" }, { 0 }, { "1[a]/[b]" } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        probeSeen().clear();
        for (const char8* symbol : test.defined)
            holder.define(symbol);
        OPtr<UView> view = build(test.name);
        holder.undefineAll();
        std::vector<int32> tops;
        for (const URect& frame : framesIn(*view))
            tops.push_back(frame.top);
        EXPECT_EQ(tops, test.tops);
        EXPECT_EQ(probeSeen(), test.seen);
    }
    EXPECT_STREQ(holder.substituteVariables("[i]", false), "[i]") << "the variable is gone after the loop";
}

TEST_F(StructureSkin, ALoopStepBelowOneIsRefusedAndLogged)
{
    for (const char8* name : { "StepZero", "StepBack" }) {
        OPtr<UView> view = build(name);
        EXPECT_EQ(view->getSubviewCount(), 0) << name;
    }
    EXPECT_TRUE(probeSeen().empty());
    const std::string text = log();
    size_t first = text.find("skipped for \"[i]\": step below 1");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find("skipped for", first + 1), std::string::npos) << "both are logged";
}

TEST_F(StructureSkin, SeparatedViewsGetASeparatorBetweenEveryTwoNeighbours)
{
    OPtr<StructureController> controller = adoptRef(new StructureController);
    OPtr<UView> view = build("Separated", controller);
    ASSERT_EQ(view->getSubviewCount(), 6);
    EXPECT_EQ(controller->verified, 2);
    auto* between = static_cast<USeparatorView*>(view->getSubviewAt(4));
    auto* last = static_cast<USeparatorView*>(view->getSubviewAt(5));
    ASSERT_TRUE(between->isA("USeparatorView") && last->isA("USeparatorView"));
    EXPECT_EQ(between->getFirstView(0), view->getSubviewAt(1)) << "the view before the separated ones stays out";
    EXPECT_EQ(between->getSecondView(0), view->getSubviewAt(2));
    EXPECT_EQ(last->getFirstView(0), view->getSubviewAt(2));
    EXPECT_EQ(last->getSecondView(0), view->getSubviewAt(3));
    EXPECT_EQ(between->getStyle(), USeparatorView::kVertical);
    EXPECT_EQ(between->getMinFirst(), 20);
    EXPECT_EQ(between->getMinSecond(), 30);

    controller->dropSeparators = true;
    OPtr<UView> dropped = build("Separated", controller);
    EXPECT_EQ(dropped->getSubviewCount(), 4) << "the controller's null keeps the separator out";
    EXPECT_EQ(build("Separated")->getSubviewCount(), 6) << "without a controller every separator stays";
}

TEST_F(StructureSkin, MutablesSetVariablesAndImposeSymbolsForTheirContent)
{
    holder.define("KEPT");
    OPtr<UView> view = build("Mutable");
    EXPECT_EQ(view->getSubviewCount(), 1);
    EXPECT_EQ(probeSeen(), std::vector<std::string> { "[i]x/+IMPOSED" }) << "the second variable is empty";
    EXPECT_FALSE(holder.isDefined("IMPOSED"));
    EXPECT_TRUE(holder.isDefined("KEPT")) << "a symbol defined before stays defined";
    EXPECT_STREQ(holder.substituteVariables("[a][b]", false), "[a][b]");

    probeSeen().clear();
    build("MutableOff");
    EXPECT_EQ(probeSeen(), std::vector<std::string> { "[i][a]/[b]+IMPOSED" }) << "a false condition sets no variable";

    probeSeen().clear();
    OPtr<UView> child = build("MutableChild");
    ASSERT_EQ(child->getSubviewCount(), 1);
    UView* plain = child->getFirstSubview();
    EXPECT_EQ(framesIn(*plain), (std::vector<URect> { URect(5, 5, 15, 15), URect(20, 0, 30, 30) }));
    EXPECT_EQ(plain->getFrame(), URect(0, 0, 30, 30)) << "sized to the template's children";
    EXPECT_EQ(probeSeen(), std::vector<std::string> { "[i]y/[b]" });

    OPtr<UView> missing = build("MutableMissing");
    ASSERT_EQ(missing->getSubviewCount(), 1);
    EXPECT_EQ(missing->getFirstSubview()->getSubviewCount(), 0);
}

TEST_F(StructureSkin, TheSymbolsOfASetOrAMutableDecideTheVariantsOfABuildWithAController)
{
    OPtr<StructureController> controller = adoptRef(new StructureController);
    for (const char8* name : { "SetVariant", "ImposeVariant" }) {
        probeSeen().clear();
        build(name, controller);
        EXPECT_EQ(probeSeen().size(), 1u) << name << ": the controller does not answer the symbol true";
    }
    EXPECT_FALSE(holder.isDefined("SHOWN"));
}

TEST_F(StructureSkin, ASetTakesBackOnlyTheSymbolsItDefined)
{
    holder.define("KNOWN");
    build("SetKnown");
    EXPECT_TRUE(holder.isDefined("KNOWN")) << "defined before the set, so kept after it";
    build("NestedSet");
    EXPECT_EQ(probeSeen().size(), 1u) << "an inner set naming the outer set's symbol leaves it to the outer one";
    EXPECT_FALSE(holder.isDefined("OUTER"));
}

TEST_F(StructureSkin, ScrollViewsWrapTheirContent)
{
    OPtr<StructureController> controller = adoptRef(new StructureController);
    OPtr<UView> one = build("ScrollOne", controller);
    ASSERT_EQ(one->getSubviewCount(), 1);
    auto* scroll = static_cast<UScrollView*>(one->getFirstSubview());
    ASSERT_TRUE(scroll->isA("UScrollView"));
    EXPECT_EQ(scroll->getFrame(), URect(0, 0, 50, 40));
    EXPECT_EQ(scroll->getStyle(), UScrollView::kVScroll);
    EXPECT_EQ(scroll->getAttach(), uint32(UView::kAttachMask));
    ASSERT_NE(scroll->getContentView(), nullptr);
    EXPECT_EQ(String(scroll->getContentView()->getName()).narrowText(), std::string("only")) << "scrolled directly";
    EXPECT_EQ(scroll->getVScrollValue(), controller->position.get());
    controller->position->addRef();
    EXPECT_EQ(controller->position->release(), 2u) << "the scroll view's own reference only";
    EXPECT_NE(scroll->getBackground().getColor(), UColor()) << "bgcolor";
    scroll->setVScrollValue(10);
    EXPECT_EQ(controller->position->getValue(), 10);

    OPtr<UView> many = build("ScrollMany");
    auto* wrapped = static_cast<UScrollView*>(many->getFirstSubview());
    ASSERT_TRUE(wrapped->isA("UScrollView"));
    EXPECT_EQ(wrapped->getContentView()->getSubviewCount(), 2);
    EXPECT_EQ(wrapped->getFrame(), URect(0, 0, 30, 30)) << "the content's size";

    EXPECT_EQ(build("ScrollNothing")->getSubviewCount(), 0);
    OPtr<UView> missing = build("ScrollMissing");
    ASSERT_EQ(missing->getSubviewCount(), 1);
    EXPECT_EQ(static_cast<UScrollView*>(missing->getFirstSubview())->getContentView()->getSubviewCount(), 0);
}

} // namespace Quillmark::StructureBuildTests
