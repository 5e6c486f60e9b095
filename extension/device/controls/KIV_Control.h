#pragma once

#include "base/core/object/OPtr.h"
#include "base/modules/host/IModalModeNotification.h"
#include "extension/device/controls/KIV_Command.h"

#include <atomic>

namespace Quillmark {
class IHostServiceDirectory;
}

class IControlDevice;

// What the control bases (buttons, encoders, touch sensors, cap sliders, motor faders) share:
// the host context, the device they belong to and the host's modal mode, which they follow
// from their construction on through the host's modal-mode service.
class KIV_Control : public KIV_Command, public Quillmark::IModalModeNotification {
    QM_CLASS(KIV_Control, KIV_Command)
    QM_REFCOUNT_METHODS(KIV_Command)
public:
    // Leaves the host's modal-mode notifications.
    ~KIV_Control() override;
    KIV_Control(const KIV_Control&) = delete;
    KIV_Control& operator=(const KIV_Control&) = delete;

    // Answers IModalModeNotification besides the ids of the object.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    void enterModalMode() override { m_modal = true; }
    void leaveModalMode() override { m_modal = false; }
    // True while the host shows a modal dialog.
    bool isModal() const { return m_modal; }

    Quillmark::IHostServiceDirectory* hostContext() const { return m_hostContext; }
    // The owning device, without a reference; null where the control has none.
    IControlDevice* device() const { return m_device; }

protected:
    // Registers for the host's modal-mode notifications and takes the host's modal state
    // now; without a host or its service the control never sees modal mode.
    KIV_Control(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device);

private:
    // The host keeps a reference to what it notifies: this link holds none back, so that
    // the control still goes with its last reference.
    class ModalLink;

    Quillmark::IPtr<Quillmark::IHostServiceDirectory> m_hostContext;
    IControlDevice* m_device;
    Quillmark::OPtr<ModalLink> m_modalLink;
    std::atomic<bool> m_modal { false };
};
