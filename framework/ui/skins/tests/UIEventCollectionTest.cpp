/*
 * Checks how events on views start, stop and replace the handlers filed for them. Cases file
 * handlers by view and event index in the shared UIEventCollection, send mouse events to a shown
 * window or trigger an event directly, and then compare what ran. The handlers of one view form a
 * set with one current handler: another from the set takes it over, and an event that ends without
 * a successor stops it. Later cases use animation and script executors in place of the logging
 * handler.
 */
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/tests/FakeScriptEngine.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/controls/switches/USwitchBase.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/scripting/UAnimationExecutor.h"
#include "ui/skins/builders/UIEventCollection.h"
#include "ui/views/animation/UAnimation.h"
#include "ui/skins/scripting/UIScript.h"
#include "ui/skins/scripting/UIScriptContext.h"
#include "ui/skins/scripting/UIScriptExecutor.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/window/UWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark::ScriptTests {
namespace {

using Events = UIEventCollection;

// A handler that writes what happens to it into a shared log.
class LoggingHandler : public UIEventHandler {
public:
    // The log is kept by reference, so handlers of different views write into one sequence and
    // their order across views can be checked.
    LoggingHandler(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }
    void execute() override { m_log.push_back("start " + m_name); }
    // "take" means that another handler of the same set follows at once, "stop" that none does.
    void stop(bool takenOver) override { m_log.push_back(std::string(takenOver ? "take " : "stop ") + m_name); }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// Two views side by side in a shown window: A at (0, 0, 20, 20), B at (30, 0, 50, 20).
struct EventCollection : ControlTests::ControlFixture {
    EventCollection()
    {
        a = show(adoptRef(new UView(URect(0, 0, 20, 20), u"A")));
        b = show(adoptRef(new UView(URect(30, 0, 50, 20), u"B")));
    }
    void file(UView* view, int32 index, const std::string& name)
    {
        // The collection takes over the new handler; the case keeps no pointer to it.
        collection().setHandler(view, index, new LoggingHandler(name, log));
    }
    void move(int32 x, int32 y) { UWindow::dispatchMouseEvent(shown.window, UWindow::kMouseMoved, UPoint(x, y), 0, 0); }
    static Events& collection() { return Events::instance(); }

