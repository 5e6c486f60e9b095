#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/expand/UExpandView.h"
#include "ui/application/rack/URackView.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/controller/FController.h"
#include "ui/views/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

// One namespace for the whole file: the helpers share a unity batch with other tests.
namespace Quillmark::ContainerViewBuildTests {

// A controller that publishes the objects of the tests by name.
class PublishingController : public FController {
public:
    void publish(const char8* name, CmObject* object) { setObject(name, object, true); }
};

// The skin of the templates the container views build from, and of one template "Page"
// with content in it.
std::string skinWith(const std::string& content)
{
    return R"(<skin><templates>
<template name="Head" size="0,0,100,20"/>
<template name="Body" size="0,0,100,40"/>
<template name="Page" size="0,0,400,300">)"
        + content + "</template></templates></skin>";
}

std::string nameOf(const UView& view) { return String(view.getName()).narrowText(); }

struct ContainerViews : ::testing::Test {
    ContainerViews()
    {
        for (auto [name, object] : std::vector<std::pair<const char8*, CmObject*>> { { "level", level.get() } })
            controller->publish(name, object);
    }

    // Builds the page of a skin with content; the page's first subview, or null.
    UView* build(const std::string& content)
    {
        const std::string skin = skinWith(content);
        holder.setDescription(nullptr);
        holder.loadDescriptionFromText(skin.c_str(), int32(skin.size()));
        page = holder.createView("Page", controller.get());
        return page && page->getSubviewCount() > 0 ? page->getFirstSubview() : nullptr;
    }

    // Dependents are kept by the update handler: it must exist before the views watch.
    UpdateHandler* updates = UpdateHandler::instance();
    ViewTests::SchemeApplication application;
    UIWizard holder;
    OPtr<PublishingController> controller = adoptRef(new PublishingController);
    OPtr<UIntValue> level = ViewTests::immediateValue(0, 3);
    OPtr<UView> page;
};

// An element, the class of the view it must become (empty: no view) and what else the
// view must show.
struct ContainerCase {
    const char* content;
    const char* viewClass;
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
                auto& rack = static_cast<URackView&>(view);
                EXPECT_EQ(nameOf(view), "slots");
                EXPECT_EQ(rack.getValue(), test.level.get());
                const ULayout& layout = rack.getLayout();
                EXPECT_EQ(layout.marginX, 1);
                EXPECT_EQ(layout.marginY, 2);
                EXPECT_EQ(layout.spacingX, 3);
                EXPECT_EQ(layout.spacingY, 4);
                EXPECT_EQ(layout.getStyle() & ULayout::kVertical, uint32(ULayout::kVertical));
                ASSERT_EQ(rack.getExpandViewCount(), 2) << "the expand views among the children are its slots";
                EXPECT_EQ(String(rack.getExpandView(1)->getId()).narrowText(), std::string("b"));
            } },
        { R"(<rack size="0,0,100,200"/>)", "URackView",
            [](UView& view, ContainerViews&) { EXPECT_EQ(static_cast<URackView&>(view).getValue(), nullptr); } },
    };
    for (const ContainerCase& c : cases) {
        SCOPED_TRACE(c.content);
        UView* view = build(c.content);
        if (!*c.viewClass) {
            EXPECT_EQ(view, nullptr);
            continue;
        }
        ASSERT_NE(view, nullptr);
        EXPECT_STREQ(view->getClassName(), c.viewClass);
        if (c.check && std::strcmp(view->getClassName(), c.viewClass) == 0)
            c.check(*view, *this);
    }
}

} // namespace Quillmark::ContainerViewBuildTests
