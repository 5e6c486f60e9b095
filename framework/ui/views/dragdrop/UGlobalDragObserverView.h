#pragma once

#include "base/core/object/IPtr.h"
#include "base/runtime/messages/IMessageReceiver.h"
#include "ui/views/dragdrop/IDragObserver.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

// A view that hands every drag event it sees to a receiver as a named message, so that an
// object that is no view takes part in drag and drop: its own drag operations
// ("GDOVOnDragEnter", "GDOVOnDragLeave", "GDOVOnDragInside", "GDOVOnDrop", with the view,
// the package and the pointer in client coordinates) and, while it is attached to a
// window, the start, end and new data of every drag of the process ("GDOVDragStarted",
// "GDOVDragFinished", "GDOVDragPackChanged", with the view and the package). The
// receiver's answer 1 takes part, accepts or, for a drop, copies; without a receiver
// every drag is refused.
class UGlobalDragObserverView : public UView, public IDragObserver {
    QM_CLASS(UGlobalDragObserverView, UView)
    QM_REFCOUNT_METHODS(UView)
public:
    // The receiver's answer that takes part.
    static constexpr int32 kYes = 1;

    // Holds a reference to receiver, which may be null.
    UGlobalDragObserverView(const URect& frame, IMessageReceiver* receiver);
    // Shares the receiver.
    UGlobalDragObserverView(const UGlobalDragObserverView& other);
    UGlobalDragObserverView& operator=(const UGlobalDragObserverView&) = delete;
    ~UGlobalDragObserverView() override;
    [[nodiscard]] CmObject* clone() const override { return new UGlobalDragObserverView(*this); }

    // Answers IDragObserver, then as UView.
    tresult queryInterface(const FUID& iid, void** obj) override;

    // Joins the drag observers while attached.
    bool attached(UView* parent) override;
    bool removed(UView* parent) override;

    bool onDragEnter(CmObject* pack) override;
    bool onDragLeave(CmObject* pack) override;
    bool onDragOver(CmObject* pack) override;
    // UDragSession::kCopied when the receiver answers kYes, else kNothingDropped.
    int32 onDrop(CmObject* pack) override;

    void dragStarted(UDragPack* pack) override;
    void dragFinished(UDragPack* pack) override;
    void dragPackChanged(UDragPack* pack) override;

private:
    // The receiver's answer to the message; -1 without a receiver.
    int32 send(const char8* name, CmObject* pack, bool withPosition);

    IPtr<IMessageReceiver> m_receiver;
};

} // namespace Quillmark
