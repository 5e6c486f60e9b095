#include "ui/application/windows/UBaseView.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/document/UIDefineElement.h"
#include "ui/skins/elements/structure/UITemplateElement.h"
#include "ui/skins/model/UIRootElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/model/UILayoutExpression.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/views/controller/FController.h"
#include "ui/views/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

using namespace Quillmark;

namespace {

// Each view of template "T" is titled by its case and sized by an expression.
constexpr const char8* kLayoutSkin = R"(<skin>
<definitions>
  <define name="gap"/>
  <define name="outer"/>
</definitions>
<templates>
  <template name="T" size="0,0,400,300">
    <view title="leftToRight" size="10+20*2, 0, 1, 1"/>
    <view title="minusNumbers" size="-5, 0-5, 1, 1"/>
    <view title="minusName" size="-ref.width, 3, 5, 6"/>
    <view title="fifthIgnored" size="1,2,3,4,99"/>
    <view title="emptyComponents" size="1,,2, ,3,4"/>
    <view title="schemeMetric" size="scheme.dlg.btn.spacing, 0, 1, 1"/>
    <view name="definitions" title="definitions"/>
    <view title="referenceFirst" size="ref.right + 1, ref.top, ref.width, 2"/>
    <view title="doubleOperators" size="10 +* 2, 10 + -3, 7 / 0, 1"/>
    <view title="missingElement" size="nobody.left + 4, nobody.width, 3, 3"/>
    <view name="p" title="p" size="0, 0, q.width, 1"/>
    <view name="q" title="q" size="0, 0, p.width, 1"/>
    <view name="ref" title="ref" size="5*2, 3, 20+30, 4"/>
  </template>
</templates>
</skin>)";

struct LayoutSkin : ::testing::Test {
    LayoutSkin()
    {
        application.scheme->setMetric(UScheme::kDialogButtonSpacing, 13);
        holder.loadDescriptionFromText(kLayoutSkin, int32(std::strlen(kLayoutSkin)));
        // The define values and the expression that reads them, resolved once more.
        UIElement* definitions = holder.getDescription()->getRoot()->getDefinitions();
        static_cast<UIDefineElement*>(definitions->findChild("gap", UIDefineElement::kKind))->value = 7;
        static_cast<UIDefineElement*>(definitions->findChild("outer", UIDefineElement::kKind))->value = 1;
        UIElement* page = holder.getDescription()->findTemplate("T");
        static_cast<UIViewElement*>(page->findView("definitions", false))->setSizeText(String("def.outer, def.gap, def.nothing + 2, 1"));
        holder.getDescription()->resolveTemplates();
    }

    // The frame of the subview titled name.
    URect frameOf(UView& view, const char8* name)
    {
        for (int32 index = 0; index < view.getSubviewCount(); ++index) {
            UView* subview = view.getSubviewAt(index);
            if (subview->getName().compare(ConstString(name)) == 0)
                return subview->getFrame();
        }
        ADD_FAILURE() << "no view " << name;
        return URect();
    }

    ViewTests::SchemeApplication application;
    UIWizard holder;
};

} // namespace

TEST_F(LayoutSkin, SizesOfABuiltTemplate)
{
    OPtr<FController> controller = adoptRef(new FController);
    OPtr<UView> view = holder.createView("T", controller);
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->isA("UBaseView"));
    struct Case {
        const char8* name;
        URect frame;
    };
    const Case cases[] = {
        { "leftToRight", URect(60, 0, 61, 1) },
        { "minusNumbers", URect(-5, -5, -4, -4) },
        { "minusName", URect(0, 3, 5, 9) },
        { "fifthIgnored", URect(1, 2, 4, 6) },
        { "emptyComponents", URect(1, 2, 4, 6) },
        { "schemeMetric", URect(13, 0, 14, 1) },
        { "definitions", URect(1, 7, 3, 8) },
        { "referenceFirst", URect(61, 3, 111, 5) },
        { "doubleOperators", URect(12, 13, 19, 14) },
        { "missingElement", URect(4, 0, 7, 3) },
        { "p", URect(0, 0, 0, 1) },
        { "q", URect(0, 0, 0, 1) },
        { "ref", URect(10, 3, 60, 7) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(frameOf(*view, c.name), c.frame) << c.name;
}

TEST_F(LayoutSkin, OnlyDirectChildrenOfTheDefinitionsCount)
{
    UIElement* definitions = holder.getDescription()->getRoot()->getDefinitions();
    auto* inner = static_cast<UIDefineElement*>(UIElement::createElement(UIDefineElement::kKind));
    inner->setName(String("inner"));
    inner->value = 9;
    definitions->findChild("outer", UIDefineElement::kKind)->addChild(inner);
    auto* element = static_cast<UIViewElement*>(UIElement::createElement(UIViewElement::kKind));
    element->setSizeText(String("def.inner, def.outer, 1, 1"));
    holder.getDescription()->findTemplate("T")->addChild(element);
    EXPECT_TRUE(element->resolveSize(0));
    EXPECT_EQ(element->getSize(), Rect(0, 1, 1, 2));
}

TEST(LayoutExpression, FailuresAndArithmetic)
{
    UIViewElement element;
    element.origin = Point(2, 3);
    element.width = 10;
    element.height = 20;
    struct Case {
        const char8* text;
        int32 depth;
        bool evaluates;
        Rect result;
    };
    const Case cases[] = {
        { "", 0, false, Rect() },
        { "1,2,3,4", 11, false, Rect() },
        { "1,2,3,4", 10, true, Rect(1, 2, 4, 6) },
        { "right, bottom, width*2, height/3", 0, true, Rect(12, 23, 32, 29) },
        { "Right, x12, 12x, -7abc", 0, true, Rect(0, 0, 12, -7) },
        { "2147483647 + 1, 0 - 2147483647 - 2, 65536 * 65536, 1", 0, true, Rect(INT32_MIN, INT32_MAX, INT32_MIN, INT32_MIN) },
        { ",,,", 0, true, Rect() },
    };
    for (const Case& c : cases) {
        Rect result;
        EXPECT_EQ(UILayoutExpression(element, c.depth).evaluate(c.text, result), c.evaluates) << c.text;
        if (c.evaluates) {
            EXPECT_EQ(result, c.result) << c.text;
        }
    }
}
