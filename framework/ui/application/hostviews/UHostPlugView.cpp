/*
 * Adapts a framework view to the calls of an embedding host, passing attachment, wheel and size
 * work to the HostViewEmbedding and turning its answers into result codes. Keys and focus take one
 * of two routes, chosen at each call: through UController and UDesktop in plug-in mode, otherwise
 * to the child window. The frame received by setFrame is what requestResize later asks.
 */
#include "ui/application/hostviews/UHostPlugView.h"

#include "ui/application/application/UApplication.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/native/UChildWindow.h"
#include "ui/views/input/UKeyCode.h"

namespace Quillmark {

namespace {

bool runsInPlugInModule()
{
    UApplication* application = UApplication::instance();
    return application && application->getMode() == UApplication::kPlugInMode;
}

} // namespace

UHostPlugView::UHostPlugView(UView* view)
    : m_embedding(view)
{
}

UHostPlugView::UHostPlugView(const UHostPlugView& other)
    : CmObject(other)
    , IEmbeddableView()
    , m_embedding(other.m_embedding)
    , m_frame(other.m_frame)
    , m_resizable(other.m_resizable)
{
}

tresult UHostPlugView::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IEmbeddableView>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

tresult UHostPlugView::requestResize(Rect* rect)
{
    return m_frame ? m_frame->resizeEmbeddedView(this, rect) : kResultFalse;
}

tresult UHostPlugView::attached(void* parent, const char8*)
{
    return m_embedding.attach(parent, true);
}

tresult UHostPlugView::onWheel(float distance)
{
    return m_embedding.wheel(distance) ? kResultOk : kResultFalse;
}

tresult UHostPlugView::onKeyDown(char16 key, int16 keyCode, int16 modifiers)
{
    return onKey(key, keyCode, modifiers, true);
}

tresult UHostPlugView::onKeyUp(char16 key, int16 keyCode, int16 modifiers)
{
    return onKey(key, keyCode, modifiers, false);
}

tresult UHostPlugView::onKey(char16 key, int16 keyCode, int16 modifiers, bool down)
{
    // The casts keep the low eight bits: a keyCode of 321 would arrive as 65.
    const UKeyCode code(key, uint8(keyCode), uint8(modifiers));
    UController* controller = UController::instance();
    if (!runsInPlugInModule() || !controller)
        return m_embedding.keyToWindow(code, down) ? kResultOk : kResultFalse;
    // Comes before the dispatch, so that key handlers asking the controller for its modifiers find
    // this event already counted.
    controller->setModifierBits(uint8(modifiers), down);
    const bool taken = down ? controller->dispatchKeyDown(code) : controller->dispatchKeyUp(code);
    return taken ? kResultOk : kResultFalse;
}

tresult UHostPlugView::onFocus(bool state)
{
    UChildWindow* window = m_embedding.getWindow();
    // Checked ahead of the choice of route, so a missing child window fails in both modes.
    if (!window)
        return kResultFailed;
    UDesktop* desktop = UDesktop::instance();
    if (!runsInPlugInModule() || !desktop)
        return m_embedding.focusWindow(state);
    // This route answers kResultOk whatever the desktop did, while focusWindow's own answer is
    // returned on the other.
    desktop->windowActivated(window, state);
    return kResultOk;
}

tresult UHostPlugView::setFrame(IEmbeddingFrame* frame)
{
    m_frame = frame;
    return kResultOk;
}

} // namespace Quillmark
