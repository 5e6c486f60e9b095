#include "ui/application/hostviews/HostViewEmbedding.h"

#include "ui/application/desktop/UDesktop.h"
#include "ui/application/native/UChildWindow.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

HostViewEmbedding::HostViewEmbedding(UView* view)
    : m_view(view)
{
}

HostViewEmbedding::HostViewEmbedding(const HostViewEmbedding& other)
    : m_window(other.m_window)
    , m_view(other.m_view)
{
}

HostViewEmbedding::~HostViewEmbedding()
{
    closeWindow();
}

UView* HostViewEmbedding::takeView()
{
    UView* view = m_view.get();
    if (view)
        view->addRef();
    m_view = nullptr;
    return view;
}

tresult HostViewEmbedding::attach(void* parent, bool adoptController)
{
    if (m_window || !m_view)
        return kResultFailed;
    m_view->setAttach(UView::kAttachMask);
    m_window = adoptRef(new UChildWindow(parent, m_view->getFrame(), 0, nullptr));
    // The window owns the reference it is given.
    m_view->addRef();
    m_window->addSubview(m_view.get());
    m_window->show();
    if (adoptController && m_view->isTypeOf("UBaseView", true)) {
        if (IController* controller = static_cast<UBaseView*>(m_view.get())->getController())
            m_window->setWindowController(controller);
    }
    return kResultOk;
}

tresult HostViewEmbedding::remove()
{
    if (!m_window)
        return kResultFailed;
    closeWindow();
    return kResultOk;
}

void HostViewEmbedding::closeWindow()
{
    if (!m_window)
        return;
    // Taken out, the view comes back with the window's reference.
    if (m_view && m_view->getParent() == m_window.get() && m_window->removeSubview(m_view.get()))
        m_view->release();
    m_window->closeNow();
    m_window = nullptr;
}

tresult HostViewEmbedding::getSize(Rect* size)
{
    if (!size)
        return kInvalidArgument;
    UView* shown = m_window ? static_cast<UView*>(m_window.get()) : m_view.get();
    if (!shown)
        return kResultFailed;
    const URect& frame = shown->getFrame();
    *size = Rect(0, 0, frame.right - frame.left, frame.bottom - frame.top);
    return kResultOk;
}

tresult HostViewEmbedding::setSize(Rect* rect)
{
    if (!rect)
        return kInvalidArgument;
    if (!m_window)
        return kResultFailed;
    m_window->setSize(URect(*rect), true);
    return kResultOk;
}

bool HostViewEmbedding::wheel(float distance)
{
    UDesktop* desktop = UDesktop::instance();
    if (!m_view || !desktop)
        return false;
    UPoint where;
    m_view->getMousePos(where);
    return desktop->onMouseWheel(0, distance, where, m_view.get(), 0);
}

bool HostViewEmbedding::keyToWindow(const UKeyCode& key, bool down)
{
    if (!m_window)
        return false;
    return down ? m_window->onKeyDown(key) : m_window->onKeyUp(key);
}

tresult HostViewEmbedding::focusWindow(bool state)
{
    if (!m_window)
        return kResultFailed;
    m_window->onActivate(state);
    return kResultOk;
}

} // namespace Quillmark
