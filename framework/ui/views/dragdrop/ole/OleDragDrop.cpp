/*
 * Runs a drag inside the program and, where there is a display, over windows of other programs.
 * runDragDrop wraps the framework's data package in a data object and hands it to Ole::doDragDrop,
 * whose DragLoop grabs the mouse, pumps events and asks the source on every pass whether to go on.
 * Mouse events only record state; the loop then acts on it, finding the target under the pointer
 * through the window registry or passing the drag to XdndSource. Windows must therefore be
 * registered before a drag can reach them. The last effect a target answered decides the result
 * that dropResultOf translates.
 */
#include "ui/views/dragdrop/ole/OleDragDrop.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "platform/system/Assert.h"
#include "platform/loop/EventLoop.h"
#include "platform/x11/XConnection.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/dragdrop/UDragSession.h"
#include "ui/views/dragdrop/ole/IDropSource.h"
#include "ui/views/dragdrop/ole/IDropTarget.h"
#include "ui/views/dragdrop/ole/OleDropSource.h"
#include "ui/views/dragdrop/ole/OleDropTarget.h"
#include "ui/views/dragdrop/ole/OleTypes.h"
#include "ui/views/dragdrop/ole/QlmkDataObject.h"
#include "ui/views/dragdrop/ole/XdndSource.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/OffscreenWindow.h"
#include "ui/views/window/UWindow.h"
#include "ui/views/window/WindowMessageProcedure.h"
#include "ui/views/window/XcbWindow.h"

#include <map>
#include <memory>
#include <utility>

namespace Quillmark {

namespace {

// How long a pass of the drag loop waits for input when none came.
constexpr int kDragLoopWaitMs = 10;

// The drop targets by system handle. Main thread only.
std::map<void*, IPtr<IDropTarget>>* g_dropTargets = nullptr;

// The drag loop: the mouse of every window comes here while it runs.
class DragLoop final : public WindowMessageProcedure::IMouseGrab {
public:
    // Position, buttons and modifiers start from the controller's last known state, so that the
    // first track() has a place to look at before any mouse event reaches the grab. The data and
    // the source are held as plain pointers, so the caller must keep both alive until run()
    // returns.
    DragLoop(IDataObject* data, IDropSource* source, uint32 allowedEffects, IViewEventController& controller)
        : m_data(data)
        , m_source(source)
        , m_allowed(allowedEffects)
        , m_controller(controller)
        , m_position(controller.getLastMousePosition())
        , m_buttons(controller.getMouseState())
        , m_modifiers(controller.getModifierState())
    {
    }

    tresult run(uint32& effect)
    {
        // The grab that was set before is put back after the loop, so a drag started while another
        // grab is active hands the mouse back to it.
        WindowMessageProcedure::IMouseGrab* previous = WindowMessageProcedure::setMouseGrab(this);
        tresult result = loop();
        WindowMessageProcedure::setMouseGrab(previous);
        // A cancelled drag may still carry the effect of the last target it was over; it is
        // reported as none.
        effect = result == Ole::kDragDrop ? m_effect : Ole::kDropEffectNone;
        return result;
    }

    void grabbedMouse(UWindow* window, int32 type, const UPoint& point, uint16 buttons, uint32 modifiers) override
    {
        // The point comes in the window's own coordinates, while the search for targets compares
        // screen positions.
        UPoint screen = point;
        window->clientToScreen(screen);
        m_position = screen;
        m_lastWindow = window;
        m_modifiers = int32(modifiers);
        // The buttons argument is taken as the button that changed, not as all that are held. With
        // left and right down, releasing left clears just the left bit, so the drag goes on until
        // right is released too. Other event types leave the buttons as they were.
        if (type == UWindow::kMousePressed)
            m_buttons = uint16(m_buttons | buttons);
        else if (type == UWindow::kMouseReleased)
            m_buttons = uint16(m_buttons & ~buttons);
        m_changed = true;
    }

private:
    tresult loop()
    {
        // Enters the target already under the pointer, without waiting for a first mouse move.
        track();
        for (;;) {
            // The answer is taken before the tracking below but acted on after it: when the button
            // is released at a new position, the source says drop, track() first moves the drag to
            // that position, and only then dropHere() runs. A cancel skips the tracking.
            tresult answer = m_source->queryContinueDrag(m_controller.isEscapeDown(), keyState());
            if (answer == Ole::kDragCancel) {
                leave();
                return Ole::kDragCancel;
            }
            if (m_changed) {
                m_changed = false;
                track();
            }
            if (answer == Ole::kDragDrop)
                return dropHere();
            // False from the event pump ends the drag as a cancel, and the target under the
            // pointer is told that the drag has left.
            if (!m_controller.processPendingEvent()) {
                leave();
                return Ole::kDragCancel;
            }
            // Sleeps only if the event just processed brought no mouse input; the wait is bounded,
            // so Escape is asked for again soon even when the mouse rests.
            if (!m_changed)
                platform::EventLoop::current().runOnce(kDragLoopWaitMs);
        }
    }

