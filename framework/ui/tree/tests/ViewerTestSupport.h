/*
 * Gives viewer tests a viewer that records and answers, a tool with a pluggable manipulator, and a
 * fixture that plays the mouse. ViewerFixture shows one FakeViewer in a window; press() hands it a
 * single press, while dragAlong() feeds a running drag loop through the platform's flush callback.
 * FakeViewer keeps what it was told in public members, and its answers can be changed there before
 * a test acts. Its hit tests work from two parallel lists, which addObject() fills together.
 */
#pragma once

#include "base/core/object/IPtr.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/tree/manipulators/GManipulator.h"
#include "ui/tree/selection/GSelection.h"
#include "ui/tree/tools/GTool.h"
#include "ui/tree/viewer/GViewer.h"

#include <functional>
#include <string>
#include <vector>

namespace Quillmark::ViewerTests {

// A viewer that records the messages it is sent (with the "Edit" action of an
// "Interpret") and answers the object questions from a list of rectangles it shows.
class FakeViewer : public GViewer {
public:
    explicit FakeViewer(const URect& frame = URect(0, 0, 200, 100), int32 options = 0)
        : GViewer(frame, nullptr, options)
    {
    }
    // Expects an "Interpret" to carry an action. The points are copied at once, because the sender
    // may take them out of the action when the message has been handled.
    int32 handleMessage(FMessage& message) override
    {
        messages.push_back(message.getName());
        if (message.isMessage("Interpret")) {
            action = static_cast<GAction*>(message.getObject("Action"));
            auto point = [this](const char8* name) {
                auto* p = static_cast<UPoint*>(action->getObject(name));
                // (-1, -1) marks a point the action did not carry, so it can be told from a real
                // (0, 0).
                return p ? Point(p->x, p->y) : Point(-1, -1);
            };
            origin = point("Origin");
            destination = point("Destination");
            start = point("Start");
            end = point("End");
            carried = action->getObject("Pack Size") && action->getObject("RefObject");
        }
        return answer;
    }
    // Passes the notification on after recording it, so the viewer still reacts as usual.
    void notify(CmObject* changed, int32 message) override
    {
        notifications.push_back(message);
        GViewer::notify(changed, message);
    }
    // With the default answer of false the manipulator's own finish gets its turn.
    bool finishManipulation(GManipulator*) override
    {
        ++finishes;
        return finishAnswer;
    }
    void manipulationFeedback(GManipulator* manipulator, const UPoint& point) override
    {
        feedback.push_back({ manipulator->getState(), Point(point.x, point.y) });
    }
    // Claims to have snapped but leaves the point as it was, so recorded moves keep the plain
    // mouse coordinates.
    bool snapPoint(UPoint& point, GManipulator*) override
    {
        snaps.push_back(Point(point.x, point.y));
        return true;
    }
    void manipulateTo(GManipulator*, const UPoint& point) override { moves.push_back(Point(point.x, point.y)); }
    // Where rectangles overlap, the object added first wins.
    CmObject* getObjectAt(const UPoint& point) override
    {
        for (size_t i = 0; i < rects.size(); ++i) {
            if (rects[i].pointInside(point))
                return objects[i].get();
        }
        return nullptr;
    }
    bool getObjectRect(CmObject* object, URect& rect) override
    {
        for (size_t i = 0; i < objects.size(); ++i) {
            if (objects[i].get() == object) {
                rect = rects[i];
                return true;
            }
        }
        return false;
    }
    bool findObjectsInRect(const URect& band, CmContainer& found) override
    {
        for (size_t i = 0; i < rects.size(); ++i) {
            if (band.rectOverlap(rects[i]))
                found.add(objects[i].get());
        }
        // Looks at the whole container, so objects that were in it before the call also make the
        // answer true.
        return !found.isEmpty();
    }
    // The union of the selected objects' rectangles.
    bool getSelectionRect(GSelection* selection, URect& rect) override
    {
        // Starts empty and takes the first selected rectangle as it is, since joining with an
        // empty one at (0, 0) could stretch the result. Rectangles (0, 0, 5, 5) and (5, 0, 9, 5)
        // give (0, 0, 9, 5). With nothing selected it stays empty and the answer is false.
        Rect all;
        for (size_t i = 0; i < objects.size(); ++i) {
            if (!selection->contains(objects[i].get()))
                continue;
            if (all.isEmpty())
                all = rects[i];
            else
                all.join(rects[i]);
        }
        rect = URect(all);
        return !all.isEmpty();
    }
    bool getDragAnchor(const UPoint&, UDragPack*, UPoint& anchor) override
    {
        anchor = UPoint(dragAnchor.x, dragAnchor.y);
        return true;
    }
    void singleObjectHit(CmObject* object, bool) override { singleHits.push_back(object); }
    // Object and rectangle must be added together, as the lookups use one index for both lists.
    // The viewer's list owns the object; the returned pointer lasts as long as its entry.
    CmObject* addObject(const URect& rect)
    {
        objects.push_back(adoptRef(new CmObject));
        rects.push_back(rect);
        return objects.back().get();
    }

