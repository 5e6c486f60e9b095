#include "base/foundation/FPostedMessage.h"

#include "base/foundation/IMessageReceiver.h"

namespace Quillmark {

int32 FPostedMessage::deliver() const
{
    if (!receiver)
        return -1;
    IMessageReceiver* face = nullptr;
    if (receiver->queryInterface(IMessageReceiver::iid, reinterpret_cast<void**>(&face)) == kResultOk) {
        int32 result = face->notify(static_cast<IMessage*>(message.get()));
        face->release();
        return result;
    }
    FObject* object = nullptr;
    if (receiver->queryInterface(FObject::iid, reinterpret_cast<void**>(&object)) != kResultOk)
        return -1;
    object->release();
    if (!object->isTypeOf("CmObject", true))
        return -1;
    return static_cast<CmObject*>(object)->handleMessage(*message);
}

bool FPostedMessage::matches(const FUnknown* target, const char8* name) const
{
    if (target && receiver != target)
        return false;
    return !name || message->isMessage(name);
}

} // namespace Quillmark