    uint32 keyState() const { return OleDropTarget::keyStateOf(m_buttons, m_modifiers); }

    // The front-most visible window under the pointer that has a drop target.
    IDropTarget* targetAt(const Point& point) const
    {
        // The list runs from back to front, hence the reverse walk. A visible window without a
        // drop target does not block the search: the next one below it is tried.
        const std::vector<OffscreenWindow*>& windows = OffscreenWindow::threadWindows();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            OffscreenWindow* window = *it;
            if (!window->isVisible() || !window->getFrame().pointInside(point))
                continue;
            if (IDropTarget* target = Ole::dropTargetOf(window->getSystemHandle()))
                return target;
        }
        return nullptr;
    }

    // The X window of the window the mouse events come from (the one that holds the
    // pointer), or 0 without a display.
    uint32 ownXWindow() const
    {
        // No mouse event has come yet while m_lastWindow is null; the answer is then 0, and
        // trackForeign() looks for no other program's window.
        IPlatformWindow* platformWindow = m_lastWindow ? m_lastWindow->getPlatformWindow() : nullptr;
        // The type is checked by name before the cast, as the platform window may be of another
        // kind.
        CmObject* object = CmObject::fromInterface(platformWindow);
        if (!object || !object->isTypeOf("XcbWindow", true))
            return 0;
        return static_cast<XcbWindow*>(object)->getXWindowId();
    }

    // Over a window of another program on the display: the drag goes on there by the
    // display's protocol. False when the pointer is over none.
    bool trackForeign()
    {
        platform::XConnection* display = platform::XConnection::shared();
        uint32 own = display ? ownXWindow() : 0;
        Point root;
        uint32 foreign = own ? XdndSource::foreignTargetAt(*display, root) : 0;
        if (!foreign) {
            if (m_foreign)
                m_foreign->leave();
            return false;
        }
        // The module's own target must see the drag leave before the other program's window takes
        // it over, so that only one of them is being dragged over.
        leave();
        // Made when the drag first comes over another program's window and kept for the rest of
        // the loop, so later visits use the same source.
        if (!m_foreign)
            m_foreign = std::make_unique<XdndSource>(*display, own, *m_data);
        m_foreign->moveOver(foreign, m_position, (m_modifiers & UKeyCode::kAlt) != 0);
        m_effect = m_foreign->getEffect() & m_allowed;
        m_source->giveFeedback(m_effect);
        return true;
    }

    // Brings the targets in line with the pointer's position: foreign windows first, then the
    // module's own. The effect goes in as all that the source allows, and the target narrows it.
    // With move and copy allowed, a target that answers copy leaves copy; one that answers link
    // leaves none, as the mask removes it.
    void track()
    {
        if (trackForeign())
            return;
        IDropTarget* under = targetAt(m_position);
        uint32 effect = m_allowed;
        if (under != m_target) {
            leave();
            m_target = under;
            if (m_target && m_target->dragEnter(m_data, keyState(), m_position, &effect) != kResultOk)
                effect = Ole::kDropEffectNone;
        } else if (m_target) {
            m_target->dragOver(keyState(), m_position, &effect);
        }
        m_effect = m_target ? (effect & m_allowed) : Ole::kDropEffectNone;
        m_source->giveFeedback(m_effect);
    }

    // The member is cleared before the call, so code that runs within dragLeave() finds no current
    // target and the target is not told twice. The local reference keeps it alive even if its
    // window is revoked meanwhile.
    void leave()
    {
        if (IPtr<IDropTarget> target = std::exchange(m_target, nullptr))
            target->dragLeave();
    }

