#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/host/IModalModeNotification.h"

#include <atomic>

namespace Quillmark {
class IHostModalMode;
}

// Follows the host's modal mode for the unit decoders, which drop most control input while
// a modal dialog is open. The flag is written on the main thread and read on the receive
// threads.
class ModalNotification : public Quillmark::FObject, public Quillmark::IModalModeNotification {
    QM_CLASS(ModalNotification, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // Registers with the host's modal mode and takes its state now; without the service the
    // flag stays clear.
    explicit ModalNotification(Quillmark::IHostModalMode* modalMode);
    ~ModalNotification() override;
    ModalNotification(const ModalNotification&) = delete;
    ModalNotification& operator=(const ModalNotification&) = delete;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // The host holds a reference to the registered watcher: its owner ends the
    // registration before it lets go.
    void unregister();
    bool isModal() const { return m_modal.load(std::memory_order_relaxed); }

    // IModalModeNotification
    void enterModalMode() override { m_modal.store(true, std::memory_order_relaxed); }
    void leaveModalMode() override { m_modal.store(false, std::memory_order_relaxed); }

private:
    Quillmark::IPtr<Quillmark::IHostModalMode> m_modalMode;
    std::atomic<bool> m_modal { false };
};
