#include "base/runtime/valueobjects/UPlugTarget.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/IMessage.h"
#include "base/runtime/valueobjects/IPlugTargetHost.h"
#include "base/runtime/valueobjects/IValueEditHandler.h"
#include "base/runtime/valueobjects/UValue.h"

namespace Quillmark {

UPlugTarget::UPlugTarget(IPlugTargetHost* host)
    : m_host(host)
{
    m_editHandler = host ? queryInterfaceOf<IValueEditHandler>(host) : nullptr;
    // Borrowed as the host is: the host outlives its plug targets.
    if (m_editHandler)
        m_editHandler->release();
}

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
    if (object && object->isTypeOf("UValue", true))
        edit(*static_cast<UValue*>(object), begin);
    return 1;
}

void UPlugTarget::edit(UValue& value, bool begin)
{
    if (!m_editHandler)
        return;
    if (begin)
        m_editHandler->beginEdit(&value);
    else
        m_editHandler->endEdit(&value);
}

} // namespace Quillmark
