/*
 * Checks how an edit controller runs its units as one: a common tool choice, tool options, stored
 * state, and messages passed on to the units. The helper addUnit builds a unit with its tools, a
 * frame and a viewer and hands it to the controller; command wraps a tool name in an action and
 * sends it as a message. The helper classes count or record what reaches them, and the tests
 * compare those records with the controller's tool index and answers. The last test stands apart
 * and checks the names of navigation keys.
 */
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/attributes/IAttributeStore.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/actions/GActionProcessor.h"
#include "base/runtime/actions/GActionTarget.h"
#include "base/runtime/actions/IActionProcessorSource.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/tree/editing/GEditController.h"
#include "ui/tree/editing/GEditFrame.h"
#include "ui/tree/editing/GEditUnitController.h"
#include "ui/tree/tests/ViewerTestSupport.h"
#include "ui/views/input/UKeyCode.h"

#include <gtest/gtest.h>

namespace Quillmark::ViewerTests {
namespace {

// Tools of four classes, each with three options.
#define QM_TEST_TOOL(Name)                                                         \
    class Name : public GTool {                                                    \
        QM_CLASS(Name, GTool)                                                      \
    public:                                                                        \
        Name()                                                                     \
            : GTool(nullptr)                                                       \
        {                                                                          \
            for (int32 value : { 10, 20, 30 })                                     \
                addOption(u"option", value, nullptr, nullptr);                     \
        }                                                                          \
        [[nodiscard]] CmObject* clone() const override { return new Name(*this); } \
        const char16* getTitle() override { return u"" #Name; }                    \
        const char8* getName() override { return #Name; }                          \
    };
// Option indexes 0, 1 and 2 have the values 10, 20 and 30. The tests use both: getOptionIndex and
// getCurrentToolOption give an index, getOption a value.
QM_TEST_TOOL(PenTool)
QM_TEST_TOOL(EraserTool)
QM_TEST_TOOL(ZoomTool)
QM_TEST_TOOL(HandTool)
#undef QM_TEST_TOOL

// The target of an action that is not yet performed.
class IdleTarget : public GActionTarget {
public:
    bool doAction() override { return true; }
    bool undoAction() override { return true; }
    bool redoAction() override { return true; }
};

// A processor that counts what it performs.
class CountingProcessor : public GActionProcessor {
public:
    // Leaves the action itself alone, so the count is the one trace of a call.
    bool perform(GAction*, const char16*) override
    {
        ++performed;
        return true;
    }
    int32 performed = 0;
};

// A controller that records the sizes it is told and lets a test set its flags.
class SizedController : public GEditController {
public:
    void windowSized(const URect&, const URect& newSize) override { sizes.push_back(Rect(newSize)); }
    void setManipulating(bool on) override { manipulating.push_back(on); }
    bool getTitle(String& title) override
    {
        title.assign(u"Editor");
        return true;
    }
    using GEditController::setFlags;
    std::vector<Rect> sizes;
    std::vector<bool> manipulating;
};

// A unit that answers every message as told.
class AnsweringUnit : public GEditUnitController {
public:
    int32 handleMessage(FMessage& message) override
    {
        ++seen;
        // The base class handles the message even when answer is set; a non-zero answer only
        // replaces the result.
        int32 routed = GEditUnitController::handleMessage(message);
        return answer ? answer : routed;
    }
    // Separate from handleMessage, so asking a unit whether it can close does not raise seen.
    bool canClose() override { return closes; }
    int32 answer = 0;
    int32 seen = 0;
    bool closes = true;
};

// An edit controller with units of tools, each unit in a frame with one tool-taking viewer.
struct EditController : ControlTests::ControlFixture {
    SizedController* editController = new SizedController;
    OPtr<SizedController> kept = adoptRef(editController);

    template<class... Tools>
    AnsweringUnit* addUnit(Tools*... tools)
    {
        auto* unit = new AnsweringUnit;
        (unit->addTool(tools), ...);
        auto* frame = show(adoptRef(new GEditFrame(URect(0, 0, 200, 100), unit)));
        frame->addSubview(new FakeViewer(URect(0, 0, 200, 100), GViewer::kTakesTools));
        editController->addUnit(unit);
        return unit;
    }
    int32 toolIndex() { return editController->getToolIndexValue()->getValue(); }
    bool command(const char8* name, const char8* message = "Interpret")
    {
        OPtr<GAction> action = adoptRef(new GAction("Tool", name));
        FMessage sent(message);
        sent.setObject("Action", action.get(), false);
        // Only the answer 1 counts as success; 0, -1 and 2 all give false.
        return editController->handleMessage(sent) == 1;
    }
    static GTool* viewerTool(GEditUnitController* unit) { return unit->getView(0)->getTool(); }
};

TEST_F(EditController, TheToolListHoldsOneToolPerClassAndEveryUnitGetsTheFirstUnitsTool)
{
    auto* pen = new PenTool;
    auto* eraser = new EraserTool;
    AnsweringUnit* first = addUnit(pen, eraser);
    // Five tools of three classes: the list takes the pen and eraser of the first unit, skips the
    // second unit's pen and eraser and adds its zoom tool.
    AnsweringUnit* second = addUnit(new PenTool, new EraserTool, new ZoomTool);
    CmLinkedList tools;
    ASSERT_TRUE(editController->collectTools(tools, true));
    ASSERT_EQ(tools.count(), 3);
    EXPECT_EQ(tools.at(0), pen);
    EXPECT_EQ(tools.at(1), eraser);
    EXPECT_EQ(toolIndex(), 0);
    EXPECT_EQ(second->getCurrentTool(), pen) << "the tool of the first unit";

    // Numbers in command names count from one, so Tool 2 is index 1.
    EXPECT_TRUE(command("Tool 2"));
    EXPECT_EQ(first->getCurrentTool(), eraser);
    EXPECT_EQ(second->getCurrentTool(), eraser);
    ASSERT_NE(viewerTool(second), nullptr);
    EXPECT_NE(viewerTool(second), eraser) << "each viewer its own clone";
    EXPECT_TRUE(viewerTool(second)->isTypeOf("EraserTool", false));
    EXPECT_EQ(editController->indexOfToolClass("ZoomTool"), 2);
    // No unit has a HandTool. The result 0 is also the index of the pen, so 0 alone does not tell
    // a missing class from the first one.
    EXPECT_EQ(editController->indexOfToolClass("HandTool"), 0);
}

TEST_F(EditController, ToolCommandsWrapClampAndAdvanceTheCurrentToolsOption)
{
    addUnit(new PenTool, new EraserTool, new ZoomTool, new HandTool);
    struct Case {
        int32 from;
        const char8* name;
        int32 to;
        int32 option;
    };
    // Four tools have the indexes 0 to 3. Next from 3 wraps to 0 and Previous from 0 to 3; Tool 9
    // would be index 8 and is held at 3. Tool 3 is index 2, already current, so the tool stays and
    // its option goes from 0 to 1.
    const Case cases[] = {
        { 3, "Next Tool", 0, 0 },
        { 0, "Previous Tool", 3, 0 },
        { 1, "Next Tool", 2, 0 },
        { 0, "Tool 9", 3, 0 },
        { 0, "EraserTool", 1, 0 },
        { 2, "Tool 3", 2, 1 },
    };
    for (const Case& c : cases) {
        editController->selectToolIndex(c.from);
        // Each case starts at option 0, so a 1 at the end comes from the command.
        editController->getCurrentTool()->setOptionIndex(0);
        EXPECT_TRUE(command(c.name)) << c.name;
        EXPECT_EQ(toolIndex(), c.to) << c.name << " from " << c.from;
        EXPECT_EQ(editController->getCurrentToolOption(), c.option) << c.name << " from " << c.from;
    }
    EXPECT_EQ(viewerTool(editController->getUnit(0))->getOptionIndex(), 1) << "the viewer's tool follows";
    // A number beyond the last tool still counts as a tool command.
    EXPECT_TRUE(command("Tool 9", "CanInterpret"));
    // The viewer's own answer is set to 0, so nobody is left to take the unknown name.
    static_cast<FakeViewer*>(editController->getUnit(0)->getView(0))->answer = 0;
    EXPECT_FALSE(command("Unknown Tool", "CanInterpret")) << "not a tool command, and nobody else answers";

    FMessage select("Select Tool");
    // Unlike the numbers in command names, this index counts from zero: 2 selects the third tool.
    select.setInt("Index", 2);
    EXPECT_EQ(editController->handleMessage(select), 1);
    EXPECT_EQ(toolIndex(), 2);
    EXPECT_EQ(editController->handleMessage(select), 1) << "the same index changes nothing";
}

TEST_F(EditController, WithOneToolNextAndPreviousCycleItsOptions)
{
    AnsweringUnit* unit = addUnit(new PenTool);
    std::vector<int32> options;
    for (int32 i = 0; i < 3; ++i) {
        // The steps are Next, Previous, Next and the option goes 0, 1, 2, 0: with one tool
        // Previous also moves forward, and the first option follows the last.
        command(i == 1 ? "Previous Tool" : "Next Tool");
        options.push_back(editController->getCurrentToolOption());
    }
    EXPECT_EQ(options, (std::vector<int32> { 1, 2, 0 }));
    EXPECT_EQ(toolIndex(), 0);
    EXPECT_EQ(viewerTool(unit)->getOption(), 10);
}

TEST_F(EditController, TheToolStateIsStoredByNameAndAnIndexOutOfRangeRestoresToolZero)
{
    addUnit(new PenTool, new EraserTool, new ZoomTool);
    editController->selectToolIndex(1);
    editController->setCurrentToolOption(2);
    OPtr<FAttributes> state = adoptRef(new FAttributes);
    ASSERT_TRUE(editController->storeToolState(*state));
    EXPECT_EQ(state->getInt64Value("SelectedToolIndex"), 1);
    EXPECT_EQ(state->getInt64Value("EraserTool"), 2);

    // Tool and option are moved away and the stored option is changed from 2 to 1, so index 1 with
    // option 1 afterwards has to come from the stored state.
    editController->selectToolIndex(2);
    editController->setCurrentToolOption(0);
    state->setInt64("EraserTool", 1);
    ASSERT_TRUE(editController->restoreToolState(*state));
    EXPECT_EQ(toolIndex(), 1);
    EXPECT_EQ(editController->getCurrentToolOption(), 1);

    // Three tools have the indexes 0 to 2. Here 7 is not held at the last tool, as a command
    // number would be, but gives tool 0, and the restore still succeeds.
    state->setInt64("SelectedToolIndex", 7);
    ASSERT_TRUE(editController->restoreToolState(*state));
    EXPECT_EQ(toolIndex(), 0);
    OPtr<FAttributes> empty = adoptRef(new FAttributes);
    EXPECT_FALSE(editController->restoreToolState(*empty));
}

TEST_F(EditController, AnInterpretThatAUnitLetsOthersSeeIsPerformedOnceUnlessTheFlagForbids)
{
    AnsweringUnit* first = addUnit(new PenTool);
    AnsweringUnit* second = addUnit();
    auto* processor = new CountingProcessor;
    editController->setActionProcessor(processor);
    // Answer 2 takes the message without ending its round, and the controller's own result is then
    // 1.
    first->answer = 2;
    auto interpret = [&] {
        OPtr<GAction> action = adoptRef(new GAction("Edit", "Move"));
        action->addTarget(new IdleTarget, false);
        FMessage sent("Interpret");
        sent.setObject("Action", action.get(), false);
        return editController->handleMessage(sent);
    };

    EXPECT_EQ(interpret(), 1);
    EXPECT_EQ(second->seen, 1) << "the other unit still sees it";
    EXPECT_EQ(processor->performed, 1);
    // The flag leaves the answer at 1 but keeps the action from the processor, so the count stays
    // where the first call left it.
    editController->setFlags(GEditController::kNoActionProcessor);
    EXPECT_EQ(interpret(), 1);
    EXPECT_EQ(processor->performed, 1);
}

// The interfaces answer the controller's own store and processor; without a processor of
// its own the controller names the application's default one.
TEST_F(EditController, ItsInterfacesStoreItsUnitsAndNameItsProcessorOrTheDefault)
{
    addUnit(new PenTool);
    addUnit(new EraserTool);
    OPtr<IAttributeStore> store = adoptRef(queryInterfaceOf<IAttributeStore>(static_cast<CmObject*>(editController)));
    ASSERT_TRUE(store);
    OPtr<FAttributes> state = adoptRef(new FAttributes);
    EXPECT_TRUE(store->storeAttributes(*state));
    EXPECT_EQ(state->getListCount("Controller"), 2);
    EXPECT_TRUE(store->restoreAttributes(*state));

    OPtr<IActionProcessorSource> source
        = adoptRef(queryInterfaceOf<IActionProcessorSource>(static_cast<CmObject*>(editController)));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->getActionProcessor(), nullptr) << "no processor and no default";
    OPtr<CountingProcessor> fallback = adoptRef(new CountingProcessor);
    // The default serves as long as the controller has no processor; setting one puts it first,
    // and kNoActionProcessor then hides both.
    GActionProcessorBase::setDefault(fallback.get());
    EXPECT_EQ(source->getActionProcessor(), fallback.get());
    auto* own = new CountingProcessor;
    editController->setActionProcessor(own);
    EXPECT_EQ(source->getActionProcessor(), own);
    editController->setFlags(GEditController::kNoActionProcessor);
    EXPECT_EQ(source->getActionProcessor(), nullptr);
    // The default is shared beyond this test, so it is cleared while fallback still exists and
    // later tests start without it.
    GActionProcessorBase::setDefault(nullptr);
}

TEST_F(EditController, WindowAndManipulationMessagesReachEveryUnitOrOnlyTheActiveOne)
{
    AnsweringUnit* active = addUnit(new PenTool);
    AnsweringUnit* other = addUnit(new EraserTool);
    struct Case {
        const char8* name;
        int32 expected;
        int32 activeSeen;
        int32 otherSeen;
    };
    // The first three messages go to both units, the next two only to the active one.
    // MsgCloseRequest reaches neither as a message: the units are asked through canClose, and one
    // refusal gives -1.
    const Case cases[] = {
        { "Begin Manipulation", 1, 1, 1 },
        { "End Manipulation", 1, 1, 1 },
        { "Before Open", 1, 1, 1 },
        { "ContextMenu", 1, 1, 0 },
        { "RightMouseClick", 1, 1, 0 },
        { "MsgCloseRequest", -1, 0, 0 },
    };
    // The unit that refuses is not the active one, so the close request has to ask beyond the
    // active unit.
    other->closes = false;
    for (const Case& c : cases) {
        active->seen = other->seen = 0;
        FMessage sent(c.name);
        EXPECT_EQ(editController->handleMessage(sent), c.expected) << c.name;
        EXPECT_EQ(active->seen, c.activeSeen) << c.name;
        EXPECT_EQ(other->seen, c.otherSeen) << c.name << ": no unit has two tools, so the click goes to the units";
    }
    EXPECT_EQ(editController->manipulating, (std::vector<bool> { true, false }));

    // The name is overwritten first, so the Editor read below has to come from getTitle.
    shown.window->setName(u"");
    FMessage windowized("MsgWindowized");
    windowized.setObject("Window", shown.window.get(), false);
    EXPECT_EQ(editController->handleMessage(windowized), 1);
    EXPECT_EQ(String(shown.window->getName()), String(u"Editor"));
}

TEST_F(EditController, WindowSizedWithoutTheOldSizeIsStillAnswered)
{
    FMessage sized("MsgWindowSized");
    sized.setObject("Window", shown.window.get(), false);
    // The message is answered with 1, but windowSized is not called without an old size to pass
    // on.
    EXPECT_EQ(editController->interpret(sized), 1);
    EXPECT_TRUE(editController->sizes.empty());
    URect old(0, 0, 10, 10);
    sized.setObject("OldSize", &old, false);
    EXPECT_EQ(editController->interpret(sized), 1);
    ASSERT_EQ(editController->sizes.size(), 1u);
    // The message carries the window and the old size; the new size is taken from the window
    // itself.
    EXPECT_EQ(editController->sizes[0].right, shown.window->getWidth());
}

TEST_F(EditController, AToolOptionReachesTheLikeToolsOfEveryViewer)
{
    AnsweringUnit* first = addUnit(new PenTool, new EraserTool);
    AnsweringUnit* second = addUnit(new PenTool);
    // Index 2 means the value 30. The second unit's pen is a different object and follows because
    // its class is the same.
    editController->setCurrentToolOption(2);
    EXPECT_EQ(viewerTool(first)->getOption(), 30);
    EXPECT_EQ(viewerTool(second)->getOption(), 30);
    EXPECT_TRUE(editController->hasUnitWithSeveralTools());
    EXPECT_EQ(editController->findValue("tool"), editController->getToolIndexValue());
}

TEST(NavigationKeys, NamesGiveTheirKeysAndExtendFlag)
{
    struct Case {
        const char8* name;
        bool known;
        int32 key;
        bool extend;
    };
    // Top and Bottom stand for Home and End. The prefix Add sets the extend flag, and case counts:
    // add down is unknown and gives key 0 without extend.
    const Case cases[] = {
        { "Left", true, UKeyCode::kLeftKey, false },
        { "Bottom", true, UKeyCode::kEndKey, false },
        { "Top", true, UKeyCode::kHomeKey, false },
        { "Add Down", true, UKeyCode::kDownKey, true },
        { "add down", false, 0, false },
    };
    for (const Case& c : cases) {
        int32 key = 0;
        // Starts as true, so each expected false has to be written by navigationKey, for an
        // unknown name too.
        bool extend = true;
        EXPECT_EQ(navigationKey(c.name, key, extend), c.known) << c.name;
        EXPECT_EQ(key, c.key) << c.name;
        EXPECT_EQ(extend, c.extend) << c.name;
    }
}

} // namespace
} // namespace Quillmark::ViewerTests
