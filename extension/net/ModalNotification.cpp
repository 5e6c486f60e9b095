#include "extension/net/ModalNotification.h"

#include "base/modules/host/IHostModalMode.h"

using namespace Quillmark;

ModalNotification::ModalNotification(IHostModalMode* modalMode)
    : m_modalMode(modalMode)
{
    if (!m_modalMode)
        return;
    m_modalMode->addModalModeNotification(this);
    m_modal.store(m_modalMode->isModal());
}

ModalNotification::~ModalNotification()
{
    unregister();
}

tresult ModalNotification::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IModalModeNotification>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void ModalNotification::unregister()
{
    if (!m_modalMode)
        return;
    IPtr<IHostModalMode> modalMode = std::move(m_modalMode);
    m_modalMode = nullptr;
    modalMode->removeModalModeNotification(this);
}