    // Plain pointers to views that live in the window. A case that destroys one has to clear its
    // pointer.
    UView* a = nullptr;
    UView* b = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventCollection, MovingBetweenViewsRunsOutOfTheOldThenOverOfTheNew)
{
    file(a, Events::kOnMouseover, "A over");
    file(a, Events::kOnMouseout, "A out");
    file(b, Events::kOnMouseover, "B over");
    move(5, 5);
    move(6, 6);
    EXPECT_EQ(log, (std::vector<std::string> { "start A over" })) << "moving within a view does nothing";
    move(35, 5);
    EXPECT_EQ(log, (std::vector<std::string> { "start A over", "take A over", "start A out", "start B over" }))
        << "A's out takes over A's over; B's set is another one";
    log.clear();
    // A ends at x = 20 and B starts at 30, so 25 hits neither and the window itself becomes the
    // hover view.
    move(25, 5);
    EXPECT_EQ(log, (std::vector<std::string> { "stop B over" })) << "B has no out handler: its current one stops";
    EXPECT_EQ(collection().getHoverView(), shown.window.get());
}

TEST_F(EventCollection, AHandlerOfTheSameSetIsTakenOver)
{
    file(a, Events::kOnMousedown, "A down");
    file(a, Events::kOnMouseup, "A up");
    UWindow::dispatchMouseEvent(shown.window, UWindow::kMousePressed, UPoint(5, 5), 1, 0);
    UWindow::dispatchMouseEvent(shown.window, UWindow::kMouseReleased, UPoint(5, 5), 0, 0);
    EXPECT_EQ(log, (std::vector<std::string> { "start A down", "take A down", "start A up" }));
    log.clear();
    // Triggers the handler that is already current: it starts again with no "take" or "stop"
    // before it.
    EXPECT_TRUE(collection().trigger(a, Events::kOnMouseup));
    EXPECT_EQ(log, (std::vector<std::string> { "start A up" })) << "the same handler again is not stopped";
    EXPECT_FALSE(collection().trigger(b, Events::kOnMouseup)) << "no set";
    EXPECT_TRUE(collection().hasHandlers(a));
    EXPECT_NE(collection().getHandler(a, Events::kOnMouseup), nullptr);
    // The view has a set, but nothing is filed under this index, and that gives null as well.
    EXPECT_EQ(collection().getHandler(a, Events::kOnSwitchon), nullptr);
}

TEST_F(EventCollection, APressFindsTheDeepestViewWithHandlers)
{
    UView* inner = new UView(URect(2, 2, 10, 10), u"inner");
    a->addSubview(inner);
    UView* bare = new UView(URect(12, 2, 18, 10), u"bare");
    a->addSubview(bare);
    file(a, Events::kOnMousedown, "A down");
    file(inner, Events::kOnMousedown, "inner down");
    // (4, 4) lies in inner, which has a handler of its own. (14, 4) lies in bare, which has none,
    // so the search goes up to A. With no mouse-up handler filed, the release stops the current
    // one.
    UWindow::dispatchMouseEvent(shown.window, UWindow::kMousePressed, UPoint(4, 4), 1, 0);
    UWindow::dispatchMouseEvent(shown.window, UWindow::kMouseReleased, UPoint(4, 4), 0, 0);
    UWindow::dispatchMouseEvent(shown.window, UWindow::kMousePressed, UPoint(14, 4), 1, 0);
    UWindow::dispatchMouseEvent(shown.window, UWindow::kMouseReleased, UPoint(14, 4), 0, 0);
    EXPECT_EQ(log, (std::vector<std::string> { "start inner down", "stop inner down", "start A down", "stop A down" }));
}

TEST_F(EventCollection, ADestroyedHoverViewStartsNoMouseOut)
{
    file(a, Events::kOnMouseout, "A out");
    file(b, Events::kOnMouseover, "B over");
    // Makes A the hover view, so that the later move to B would normally run A's out handler.
    move(5, 5);
    // Removing hands the view back with its reference; releasing it destroys it.
    ASSERT_TRUE(shown.window->removeSubview(a));
    a->release();
    a = nullptr;
    move(35, 5);
    EXPECT_EQ(log, (std::vector<std::string> { "start B over" }));
}

TEST_F(EventCollection, AModalWindowOfAnotherKeepsTheEventsFromThisOne)
{
    struct ModalWindow : UWindow {
        ModalWindow()
            : UWindow(nullptr, 0, u"modal")
        {
        }
        int32 getWindowType() override { return kModal; }
    };
    ViewTests::TestDesktop desktop;
    OPtr<ModalWindow> modal = adoptRef(new ModalWindow);
    // Being on the desktop is enough for the modal window to hold events back; it is never shown
    // here.
    desktop.addWindow(modal.get());
    file(a, Events::kOnMouseover, "A over");
    file(a, Events::kOnMousedown, "A down");
    move(5, 5);
    UWindow::dispatchMouseEvent(shown.window, UWindow::kMousePressed, UPoint(5, 5), 1, 0);
    EXPECT_TRUE(log.empty());
    desktop.removeWindow(modal.get());
    // The over handler starts now, so the move held back earlier cannot have made A the hover
    // view; otherwise this would count as moving within A.
    move(6, 6);
    EXPECT_EQ(log, (std::vector<std::string> { "start A over" }));
}

TEST_F(EventCollection, AnAnimationRunsWhileItsEventLastsAndDetachesWhenDone)
{
    ASSERT_NE(UpdateHandler::instance(), nullptr) << "executors hear of their animations through it";
    OPtr<UAnimation> over = adoptRef(new UAnimation(a, 10));
    OPtr<UAnimation> down = adoptRef(new UAnimation(a, 10));
    // Both executors go into A's one set, which is why the press further down suspends the over
    // animation.
    collection().setHandler(a, Events::kOnMouseover, new UAnimationExecutor(over.get(), nullptr));
    collection().setHandler(a, Events::kOnMousedown, new UAnimationExecutor(down.get(), nullptr));
    move(5, 5);
    EXPECT_FALSE(over->isPending()) << "started";
    // Here isPending tells the two states apart: false once the animation has been started, true
    // again when it has been told to end.
    move(35, 5);
    EXPECT_TRUE(over->isPending()) << "no out handler: the over animation ends after its pass";
    move(5, 5);
    EXPECT_FALSE(over->isPending());
    EXPECT_TRUE(collection().trigger(a, Events::kOnMousedown));
    EXPECT_TRUE(over->isPending()) << "taken over: suspended";
    EXPECT_TRUE(collection().trigger(a, Events::kOnMousedown));
    EXPECT_FALSE(down->isPending()) << "the same handler is not stopped";
    UIEventHandlerSet* set = collection().getHandler(a, Events::kOnMousedown)->getSet();
    ASSERT_NE(set->getCurrent(), nullptr);
    // Called by hand in place of the animation's own notice that it is done. The executor hears of
    // it and leaves the set without a current handler.
    down->changed(0);
    EXPECT_EQ(set->getCurrent(), nullptr) << "a finished animation detaches";
}

// Switch clicks run the switch's executors through a script engine.
struct SwitchEvents : EventCollection {
    // The member that registers the fake engine is built before this body runs, so the context
    // finds an engine. The destructor ends the context while that registration still stands.
    SwitchEvents() { EXPECT_TRUE(UIScriptContext::ensure()); }
    ~SwitchEvents() override { UIScriptContext::terminate(); }

