#include "base/runtime/actions/ActionSender.h"
#include "ui/tree/manipulators/GSelectManipulator.h"
#include "ui/tree/tests/ViewerTestSupport.h"
#include "ui/tree/tools/GDrawTool.h"
#include "ui/tree/tools/GSelectTool.h"
#include "ui/tree/tools/GSelectToolDragModifiers.h"
#include "ui/tree/tools/GSizeTool.h"
#include "ui/views/cursor/UCursor.h"
#include "ui/views/input/UKeyCode.h"

#include <gtest/gtest.h>

namespace Quillmark::ViewerTests {
namespace {

// A cursor of its own for each name the tools ask for.
UCursor* namedCursor(const char8* name)
{
    static const bool registered = [] {
        for (const char8* each : { "size-horizontal", "size-vertical", "size-sw-ne", "size-nw-se", "pencil", "arrow" }) {
            OPtr<UCursor> cursor = adoptRef(new UCursor(OPtr<IPlatformCursor>()));
            UCursor::registerCursor(cursor.get(), each);
        }
        return true;
    }();
    (void)registered;
    return UCursor::getNamedCursor(name);
}

// The global action receiver's part: the names of the actions it is sent.
struct ActionLog : CmObject {
    ActionLog() { setActionReceiver(this); }
    ~ActionLog() override { setActionReceiver(nullptr); }
    int32 handleMessage(FMessage& message) override
    {
        if (auto* action = static_cast<GAction*>(message.getObject("Action")))
            names.push_back(action->getName().narrowText());
        return 1;
    }
    std::vector<std::string> names;
};

// A select tool as the framework uses it, named only by its title.
struct Tools : ViewerFixture {
    Tools()
    {
        OPtr<GSelectTool> made = adoptRef(new GSelectTool(nullptr, false));
        tool = made.get();
        viewer->setTool(made.get());
        a = viewer->addObject(URect(10, 10, 20, 20));
        b = viewer->addObject(URect(30, 10, 40, 20));
        c = viewer->addObject(URect(50, 10, 60, 20));
    }
    // A click with the button already up again, so that no drag starts.
    void click(int32 x, int32 y, int32 modifiers, bool doubleClick = false)
    {
        platform.doubleClick = doubleClick;
        controller.setMouseState(UPoint(x, y), 0);
        viewer->messages.clear();
        press(x, y, modifiers);
    }
    std::vector<CmObject*> selected()
    {
        std::vector<CmObject*> items;
        for (CmObject* item : { a, b, c }) {
            if (viewer->getSelection()->contains(item))
                items.push_back(item);
        }
        return items;
    }
    GSelectTool* tool = nullptr;
    CmObject* a = nullptr;
    CmObject* b = nullptr;
    CmObject* c = nullptr;
};

using Items = std::vector<CmObject*>;

TEST_F(Tools, SelectToolClicksSelectToggleAndOpen)
{
    click(15, 15, 0);
    EXPECT_EQ(selected(), Items { a }) << "a plain click selects alone";
    click(35, 15, UKeyCode::kShift);
    EXPECT_EQ(selected(), (Items { a, b })) << "Shift adds";
    click(35, 15, UKeyCode::kShift);
    EXPECT_EQ(selected(), Items { a }) << "and Shift again removes";
    click(55, 15, UKeyCode::kCtrl);
    EXPECT_EQ(selected(), (Items { a, c })) << "Ctrl toggles";

    viewer->getSelection()->add(b);
    click(35, 15, 0);
    EXPECT_EQ(selected(), Items { b }) << "a plain click on one of three leaves it alone selected";

    ActionLog log;
    click(55, 15, UKeyCode::kShift, true);
    EXPECT_EQ(selected(), Items { c }) << "a Shift double click toggles, then selects alone";
    EXPECT_EQ(log.names, std::vector<std::string> { "Select Equal Vertical" });
}

TEST_F(Tools, ADoubleClickSendsOpenNamingTheObject)
{
    // A viewer outside any window gets the action itself.
    FakeViewer alone;
    OPtr<GSelectTool> own = adoptRef(new GSelectTool(nullptr, false));
    alone.setTool(own.get());
    CmObject* first = alone.addObject(URect(10, 10, 20, 20));
    CmObject* second = alone.addObject(URect(30, 10, 40, 20));
    struct Case {
        const char* what;
        std::vector<CmObject*> before;
        const char8* named;
        const char8* other;
    };
    const Case cases[] = {
        { "one selected", {}, "Object", "ClickedObject" },
        { "several selected", { first, second }, "ClickedObject", "Object" },
    };
    for (const Case& c : cases) {
        alone.getSelection()->removeAll();
        for (CmObject* item : c.before)
            alone.getSelection()->add(item);
        platform.doubleClick = true;
        alone.messages.clear();
        UPoint point(15, 15);
        EXPECT_TRUE(alone.onMouseDown(point)) << c.what;
        ASSERT_NE(alone.action, nullptr) << c.what;
        EXPECT_STREQ(alone.action->getName().narrowText(), "Open") << c.what;
        EXPECT_EQ(alone.action->getObject(c.named), first) << c.what;
        EXPECT_EQ(alone.action->getObject(c.other), nullptr) << c.what;
        EXPECT_EQ(alone.messages, (std::vector<std::string> { "Interpret", "ManipulatorFinished" })) << c.what;
        alone.action = nullptr;
    }
}

TEST_F(Tools, APressOnEmptySpaceEmptiesTheSelectionAndStartsABand)
{
    viewer->getSelection()->add(a);
    OPtr<GManipulator> band = adoptRef(tool->createManipulator(viewer, UPoint(100, 80)));
    EXPECT_NE(dynamic_cast<GSelectManipulator*>(band.get()), nullptr);
    EXPECT_TRUE(viewer->getSelection()->isEmpty());

    viewer->getSelection()->add(a);
    controller.setModifierState(UKeyCode::kShift);
    OPtr<GManipulator> keeping = adoptRef(tool->createManipulator(viewer, UPoint(100, 80)));
    EXPECT_EQ(selected(), Items { a }) << "Shift keeps the selection";
}

TEST_F(Tools, CursorsOptionsAndDragKeys)
{
    OPtr<GDrawTool> draw = adoptRef(new GDrawTool(nullptr));
    struct Case {
        int32 kind;
        const char8* cursor;
    };
    const Case cases[] = { { 3, "size-sw-ne" }, { 4, "size-nw-se" }, { 6, nullptr } };
    draw->addOption(u"first", 7, nullptr, namedCursor("pencil"));
    draw->addOption(u"second", 8, nullptr, nullptr);
    EXPECT_EQ(draw->getOption(), 7) << "the first option's value is current";
    for (const Case& c : cases) {
        tool->setCursorKind(c.kind);
        UCursor* expected = c.cursor ? namedCursor(c.cursor) : nullptr;
        EXPECT_EQ(tool->getCursor(UPoint()), expected) << c.kind << ": the select tool has no option";
        draw->setCursorKind(c.kind);
        EXPECT_EQ(draw->GTool::getCursor(UPoint()), c.cursor ? expected : namedCursor("pencil"))
            << c.kind << ": else the option's cursor";
    }
    EXPECT_EQ(tool->getOptionIndex(), -1);

    viewer->messages.clear();
    tool->setOption(GTool::kNoOption);
    EXPECT_EQ(viewer->messages, std::vector<std::string> { "ToolConfigure" }) << "sent even for -1";
    viewer->messages.clear();
    tool->setViewer(viewer);
    EXPECT_TRUE(viewer->messages.empty()) << "setViewer with -1 sends nothing";

    GSelectToolDragModifiers keys(UKeyCode::kAlt, 0, 0x5);
    EXPECT_FALSE(keys.isConstrained(0x1));
    EXPECT_TRUE(keys.isConstrained(0x7));
    EXPECT_TRUE(keys.isCopy(0x3));
    EXPECT_FALSE(keys.isCopy(0x1));
    EXPECT_EQ(GSelectTool::getConstraintModifier(), UKeyCode::kCtrl) << "without a Drag & Drop category";
    GSelectTool::setSelectToolModifier("Nothing", 0);
    controller.setModifierState(0);
    EXPECT_FALSE(GSelectTool::isSelectToolModifierHeld("Nothing")) << "a combination 0 is never held";
}

TEST_F(Tools, TheSizeToolShowsAnEdgeCursorOnlyForASingleEdge)
{
    struct Case {
        int32 edges;
        Point at;
        const char8* cursor;
    };
    const Case cases[] = {
        { 0x5, Point(12, 15), "size-vertical" },
        { 0x5, Point(18, 15), "size-vertical" },
        { 0x3, Point(12, 12), "arrow" },
        { 0x1, Point(100, 80), "arrow" },
    };
    for (const Case& c : cases) {
        OPtr<GSizeTool> size = adoptRef(new GSizeTool(viewer, c.edges));
        EXPECT_EQ(size->getCursor(UPoint(c.at.x, c.at.y)), namedCursor(c.cursor)) << c.edges;
    }
    OPtr<GSizeTool> size = adoptRef(new GSizeTool(viewer, 0x5));
    EXPECT_EQ(size->effectiveEdge(UPoint(12, 15), URect(10, 10, 20, 20)), 0x1);
    EXPECT_EQ(size->effectiveEdge(UPoint(15, 15), URect(10, 10, 20, 20)), 0x4) << "the middle goes right";

    viewer->getSelection()->add(a);
    OPtr<GManipulator> made = adoptRef(size->createManipulator(viewer, UPoint(35, 15)));
    EXPECT_NE(made, nullptr);
    EXPECT_EQ(selected(), Items { b }) << "the pressed object is selected alone";
    EXPECT_EQ(size->createManipulator(viewer, UPoint(100, 80)), nullptr) << "no object";
}

} // namespace
} // namespace Quillmark::ViewerTests
