#include "ui/application/hostviews/UPlugViewObsolete.h"

#include "base/runtime/messages/FMessage.h"
#include "platform/system/DebugOutput.h"
#include "platform/x11/XConnection.h"
#include "ui/application/hostviews/IEmbeddableViewOld2.h"
#include "ui/application/hostviews/PlugViewSupport.h"
#include "ui/application/hostviews/UHostPlugViewObsolete.h"
#include "ui/application/native/PlugViewWrapperView.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/UKeyCode.h"

namespace Quillmark {

namespace {

OPtr<IEmbeddableViewOld2> extensionOf(IEmbeddableViewOld* view)
{
    return adoptRef(queryInterfaceOf<IEmbeddableViewOld2>(view));
}

// The foreign view takes the low byte of the character.
char8 narrowCharacter(const UKeyCode& key)
{
    return char8(key.character & 0xFF);
}

} // namespace

OPtr<UView> UPlugViewObsolete::createPlugViewObsoleteFor(IEmbeddableViewOld* view)
{
    QM_ASSERT(view, "createPlugViewObsoleteFor needs a foreign view");
    OPtr<IEmbeddableViewOld> held = adoptRef(view);
    CmObject* object = CmObject::fromInterface(view);
    if (object && object->isTypeOf("UHostPlugViewObsolete", true))
        return adoptRef(static_cast<UHostPlugViewObsolete*>(object)->takeView());
    Rect size;
    if (OPtr<IEmbeddableViewOld2> extension = extensionOf(view))
        extension->getSize(&size);
    return adoptRef(new UPlugViewObsolete(URect(0, 0, width(size), height(size)), u"", held.take()));
}

UPlugViewObsolete::UPlugViewObsolete(const URect& frame, const char16* name, IEmbeddableViewOld* foreignView)
    : UView(frame, name)
    , m_foreignView(adoptRef(foreignView))
{
    setFlags(kWantsFocus, true);
}

UPlugViewObsolete::UPlugViewObsolete(const UPlugViewObsolete& other)
    : UView(other)
    , m_foreignView(other.m_foreignView)
{
}

UPlugViewObsolete::~UPlugViewObsolete() = default;

tresult UPlugViewObsolete::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IEmbeddingFrameOld>(iid, this, obj))
        return kResultOk;
    return UView::queryInterface(iid, obj);
}

tresult UPlugViewObsolete::guarded(tresult fallback, const std::function<tresult()>& call)
{
    if (!m_foreignView)
        return fallback;
    return PlugViewSupport::guarded(String(), fallback, call);
}

bool UPlugViewObsolete::attached(UView* parent)
{
    if (OPtr<IEmbeddableViewOld2> extension = extensionOf(m_foreignView))
        guarded(kResultOk, [&] { return extension->setFrame(this); });
    PlugViewSupport::focusWhenNone(*this);
    if (!platform::XConnection::shared())
        platform::debugOutput("Plug view (old form): without a display the foreign view is not shown\n");
    else
        m_childWindow = PlugViewWrapperView::createPlugViewFrame(this, nullptr);
    if (m_childWindow) {
        m_childWindow->setRect(PlugViewSupport::windowRectOf(*this));
        m_childWindow->setSizeHandler([this](int32 width, int32 height) {
            Rect size(0, 0, width, height);
            resizeEmbeddedView(m_foreignView, &size);
        });
        void* handle = m_childWindow->getSystemHandle();
        guarded(kResultOk, [&] { return m_foreignView->attached(handle); });
        if (IViewEventController* controller = viewEventController())
            controller->addIdleHandler(this);
    }
    return UView::attached(parent);
}

bool UPlugViewObsolete::removed(UView* parent)
{
    if (IViewEventController* controller = viewEventController())
        controller->removeIdleHandler(this);
    if (m_childWindow)
        guarded(kResultOk, [this] { return m_foreignView->removed(); });
    // Also without a child window: the foreign view must not keep a frame that may go.
    if (OPtr<IEmbeddableViewOld2> extension = extensionOf(m_foreignView))
        guarded(kResultOk, [&] { return extension->setFrame(nullptr); });
    m_childWindow = nullptr;
    return UView::removed(parent);
}

bool UPlugViewObsolete::setSize(const URect& frame, bool redraw)
{
    if (m_resizing)
        return true;
    return UView::setSize(frame, redraw);
}

void UPlugViewObsolete::onSize(const URect& oldClient)
{
    UView::onSize(oldClient);
    if (!m_childWindow)
        return;
    m_childWindow->setRect(PlugViewSupport::windowRectOf(*this));
    const URect& frame = getFrame();
    Rect client(0, 0, width(frame), height(frame));
    guarded(kResultOk, [&] { return m_foreignView->onSize(&client); });
}

int32 UPlugViewObsolete::handleMessage(FMessage& message)
{
    if (message.isMessage("Idle")) {
        guarded(kResultOk, [this] { return m_foreignView->idle(); });
        return PlugViewSupport::kHandled;
    }
    if (!message.isMessage("Wheel"))
        return UView::handleMessage(message);
    auto distance = float(message.getFloat("Distance"));
    return guarded(kResultFalse, [&] { return m_foreignView->onWheel(distance); }) == kResultOk ? PlugViewSupport::kHandled : 0;
}

bool UPlugViewObsolete::onKeyDown(const UKeyCode& key)
{
    return guarded(kResultFalse, [&] {
        return m_foreignView->onKeyDown(narrowCharacter(key), int16(key.virtualKey), int16(key.modifiers));
    }) == kResultOk;
}

bool UPlugViewObsolete::onKeyUp(const UKeyCode& key)
{
    OPtr<IEmbeddableViewOld2> extension = extensionOf(m_foreignView);
    if (!extension)
        return false;
    return guarded(kResultFalse, [&] {
        return extension->onKeyUp(narrowCharacter(key), int16(key.virtualKey), int16(key.modifiers));
    }) == kResultOk;
}

void UPlugViewObsolete::onFocus()
{
    if (OPtr<IEmbeddableViewOld2> extension = extensionOf(m_foreignView))
        guarded(kResultOk, [&] { return extension->onFocus(true); });
}

void UPlugViewObsolete::onFocusLost()
{
    if (OPtr<IEmbeddableViewOld2> extension = extensionOf(m_foreignView))
        guarded(kResultOk, [&] { return extension->onFocus(false); });
}

tresult UPlugViewObsolete::resizeEmbeddedView(IEmbeddableViewOld* view, Rect* newSize)
{
    if (!view || view != m_foreignView.get() || !newSize || m_resizing)
        return kResultFalse;
    Rect frame;
    if (!PlugViewSupport::newFrameFor(*this, *newSize, frame))
        return kResultOk;
    Rect oldFrame(getFrame());
    setSize(URect(frame), true);
    m_resizing = true;
    PlugViewSupport::growWindow(*this, oldFrame, frame);
    m_resizing = false;
    return kResultOk;
}

} // namespace Quillmark
