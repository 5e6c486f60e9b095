#include "ui/application/hostviews/UPlugView.h"

#include "base/runtime/messages/FMessage.h"
#include "platform/system/DebugOutput.h"
#include "platform/x11/XConnection.h"
#include "ui/application/hostviews/IForeignViewContextMenu.h"
#include "ui/application/hostviews/PlugViewSupport.h"
#include "ui/application/hostviews/UHostPlugView.h"
#include "ui/application/native/PlugViewWrapperView.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/views/controller/IController.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

IController* controllerOf(UView& view)
{
    if (view.isTypeOf("UBaseView", true))
        return static_cast<UBaseView&>(view).getController();
    if (view.isTypeOf("UWindow", true))
        return static_cast<UWindow&>(view).getWindowController();
    return nullptr;
}

} // namespace

OPtr<UView> UPlugView::createPlugViewFor(IEmbeddableView* view)
{
    QM_ASSERT(view, "createPlugViewFor needs a foreign view");
    OPtr<IEmbeddableView> held = adoptRef(view);
    bool resizable = view->canResize() == kResultOk;
    OPtr<UView> made;
    CmObject* object = CmObject::fromInterface(view);
    if (object && object->isTypeOf("UHostPlugView", true)) {
        made = adoptRef(static_cast<UHostPlugView*>(object)->takeView());
    } else {
        if (view->supportsPlatformType(PlugViewWrapperView::kPlatformType) != kResultOk)
            return nullptr;
        Rect size;
        view->getSize(&size);
        made = adoptRef(new UPlugView(URect(0, 0, width(size), height(size)), u"", held.take()));
    }
    if (made && resizable)
        made->attributes().setInt("CanResize", 1);
    return made;
}

UPlugView::UPlugView(const URect& frame, const char16* name, IEmbeddableView* foreignView)
    : UView(frame, name)
    , m_foreignView(adoptRef(foreignView))
{
    setFlags(kWantsFocus | kAncestorSizeDependent | kAncestorMoveDependent, true);
}

UPlugView::UPlugView(const UPlugView& other)
    : UView(other)
    , m_foreignView(other.m_foreignView)
    , m_owner(other.m_owner)
{
}

UPlugView::~UPlugView() = default;

tresult UPlugView::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IEmbeddingFrame>(iid, this, obj))
        return kResultOk;
    return UView::queryInterface(iid, obj);
}

tresult UPlugView::guarded(tresult fallback, const std::function<tresult()>& call)
{
    if (!m_foreignView)
        return fallback;
    return PlugViewSupport::guarded(m_owner, fallback, call);
}

Rect UPlugView::clientRect() const
{
    const URect& frame = getFrame();
    return Rect(0, 0, width(frame), height(frame));
}

bool UPlugView::canResize()
{
    return guarded(kResultFalse, [this] { return m_foreignView->canResize(); }) == kResultOk;
}

bool UPlugView::attached(UView* parent)
{
    guarded(kResultOk, [this] { return m_foreignView->setFrame(this); });
    PlugViewSupport::focusWhenNone(*this);
    if (!platform::XConnection::shared())
        platform::debugOutput("Plug view: without a display the foreign view is not shown\n");
    else
        m_wrapper = PlugViewWrapperView::createPlugViewFrame(this, this);
    if (m_wrapper) {
        m_wrapper->setRect(PlugViewSupport::windowRectOf(*this));
        if (m_wrapper->attachPlugView() == kNotImplemented)
            attachForeignView(m_wrapper->getSystemHandle(), m_wrapper->getPlatformType());
    }
    return UView::attached(parent);
}

tresult UPlugView::attachForeignView(void* parent, const char8* platformType)
{
    return guarded(kResultFalse, [&] { return m_foreignView->attached(parent, platformType); });
}

bool UPlugView::removed(UView* parent)
{
    if (m_wrapper) {
        m_wrapper->releaseFocus();
        guarded(kResultOk, [this] { return m_foreignView->removed(); });
    }
    // Also without a child window: the foreign view must not keep a frame that may go.
    guarded(kResultOk, [this] { return m_foreignView->setFrame(nullptr); });
    m_wrapper = nullptr;
    return UView::removed(parent);
}

void UPlugView::onMove()
{
    if (m_wrapper)
        m_wrapper->setRect(PlugViewSupport::windowRectOf(*this));
    UView::onMove();
}

void UPlugView::onSize(const URect& oldClient)
{
    UView::onSize(oldClient);
    if (!m_wrapper)
        return;
    m_wrapper->setRect(PlugViewSupport::windowRectOf(*this));
    Rect client = clientRect();
    guarded(kResultOk, [&] { return m_foreignView->onSize(&client); });
}

bool UPlugView::constrainSize(URect& rect)
{
    if (!m_foreignView)
        return true;
    if (canResize()) {
        Rect proposed(rect);
        tresult result = guarded(kResultOk, [&] { return m_foreignView->constrainSize(&proposed); });
        bool unchanged = proposed == static_cast<const Rect&>(rect);
        rect = URect(proposed);
        return result != kResultOk || unchanged;
    }
    Rect size;
    if (guarded(kResultFalse, [&] { return m_foreignView->getSize(&size); }) != kResultOk)
        return true;
    if (size == static_cast<const Rect&>(rect))
        return true;
    rect = URect(size);
    return false;
}

int32 UPlugView::handleMessage(FMessage& message)
{
    if (!message.isMessage("Wheel"))
        return UView::handleMessage(message);
    auto distance = float(message.getFloat("Distance"));
    return guarded(kResultFalse, [&] { return m_foreignView->onWheel(distance); }) == kResultOk ? PlugViewSupport::kHandled : 0;
}

bool UPlugView::onKeyDown(const UKeyCode& key)
{
    return guarded(kResultFalse, [&] {
        return m_foreignView->onKeyDown(key.character, int16(key.virtualKey), int16(key.modifiers));
    }) == kResultOk;
}

bool UPlugView::onKeyUp(const UKeyCode& key)
{
    return guarded(kResultFalse, [&] {
        return m_foreignView->onKeyUp(key.character, int16(key.virtualKey), int16(key.modifiers));
    }) == kResultOk;
}

void UPlugView::onFocus()
{
    guarded(kResultOk, [this] { return m_foreignView->onFocus(true); });
}

void UPlugView::onFocusLost()
{
    guarded(kResultOk, [this] { return m_foreignView->onFocus(false); });
}

bool UPlugView::onContextMenu(const UPoint& where, bool atMouse, FUnknown** menu, String* text)
{
    for (UView* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        IController* controller = controllerOf(*ancestor);
        OPtr<IForeignViewContextMenu> builder = adoptRef(queryInterfaceOf<IForeignViewContextMenu>(controller));
        if (!builder)
            continue;
        bool built = false;
        try {
            built = builder->buildContextMenu(m_foreignView, where, atMouse, menu, text);
        } catch (...) {
            built = false;
        }
        if (built)
            return true;
    }
    return false;
}

tresult UPlugView::resizeEmbeddedView(IEmbeddableView* view, Rect* newSize)
{
    if (!view || view != m_foreignView.get() || !newSize)
        return kResultFalse;
    Rect frame;
    if (!PlugViewSupport::newFrameFor(*this, *newSize, frame))
        return kResultOk;
    Rect oldFrame(getFrame());
    if (getAttach() == 0)
        setSize(URect(frame), true);
    PlugViewSupport::growWindow(*this, oldFrame, frame);
    return kResultOk;
}

} // namespace Quillmark
