/*
 * Shared helpers for the drag tests: a drop target view with adjustable answers, and functions to
 * open a headless window and find its drop target. The view's flags are set before the drag
 * reaches it, and its calls go to a log owned by the test. The feedback it hands to a package
 * writes through the view to the same log, which puts view and feedback calls in one order.
 */
#pragma once

#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/views/dragdrop/UDragPack.h"
#include "ui/views/dragdrop/ole/OleDragDrop.h"
#include "ui/views/dragdrop/ole/OleDropTarget.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/window/OffscreenWindow.h"
#include "ui/views/window/PlatformWindows.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quillmark::ViewTests {

using DragLog = std::vector<std::string>;

// A drop target view that logs its drag operations ("A enter", "A over", ...) and answers
// as set; a feedback object made for it logs its calls too.
class DragTargetView : public UView {
public:
    // The log is kept by reference, so it has to outlive the view.
    DragTargetView(const char* label, const URect& frame, DragLog& log)
        : UView(frame, nullptr)
        , m_label(label)
        , m_log(log)
    {
    }

    bool onDragEnter(CmObject* data) override
    {
        note("enter");
        // A view that refuses to be entered creates no feedback. Otherwise the package becomes its
        // owner.
        if (enters && withFeedback)
            packOf(data)->setFeedback(std::make_unique<Feedback>(*this));
        return enters;
    }
    bool onDragOver(CmObject*) override
    {
        note("over");
        return accepts;
    }
    bool onDragLeave(CmObject*) override
    {
        note("leave");
        return true;
    }
    int32 onDrop(CmObject* data) override
    {
        note("drop");
        // Thrown after the entry is logged but before the drop target is set, so a failed drop
        // shows in the log and leaves the package's drop target untouched.
        if (throwsOnDrop)
            throw std::runtime_error("drop refused");
        UDragPack* pack = packOf(data);
        pack->setDropTarget(this);
        return pack->isCopy() ? UDragSession::kCopied : UDragSession::kMoved;
    }
    int32 handleMessage(FMessage& message) override
    {
        if (allowsConstrain && std::string(message.getName()) == "AllowDragConstrain")
            return 1;
        return UView::handleMessage(message);
    }

    void note(const std::string& what) { m_log.push_back(m_label + " " + what); }

    bool enters = true;
    bool accepts = true;
    bool withFeedback = false;
    bool throwsOnDrop = false;
    bool allowsConstrain = false;

private:
    struct Feedback : UDragFeedback {
        explicit Feedback(DragTargetView& view)
            : m_view(view)
        {
        }
        // The destructor still writes through the view, so the feedback must be destroyed before
        // the view is.
        ~Feedback() override { m_view.note("feedback deleted"); }
        void show(UDragPack*, UView*) override { m_view.note("feedback shown"); }
        void hide(UDragPack*, UView*) override { m_view.note("feedback hidden"); }
        void move(UDragPack*, UView*, const UPoint& p) override
        {
            m_view.note("feedback moved " + std::to_string(p.x) + "," + std::to_string(p.y));
        }
        DragTargetView& m_view;
    };

    // Unchecked: the drag operations of this view may only be called with a UDragPack.
    static UDragPack* packOf(CmObject* data) { return static_cast<UDragPack*>(data); }

    std::string m_label;
    DragLog& m_log;
};

// A shown headless window at frame (screen coordinates) with its drop target.
inline OPtr<TestWindow> openDropWindow(const URect& frame)
{
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kDocument, frame));
    OPtr<IPlatformWindow> made = createPlatformWindow(window, nullptr);
    // take hands the reference over to the window, which needs its platform window before it can
    // be shown.
    window->setPlatformWindow(made.take());
    window->show();
    return window;
}

inline IDropTarget* dropTargetOf(UWindow* window)
{
    // The lookup goes through the system handle, so the window must already have its platform
    // window.
    return Ole::dropTargetOf(window->getPlatformWindow()->getSystemHandle());
}

} // namespace Quillmark::ViewTests
