/*
 * Makes a control follow the host's modal mode through a small link object. The constructor
 * registers the link with the host's service, the link forwards enter and leave calls to the
 * control, and the destructor detaches it. Without the service there is no link and the control
 * stays non-modal.
 */
#include "extension/device/controls/KIV_Control.h"

#include "base/modules/host/IHostModalMode.h"
#include "base/modules/host/IHostServiceDirectory.h"

using namespace Quillmark;

class KIV_Control::ModalLink : public FObject, public IModalModeNotification {
    QM_REFCOUNT_METHODS(FObject)
public:
    ModalLink(IHostModalMode* service, KIV_Control* control)
        : m_service(service)
        , m_control(control)
    {
    }

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IModalModeNotification>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    void enterModalMode() override
    {
        // Null once detached: the host may still hold the link after the control has gone.
        if (m_control)
            m_control->enterModalMode();
    }
    void leaveModalMode() override
    {
        if (m_control)
            m_control->leaveModalMode();
    }
    // Forgets the control and leaves the host's notifications.
    void detach()
    {
        // Cleared first, so that a notification during the removal no longer reaches the control.
        m_control = nullptr;
        m_service->removeModalModeNotification(this);
    }

private:
    IPtr<IHostModalMode> m_service;
    KIV_Control* m_control;
};

KIV_Control::KIV_Control(IHostServiceDirectory* hostContext, IControlDevice* device)
    : m_hostContext(hostContext)
    , m_device(device)
{
    const OPtr<IHostModalMode> service = lookupHostService<IHostModalMode>(hostContext);
    if (!service)
        return;
    m_modalLink = adoptRef(new ModalLink(service.get(), this));
    service->addModalModeNotification(m_modalLink.get());
    // Read after registering, so that a dialog already open at construction counts too.
    m_modal = service->isModal();
}

KIV_Control::~KIV_Control()
{
    if (m_modalLink)
        m_modalLink->detach();
}

tresult KIV_Control::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IModalModeNotification>(iid, this, obj))
        return kResultOk;
    return KIV_Command::queryInterface(iid, obj);
}
