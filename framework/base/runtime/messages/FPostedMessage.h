#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/messages/FMessage.h"

namespace Quillmark {

// A message waiting in the messenger: it holds a reference to the message and borrows the
// receiver. A copy holds its own reference to the same message.
class FPostedMessage : public CmObject {
    QM_CLASS(FPostedMessage, CmObject)
public:
    // Takes over the caller's reference to message.
    FPostedMessage(FMessage* message, FUnknown* receiver, int32 delay);
    FPostedMessage(const FPostedMessage& other);
    FPostedMessage& operator=(const FPostedMessage&) = delete;
    ~FPostedMessage() override;

    [[nodiscard]] CmObject* clone() const override;

    // Hands the message to the receiver's IMessageReceiver, else to its handleMessage;
    // -1 when it offers neither.
    int32 deliver() const;
    // For target (any when null) and named name (any when null).
    bool matches(const FUnknown* target, const char8* name) const;

    FMessage* message() const { return m_message; }
    FUnknown* receiver() const { return m_receiver; }
    // Dispatch cycles still to wait; 0 or less is due.
    int32 delay = 0;

private:
    OPtr<FMessage> m_message;
    FUnknown* m_receiver;
};

} // namespace Quillmark
