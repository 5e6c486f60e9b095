#include "base/runtime/valueobjects/UPlugTarget.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/IMessage.h"
#include "base/runtime/valueobjects/IPlugTargetHost.h"
#include "base/runtime/valueobjects/IValueEditHandler.h"
#include "base/runtime/valueobjects/UValue.h"

namespace Quillmark {

tresult UPlugTarget::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IMessageReceiver>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

int32 UPlugTarget::notify(IMessage* message)
{
    return message && message->isMessage("IsPlugTarget") ? 1 : 0;
}

void UPlugTarget::notify(CmObject* changed, int32)
{
    if (!m_host || !changed || !changed->isTypeOf("UValue", true))
        return;
    auto* value = static_cast<UValue*>(changed);
    m_host->valueChanged(value, value->getTag());
}

int32 UPlugTarget::handleMessage(FMessage& message)
{
    bool begin = message.isMessage("BeginEdit");
    if (!begin && !message.isMessage("EndEdit"))
        return 0;
    CmObject* object = message.getObject("Value");
    if (!m_host || !object || !object->isTypeOf("UValue", true))
        return 1;
    IValueEditHandler* handler = queryInterfaceOf<IValueEditHandler>(m_host);
    if (!handler)
        return 1;
    auto* value = static_cast<UValue*>(object);
    if (begin)
        handler->beginEdit(value);
    else
        handler->endEdit(value);
    handler->release();
    return 1;
}

} // namespace Quillmark