    void fileScript(UView* view, int32 index, const char8* text)
    {
        IScriptEngineContext::Handle handle = UIScriptContext::instance()->compile(text, -1, nullptr);
        OPtr<UIScript> script = adoptRef(new UIScript(handle));
        collection().setHandler(view, index, new UIScriptExecutor(script.get(), view));
    }

    FakeScriptEngineRegistered registered;
};

TEST_F(SwitchEvents, AnOnOffSwitchRunsSwitchOnThenSwitchOff)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 1));
    USwitchBase* button = show(adoptRef(new USwitchBase(URect(60, 0, 80, 20), value.get(), nullptr, USwitchBase::kOnOff)));
    fileScript(button, Events::kOnSwitchon, "on()");
    fileScript(button, Events::kOnSwitchoff, "off()");
    // Belongs to the context made in the fixture's constructor, and is good until the fixture ends
    // it.
    FakeScriptContext& engine = *FakeScriptEngine::lastContext;
    for (int click = 0; click < 2; ++click) {
        mouse(70, 10, IViewEventController::kPrimaryButton);
        // onMouseDown is called directly, so the release has to come from inside it: the callback
        // reports the same point with no button pressed. It is cleared after the click so that it
        // cannot act on later input.
        script = [this](int32) { mouse(70, 10, 0); };
        // In the button's own coordinates: its left edge is at 60, so x = 70 in the window is 10
        // here.
        UPoint p(10, 10);
        button->onMouseDown(p);
        script = nullptr;
    }
    std::vector<std::string> runs;
    // The engine's log holds other entries too, so just the script runs are picked out. The value
    // starts at 0: the first click switches on, the second off.
    for (const std::string& entry : engine.log) {
        if (entry.rfind("execute", 0) == 0)
            runs.push_back(entry);
    }
    EXPECT_EQ(runs, (std::vector<std::string> { "execute on()", "execute off()" }));
}

TEST_F(SwitchEvents, HandlersFromSkinAttributes)
{
    // A description made in code, not loaded from an archive. None of the texts below yields a
    // handler with it; the answer is null, which a caller has to expect.
    OPtr<UIDescription> description = adoptRef(new UIDescription);
    EXPECT_EQ(Events::createHandler(*description, "", *a, nullptr), nullptr);
    EXPECT_EQ(Events::createHandler(*description, "script:none", *a, nullptr), nullptr);
    EXPECT_EQ(Events::createHandler(*description, "inline:run()", *a, nullptr), nullptr)
        << "a description not read from a module's archive runs no scripts";
    EXPECT_EQ(Events::createHandler(*description, "glow", *a, nullptr), nullptr) << "no such animation";
}

} // namespace
} // namespace Quillmark::ScriptTests