    // Ends the drag at the place track() last saw. A target that would take nothing gets
    // dragLeave() instead of drop(). The answer is kDragDrop even then, with no effect, so callers
    // have to look at the effect to know whether something was dropped.
    tresult dropHere()
    {
        if (m_foreign && m_foreign->isOver()) {
            m_effect = m_foreign->drop() & m_allowed;
            return Ole::kDragDrop;
        }
        IPtr<IDropTarget> target = std::exchange(m_target, nullptr);
        if (!target || m_effect == Ole::kDropEffectNone) {
            if (target)
                target->dragLeave();
            m_effect = Ole::kDropEffectNone;
            return Ole::kDragDrop;
        }
        uint32 effect = m_effect;
        target->drop(m_data, keyState(), m_position, &effect);
        m_effect = effect & m_allowed;
        return Ole::kDragDrop;
    }

    IDataObject* m_data;
    IDropSource* m_source;
    uint32 m_allowed;
    IViewEventController& m_controller;
    // Referenced, as the registry may let go of the target while the drag is over it.
    IPtr<IDropTarget> m_target;
    UPoint m_position;
    uint16 m_buttons;
    int32 m_modifiers;
    uint32 m_effect = Ole::kDropEffectNone;
    // Set by the grab and cleared by the loop just before it tracks; several events between two
    // passes lead to one call of track().
    bool m_changed = false;
    UWindow* m_lastWindow = nullptr;
    std::unique_ptr<XdndSource> m_foreign;
};

} // namespace

namespace Ole {

void registerDragDrop(void* window, IDropTarget* target)
{
    QM_ASSERT(window && target, "a window and its drop target");
    if (!window || !target)
        return;
    // The map is made with the first registration and freed with the last revocation. Registering
    // a window again replaces its target.
    if (!g_dropTargets)
        g_dropTargets = new std::map<void*, IPtr<IDropTarget>>;
    (*g_dropTargets)[window] = target;
}

void revokeDragDrop(void* window)
{
    if (!g_dropTargets)
        return;
    g_dropTargets->erase(window);
    if (g_dropTargets->empty())
        delete std::exchange(g_dropTargets, nullptr);
}

// The pointer is borrowed from the registry; a caller that goes on using it after a revocation
// could happen needs its own reference.
IDropTarget* dropTargetOf(void* window)
{
    if (!g_dropTargets)
        return nullptr;
    auto it = g_dropTargets->find(window);
    return it == g_dropTargets->end() ? nullptr : it->second.get();
}

tresult doDragDrop(IDataObject* data, IDropSource* source, uint32 allowedEffects, uint32& effect)
{
    // Set before the checks, so that a call which cannot run also reports no effect.
    effect = kDropEffectNone;
    IViewEventController* controller = viewEventController();
    QM_ASSERT(data && source, "data and a source to drag");
    if (!controller || !data || !source)
        return kResultUnexpected;
    DragLoop loop(data, source, allowedEffects, *controller);
    return loop.run(effect);
}

int32 dropResultOf(tresult loopResult, uint32 effect)
{
    if (loopResult != kDragDrop)
        return UDragSession::kNothingDropped;
    // Copy and link are tested before move, so an effect holding both copy and move counts as
    // copied.
    if (effect & (kDropEffectCopy | kDropEffectLink))
        return UDragSession::kCopied;
    if (effect & kDropEffectMove)
        return UDragSession::kMoved;
    return UDragSession::kNothingDropped;
}

} // namespace Ole

int32 runDragDrop(UView*, IDataPackage* data, UBitmap* bitmap, const UPoint* offset)
{
    // Both objects are referenced here for the whole loop, which itself takes no reference to
    // them.
    OPtr<QlmkDataObject> object = adoptRef(new QlmkDataObject(data));
    OPtr<OleDropSource> source = adoptRef(new OleDropSource);
    Point imageOffset = offset ? Point(offset->x, offset->y) : Point();
    object->setDragImage(bitmap, offset ? &imageOffset : nullptr);
    uint32 effect = Ole::kDropEffectNone;
    // Link is not among the allowed effects, so a target's answer of link comes to nothing here.
    tresult result = Ole::doDragDrop(object, source, Ole::kDropEffectMove | Ole::kDropEffectCopy, effect);
    return Ole::dropResultOf(result, effect);
}

} // namespace Quillmark