    struct Step {
        int32 state;
        Point point;
    };
    std::vector<std::string> messages;
    std::vector<int32> notifications;
    // A counted reference, so the action outlives the message that brought it.
    IPtr<GAction> action;
    Point origin;
    Point destination;
    Point start;
    Point end;
    bool carried = false;
    // What handleMessage returns for every message; 0 plays a viewer that handles nothing.
    int32 answer = 1;
    int32 finishes = 0;
    bool finishAnswer = false;
    std::vector<Step> feedback;
    std::vector<Point> moves;
    std::vector<Point> snaps;
    std::vector<OPtr<CmObject>> objects;
    std::vector<Rect> rects;
    std::vector<CmObject*> singleHits;
    Point dragAnchor;
};

// A tool that makes its manipulators with a function.
class MakerTool : public GTool {
public:
    using Maker = std::function<GManipulator*(GViewer*, const UPoint&)>;
    explicit MakerTool(Maker maker)
        : GTool(nullptr)
        , m_maker(std::move(maker))
    {
    }
    // Copies the function too, so what it captured by pointer or reference is shared with the
    // original.
    [[nodiscard]] CmObject* clone() const override { return new MakerTool(*this); }
    const char16* getTitle() override { return u"Maker"; }
    const char8* getName() override { return "Maker Tool"; }
    GManipulator* createManipulator(GViewer* viewer, const UPoint& point) override { return m_maker(viewer, point); }

private:
    Maker m_maker;
};

// One step of a drag: the mouse in window coordinates, the modifier keys and Escape.
struct DragStep {
    Point mouse;
    int32 modifiers = 0;
    bool escape = false;
};

// A controller, a shown window and a viewer in it.
struct ViewerFixture : ControlTests::ControlFixture {
    ViewerFixture() { viewer = show(adoptRef(new FakeViewer)); }
    // Holds the button from the first step on; each pass of a drag loop takes the next
    // step, and after the last the button is released.
    void dragAlong(std::vector<DragStep> steps)
    {
        // Needs at least one step. It is applied here, before the list moves into the callback,
        // which therefore begins with index 1. With 3 steps, two flushes apply the rest and the
        // third releases the button.
        apply(steps.front(), IViewEventController::kPrimaryButton);
        platform.onFlush = [this, steps = std::move(steps), next = size_t(1)]() mutable {
            if (next < steps.size())
                apply(steps[next++], IViewEventController::kPrimaryButton);
            else
                window().mouseButtons = 0;
        };
    }
    // The modifiers go to both the platform and the controller, so code that reads either one sees
    // the same keys.
    void apply(const DragStep& step, uint16 buttons)
    {
        mouse(step.mouse.x, step.mouse.y, buttons);
        platform.modifiers = step.modifiers;
        controller.setModifierState(step.modifiers);
        platform.escape = step.escape;
    }
    // A press at (x, y) of the window handed to the viewer as the framework does.
    bool press(int32 x, int32 y, int32 modifiers = 0)
    {
        // Sets the keys but neither the mouse position nor the button. A test whose manipulator
        // reads those must set them itself.
        controller.setModifierState(modifiers);
        platform.modifiers = modifiers;
        UPoint point(x, y);
        viewer->windowToClient(point);
        return viewer->onMouseDown(point);
    }
    FakeViewer* viewer = nullptr;
};

} // namespace Quillmark::ViewerTests
