/*
 * Turns a view's own drag callbacks and the process-wide drag notices into named messages for one
 * receiver. Both kinds pass through send(), which builds the message, delivers it and hands back
 * the receiver's answer. The view callbacks compare that answer with kYes, while the notices drop
 * it. The view joins the observers of UDragPack in attached() and leaves them in removed().
 */
#include "ui/views/dragdrop/UGlobalDragObserverView.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/dragdrop/UDragPack.h"
#include "ui/views/dragdrop/UDragSession.h"

namespace Quillmark {

namespace {

// The answer when there is no receiver.
constexpr int32 kNoAnswer = -1;

} // namespace

UGlobalDragObserverView::UGlobalDragObserverView(const URect& frame, IMessageReceiver* receiver)
    : UView(frame, nullptr)
    , m_receiver(receiver)
{
}

UGlobalDragObserverView::UGlobalDragObserverView(const UGlobalDragObserverView& other)
    : UView(other)
    , m_receiver(other.m_receiver)
{
}

UGlobalDragObserverView::~UGlobalDragObserverView()
{
    // Also runs for a view that was never attached or has already left in removed(), so
    // removeDragObserver must accept an observer that is not registered.
    UDragPack::removeDragObserver(this);
}

tresult UGlobalDragObserverView::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IDragObserver>(iid, this, obj))
        return kResultOk;
    return UView::queryInterface(iid, obj);
}

bool UGlobalDragObserverView::attached(UView* parent)
{
    bool result = UView::attached(parent);
    // Joins only after the base class has accepted the parent, so a refused attach leaves nothing
    // to undo.
    if (result)
        UDragPack::addDragObserver(this);
    return result;
}

bool UGlobalDragObserverView::removed(UView* parent)
{
    bool result = UView::removed(parent);
    if (result)
        UDragPack::removeDragObserver(this);
    return result;
}

bool UGlobalDragObserverView::onDragEnter(CmObject* pack)
{
    return send("GDOVOnDragEnter", pack, true) == kYes;
}

bool UGlobalDragObserverView::onDragLeave(CmObject* pack)
{
    return send("GDOVOnDragLeave", pack, true) == kYes;
}

bool UGlobalDragObserverView::onDragOver(CmObject* pack)
{
    return send("GDOVOnDragInside", pack, true) == kYes;
}

int32 UGlobalDragObserverView::onDrop(CmObject* pack)
{
    return send("GDOVOnDrop", pack, true) == kYes ? UDragSession::kCopied : UDragSession::kNothingDropped;
}

void UGlobalDragObserverView::dragStarted(UDragPack* pack)
{
    send("GDOVDragStarted", pack, false);
}

void UGlobalDragObserverView::dragFinished(UDragPack* pack)
{
    send("GDOVDragFinished", pack, false);
}

void UGlobalDragObserverView::dragPackChanged(UDragPack* pack)
{
    send("GDOVDragPackChanged", pack, false);
}

int32 UGlobalDragObserverView::send(const char8* name, CmObject* pack, bool withPosition)
{
    // The -1 differs from kYes, so without a receiver the enter, leave and over callbacks give
    // false and a drop gives kNothingDropped.
    if (!m_receiver)
        return kNoAnswer;
    OPtr<UPoint> position = adoptRef(new UPoint);
    if (withPosition)
        UDragPack::pointerIn(this, *position);
    OPtr<FMessage> message = adoptRef(new FMessage(name));
    message->setObject("GDOVView", this, false);
    if (pack)
        message->setObject("GDOVDragPack", pack, false);
    if (withPosition)
        message->setObject("GDOVDragPos", position, false);
    return m_receiver->notify(message);
}

} // namespace Quillmark
