#include "base/network/lan/NNameLookupJob.h"

#include "base/network/lan/NMessenger.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"

namespace Quillmark {

NNameLookupJob::NNameLookupJob(const char8* address, CmObject* receiver)
    : m_address(address ? address : "")
    , m_receiver(receiver)
{
}

void NNameLookupJob::run(void*)
{
    String host;
    NMessenger::resolveHostName(m_address.narrowText(), host);
    // The count after a reference more and one less: 1 when only this job holds it.
    m_receiver->addRef();
    const bool heldElsewhere = m_receiver->release() > 1;
    FMessenger* messenger = FMessenger::instance();
    if (!heldElsewhere || m_cancelled.load() || !messenger)
        return;
    auto* result = new FMessage(kResultMessage);
    result->setString8(kAddressAttribute, m_address.narrowText());
    result->setString8(kHostAttribute, host.narrowText());
    messenger->postMessage(m_receiver.get(), result);
}

} // namespace Quillmark
