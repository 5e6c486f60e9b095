/*
 * Hosts a foreign plug-in view in a native child window and passes size and focus between that
 * window and the owning framework view. A shared map from native handle to wrapper lets events
 * that know only the handle find their object; constructor and destructor keep it in step. Sizes
 * travel both ways: setRect goes to the native window, onNativeSize comes back from it.
 */
#include "ui/application/native/PlugViewWrapperView.h"

#include "ui/application/desktop/UDesktop.h"
#include "ui/application/native/INativeChildWindows.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/UWindow.h"

#include <map>

namespace Quillmark {
namespace {

// The wrappers by their native windows.
std::map<void*, PlugViewWrapperView*>& wrappers()
{
    static std::map<void*, PlugViewWrapperView*> map;
    return map;
}

} // namespace

PlugViewWrapperView::PlugViewWrapperView(UView* owner, IForeignViewAttach* foreignView, void* handle)
    : m_owner(owner)
    , m_foreignView(foreignView)
    , m_handle(handle)
{
    // A wrapper without a native window is not listed, so looking up a null handle finds nothing.
    if (m_handle)
        wrappers()[m_handle] = this;
}

PlugViewWrapperView::~PlugViewWrapperView()
{
    if (!m_handle)
        return;
    // Unlisted before the window is destroyed, so that events raised by the destruction no longer
    // reach this half-destroyed object through fromHandle.
    wrappers().erase(m_handle);
    INativeChildWindows::installed().destroyWindow(m_handle);
}

OPtr<PlugViewWrapperView> PlugViewWrapperView::createPlugViewFrame(UView* owner, IForeignViewAttach* foreignView)
{
    UWindow* window = owner ? owner->getWindow() : nullptr;
    void* parent = window ? window->getSystemWindow() : nullptr;
    void* handle = parent ? INativeChildWindows::installed().createWindow(parent, kWindowTitle) : nullptr;
    if (!handle)
        return nullptr;
    return adoptRef(new PlugViewWrapperView(owner, foreignView, handle));
}

PlugViewWrapperView* PlugViewWrapperView::fromHandle(void* handle)
{
    auto found = wrappers().find(handle);
    return found == wrappers().end() ? nullptr : found->second;
}

tresult PlugViewWrapperView::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IPlugViewFrame>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

void PlugViewWrapperView::setRect(const Rect& rect)
{
    INativeChildWindows& windows = INativeChildWindows::installed();
    // An unchanged rectangle is not sent again; a size that onNativeSize gave the owner and that
    // returns here thus goes no further.
    if (m_handle && windows.getWindowRect(m_handle) != rect)
        windows.setWindowRect(m_handle, rect);
}

tresult PlugViewWrapperView::attachPlugView()
{
    if (!m_handle)
        return kResultOk;
    // The foreign view builds its windows while the wrapper is in no shown window tree.
    INativeChildWindows& windows = INativeChildWindows::installed();
    // Read before the window is detached, because afterwards the parent to restore could no longer
    // be asked for.
    void* parent = windows.getParent(m_handle);
    windows.setParent(m_handle, nullptr);
    if (m_foreignView)
        m_foreignView->attachForeignView(m_handle, kPlatformType);
    windows.setParent(m_handle, parent);
    return kResultOk;
}

tresult PlugViewWrapperView::releaseFocus()
{
    INativeChildWindows& windows = INativeChildWindows::installed();
    // Focus held elsewhere is left alone.
    if (m_handle && windows.holdsFocus(m_handle))
        windows.clearFocus();
    return kResultOk;
}

void PlugViewWrapperView::onNativeSize(int32 width, int32 height)
{
    if (m_sizeHandler) {
        m_sizeHandler(width, height);
        return;
    }
    if (!m_owner)
        return;
    const URect& frame = m_owner->getFrame();
    // A frame at 10, 20 told of 300 x 200 becomes 10, 20, 310, 220.
    m_owner->setSize(URect(frame.left, frame.top, frame.left + width, frame.top + height), true);
}

void PlugViewWrapperView::onChildButtonDown()
{
    if (!m_owner)
        return;
    // Dropping comes before taking: in the other order the focus the owner had just taken could be
    // dropped again.
    if (UDesktop* desktop = UDesktop::instance())
        desktop->getFocus().dropWindowFocus(m_owner->getWindow());
    m_owner->takeFocus();
}

} // namespace Quillmark
