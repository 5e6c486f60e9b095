/*
 * Times the redraw of one window in nanoseconds. The window is made the exclusive one, invalidated
 * and flushed between two clock readings. Ending the exclusive state then invalidates the other
 * registered windows and posts a delayed redraw message to the desktop.
 */
#include "ui/application/desktop/UWindowRedrawMeasure.h"

#include "base/core/object/MetaClass.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/views/window/NanosecondClock.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

constexpr int64 kNotMeasured = -1;
// The other windows redraw after the measurement's own messages.
constexpr int32 kRedrawDelay = 1;

FUnknown* createRedrawMeasure()
{
    return static_cast<IWindowRedrawMeasure*>(new UWindowRedrawMeasure);
}

MetaClass redrawMeasureClass { nullptr, createRedrawMeasure, &IWindowRedrawMeasure::iid };

} // namespace

tresult UWindowRedrawMeasure::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IWindowRedrawMeasure>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

int64 UWindowRedrawMeasure::measureRedraw(FUnknown* face)
{
    // The adopted reference keeps the window alive until the measurement returns.
    OPtr<FObject> object = adoptRef(queryInterfaceOf<FObject>(face));
    if (!object || !object->isTypeOf("UWindow", true))
        return kNotMeasured;
    auto* window = static_cast<UWindow*>(object.get());
    if (!window->getPlatformWindow())
        return kNotMeasured;
    UController* controller = UController::instance();
    setExclusiveRedrawWindow(window);
    // Forbidden before the flush and allowed again after it, so the ban covers the whole timed
    // stretch.
    if (controller)
        controller->setModalLoopsForbidden(true);
    // Invalidated before the clock starts, so only the flush is timed.
    window->invalidate();
    int64 start = nanoseconds();
    if (controller)
        controller->flushDisplay();
    int64 end = nanoseconds();
    if (controller)
        controller->setModalLoopsForbidden(false);
    setExclusiveRedrawWindow(nullptr);
    return end - start;
}

void UWindowRedrawMeasure::setExclusiveRedrawWindow(UWindow* window)
{
    // Read before it is replaced, because the loop below has to skip this window.
    UWindow* previous = UWindow::getExclusiveRedrawWindow();
    if (window == previous)
        return;
    UWindow::setExclusiveRedrawWindow(window);
    UDesktop* desktop = UDesktop::instance();
    // Only clearing the exclusive window goes on to refresh the others; setting one stops here.
    if (window || !desktop)
        return;
    // Walks a copy, so a change to the desktop's list cannot upset the iteration.
    CmLinkedList windows(desktop->getWindows());
    for (auto it = windows.newIterator(); !it->done();) {
        auto* other = static_cast<UWindow*>(it->next());
        if (other != previous)
            other->invalidate();
    }
    if (FMessenger* messenger = FMessenger::instance())
        messenger->postMessage(static_cast<UView*>(desktop), new FMessage("redrawWindow"), false, kRedrawDelay);
}

} // namespace Quillmark
