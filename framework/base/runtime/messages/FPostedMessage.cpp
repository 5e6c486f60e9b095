/*
 * Delivers one queued message by whichever route its receiver offers, and tells the messenger's
 * searches whether an entry is theirs.
 */
#include "base/runtime/messages/FPostedMessage.h"

#include "base/runtime/messages/IMessageReceiver.h"

#include <new>

namespace Quillmark {

FPostedMessage::FPostedMessage(FMessage* message, FUnknown* receiver, int32 delay)
    : delay(delay)
    , m_message(adoptRef(message))
    , m_receiver(receiver)
{
}

FPostedMessage::FPostedMessage(const FPostedMessage& other)
    : CmObject(other)
    , delay(other.delay)
    , m_message(other.m_message)
    , m_receiver(other.m_receiver)
{
}

FPostedMessage::~FPostedMessage() = default;

CmObject* FPostedMessage::clone() const
{
    return new (std::nothrow) FPostedMessage(*this);
}

int32 FPostedMessage::deliver() const
{
    if (!m_receiver || !m_message)
        return -1;
    IMessageReceiver* face = nullptr;
    // Asked first, so a receiver that offers both routes gets notify and its handleMessage is not
    // called.
    if (m_receiver->queryInterface(IMessageReceiver::iid, reinterpret_cast<void**>(&face)) == kResultOk) {
        int32 result = face->notify(static_cast<IMessage*>(m_message));
        face->release();
        return result;
    }
    FObject* object = nullptr;
    if (m_receiver->queryInterface(FObject::iid, reinterpret_cast<void**>(&object)) != kResultOk)
        return -1;
    object->release();
    // An FObject need not be a CmObject, and the cast below is valid only for one.
    if (!object->isTypeOf("CmObject", true))
        return -1;
    return static_cast<CmObject*>(object)->handleMessage(*m_message);
}

bool FPostedMessage::matches(const FUnknown* target, const char8* name) const
{
    // Compares addresses, so target must be the very pointer that was posted, not another
    // interface of the same object.
    if (target && m_receiver != target)
        return false;
    return !name || (m_message && m_message->isMessage(name));
}

} // namespace Quillmark
