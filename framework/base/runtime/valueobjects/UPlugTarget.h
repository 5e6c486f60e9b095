#pragma once

#include "base/objects/object/CmObject.h"
#include "base/runtime/messages/IMessageReceiver.h"

namespace Quillmark {

class IPlugTargetHost;
class IValueEditHandler;
class UValue;

// The target of a value that belongs to a host object: forwards the value's committed
// changes and edit brackets to the host. It holds no reference to the host object, which
// must outlive the values that use it, nor to the host's edit handler, which it asks for
// once, when it is made.
class UPlugTarget : public CmObject, public IMessageReceiver {
    QM_CLASS(UPlugTarget, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    explicit UPlugTarget(IPlugTargetHost* host);
    UPlugTarget(const UPlugTarget& other)
        : CmObject(other)
        , IMessageReceiver()
        , m_host(other.m_host)
        , m_editHandler(other.m_editHandler)
    {
    }
    UPlugTarget& operator=(const UPlugTarget&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    IPlugTargetHost* host() const { return m_host; }

    // 1 exactly for the message "IsPlugTarget".
    int32 notify(IMessage* message) override;
    // A change of a value reaches the host's valueChanged with the value's tag.
    void notify(CmObject* changed, int32 message) override;
    // "BeginEdit" and "EndEdit" of the value in the attribute "Value" reach the host's edit
    // handler; both answer 1, every other message 0.
    int32 handleMessage(FMessage& message) override;
    // The value's edit begins or ends at the host's edit handler, as the messages do.
    void edit(UValue& value, bool begin);
    [[nodiscard]] CmObject* clone() const override { return new UPlugTarget(*this); }

private:
    IPlugTargetHost* m_host;
    // Null when the host answers none.
    IValueEditHandler* m_editHandler { nullptr };
};

} // namespace Quillmark
