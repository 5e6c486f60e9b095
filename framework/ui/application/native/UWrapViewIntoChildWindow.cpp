/*
 * Moves a view between its former parent and this child window, handing one reference over with
 * each pair of removeSubview and addSubview. wrapView fills the gap with a placeholder, whose
 * callbacks then drive followPlaceholder; unwrapView, which the destructor runs too, swaps the two
 * back.
 */
#include "ui/application/native/UWrapViewIntoChildWindow.h"

#include "ui/application/native/UWrapPlaceholderView.h"

namespace Quillmark {
namespace {

// The same size at the origin: (10, 20, 110, 70) becomes (0, 0, 100, 50).
URect sizeOf(const URect& frame)
{
    return URect(0, 0, frame.right - frame.left, frame.bottom - frame.top);
}

URect movedBy(const URect& frame, const UPoint& origin)
{
    return URect(origin.x, origin.y, origin.x + frame.right - frame.left, origin.y + frame.bottom - frame.top);
}

} // namespace

UWrapViewIntoChildWindow::UWrapViewIntoChildWindow(UView* view)
    : m_view(view)
    , m_formerParent(view ? view->getParent() : nullptr)
{
}

UWrapViewIntoChildWindow::UWrapViewIntoChildWindow(const UWrapViewIntoChildWindow& other)
    : UChildWindow(other)
    , m_view(other.m_view)
    , m_formerParent(other.m_formerParent)
    , m_savedFrame(other.m_savedFrame)
    , m_placeholder(other.m_placeholder)
{
}

UWrapViewIntoChildWindow::~UWrapViewIntoChildWindow()
{
    unwrapView();
    // Cleared only now, because unwrapView needs both the view and its former parent.
    m_view = nullptr;
    if (m_placeholder)
        m_placeholder->clearOwner();
    m_placeholder = nullptr;
    m_formerParent = nullptr;
}

bool UWrapViewIntoChildWindow::wrapView()
{
    if (!m_view || !m_formerParent || m_view->getParent() == this)
        return false;
    UWindow* formerWindow = m_formerParent->getWindow();
    if (!formerWindow || formerWindow == m_view.get() || !m_formerParent->removeSubview(m_view))
        return false;
    // The former parent's reference on the view passes to this window below.
    m_savedFrame = m_view->getFrame();
    if (m_placeholder)
        m_placeholder->clearOwner();
    m_placeholder = adoptRef(new UWrapPlaceholderView(m_savedFrame, this));
    m_placeholder->setAttach(uint16(m_view->getAttach()));

    // The saved frame is in the former parent's coordinates, but this window is placed in those of
    // the whole window.
    UPoint origin(m_savedFrame.left, m_savedFrame.top);
    m_formerParent->clientToWindow(origin);
    // The placeholder carries the attach bits while the view is wrapped; the view's size then
    // comes from followPlaceholder.
    m_view->setAttach(0);
    m_view->setSize(sizeOf(m_savedFrame), true);
    setSize(movedBy(m_savedFrame, origin), true);
    addSubview(m_view);
    setParentHandle(formerWindow->getSystemWindow());

    // The former parent takes a reference of its own on the placeholder.
    m_placeholder->addRef();
    m_formerParent->addSubview(m_placeholder);
    return true;
}

bool UWrapViewIntoChildWindow::unwrapView()
{
    if (!m_view || !m_formerParent || m_view->getParent() != this || !removeSubview(m_view))
        return false;
    // The reference removeSubview handed back goes to the former parent.
    m_view->setSize(m_placeholder ? m_placeholder->getFrame() : m_savedFrame, true);
    m_formerParent->addSubview(m_view);
    // The placeholder's frame was read above, before it leaves the parent. The release gives up
    // the reference that removeSubview handed back.
    if (m_placeholder && m_formerParent->removeSubview(m_placeholder)) {
        m_view->setAttach(uint16(m_placeholder->getAttach()));
        m_placeholder->release();
    }
    closeNow();
    return true;
}

void UWrapViewIntoChildWindow::followPlaceholder()
{
    if (!m_placeholder || !m_view)
        return;
    URect visible;
    m_placeholder->getVisibleFrameRect(visible);
    UPoint corner(visible.left, visible.top);
    m_placeholder->frameToWindow(corner);
    // View and window both shrink to the visible part: a placeholder of 100 by 50 with 30 columns
    // hidden gives 70 by 50.
    m_view->setSize(sizeOf(visible), true);
    setSize(movedBy(visible, corner), true);
}

} // namespace Quillmark
