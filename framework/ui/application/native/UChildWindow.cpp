/*
 * Ties a framework window to a native window made inside a parent's native window. The parent
 * handle is either given at construction or adopted from the view tree, and it must be known
 * before the native window is made, so show and attached both adopt first and create second.
 * Removal from a tree undoes both, which readies the window for another parent.
 */
#include "ui/application/native/UChildWindow.h"

#include "ui/application/desktop/UDesktop.h"
#include "ui/application/native/ChildPlatformWindow.h"
#include "ui/views/window/IPlatformWindow.h"

#include <climits>

namespace Quillmark {
namespace {

constexpr uint32 kAncestorDependent = UView::kAncestorSizeDependent | UView::kAncestorMoveDependent;

} // namespace

UChildWindow::UChildWindow(void* parentHandle, const URect& frame, uint32 style, const char16* title)
    : UWindow(&frame, style, title)
    , m_requestedSize(frame.right - frame.left, frame.bottom - frame.top)
    , m_parentHandle(parentHandle)
{
    setFlags(kAncestorDependent, true);
}

UChildWindow::UChildWindow()
{
    setSizeLimits(URect(0, 0, INT_MAX, INT_MAX));
    setFlags(kAncestorDependent, true);
    setFlags(kVisible, false);
}

UChildWindow::UChildWindow(const UChildWindow& other)
    : UWindow(other)
    , m_requestedSize(other.m_requestedSize)
    , m_parentHandle(other.m_parentHandle)
{
}

bool UChildWindow::setRequestedSize(int32 width, int32 height)
{
    // Compared with the last request, not with the frame's present size.
    if (width == m_requestedSize.x && height == m_requestedSize.y)
        return true;
    const URect& frame = getFrame();
    setSize(URect(frame.left, frame.top, frame.left + width, frame.top + height), true);
    m_requestedSize = UPoint(width, height);
    return true;
}

void UChildWindow::adoptParentHandle(UView* parent)
{
    // A handle that is already known wins over the view tree; removed clears it, so that the next
    // attachment can adopt a new one.
    if (!parent || m_parentHandle)
        return;
    if (UWindow* window = parent->getWindow())
        m_parentHandle = window->getSystemWindow();
}

void UChildWindow::createNativeWindow()
{
    OPtr<IPlatformWindow> made = createChildPlatformWindow(this, m_parentHandle);
    // take hands the reference over to the window. When nothing was made, the platform window
    // stays unset, which show checks for.
    if (made)
        setPlatformWindow(made.take());
}

bool UChildWindow::show()
{
    if (!getPlatformWindow()) {
        adoptParentHandle(getParent());
        createNativeWindow();
    }
    // Without a parent there is no child window, and no top-level one takes its place.
    if (!getPlatformWindow())
        return false;
    // An attached child window is listed already; the first show lists it otherwise.
    UDesktop* desktop = UDesktop::instance();
    setWindowFlags(kWindowShownOnce, desktop && desktop->containsWindow(this));
    return UWindow::show();
}

bool UChildWindow::attached(UView* parent)
{
    adoptParentHandle(parent);
    if (!getPlatformWindow())
        createNativeWindow();
    UDesktop* desktop = UDesktop::instance();
    // The check keeps a window that is already on the desktop from being listed twice.
    if (parent && desktop && !desktop->containsWindow(this))
        desktop->addWindow(this);
    return UWindow::attached(parent);
}

bool UChildWindow::removed(UView* parent)
{
    // Only a window that leaves a view tree gives up its native window; one that is hidden
    // on its own keeps it.
    if (parent) {
        UDesktop* desktop = UDesktop::instance();
        if (desktop && desktop->containsWindow(this))
            desktop->removeWindow(this);
        setPlatformWindow(nullptr);
        // If this were kept, adoptParentHandle would return early and the next native window would
        // be made inside the old parent.
        m_parentHandle = nullptr;
    }
    return UWindow::removed(parent);
}

} // namespace Quillmark
