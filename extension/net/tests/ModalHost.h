/*
 * Plays a host whose modal state a test switches by hand. Code under test gets the modal mode
 * through lookupService and registers its notifications there; the test then calls change(), which
 * stores the state and tells each registered notification. The flag and the list are public, so a
 * test can also inspect them directly.
 */
#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/host/IHostModalMode.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IModalModeNotification.h"

#include <vector>

// A host that offers its modal mode and nothing else.
class ModalHost : public Quillmark::FObject, public Quillmark::IHostServiceDirectory, public Quillmark::IHostModalMode {
    QM_REFCOUNT_METHODS(Quillmark::FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override
    {
        // Only the directory is answered here; the modal mode is reached through lookupService.
        if (Quillmark::answerInterface<Quillmark::IHostServiceDirectory>(iid, this, obj))
            return Quillmark::kResultOk;
        return Quillmark::FObject::queryInterface(iid, obj);
    }
    Quillmark::tresult lookupService(const Quillmark::FUID& iid, void** obj) override
    {
        *obj = nullptr;
        if (iid != Quillmark::IHostModalMode::iid)
            return Quillmark::kNoInterface;
        // The caller receives a reference of its own and has to release it.
        addRef();
        *obj = static_cast<Quillmark::IHostModalMode*>(this);
        return Quillmark::kResultOk;
    }
    bool isModal() override { return modal; }
    Quillmark::tresult addModalModeNotification(Quillmark::IModalModeNotification* notification) override
    {
        notifications.push_back(Quillmark::IPtr<Quillmark::IModalModeNotification>(notification));
        return Quillmark::kResultOk;
    }
    Quillmark::tresult removeModalModeNotification(Quillmark::IModalModeNotification* notification) override
    {
        // Removes every equal entry, so a notification added twice is gone after one call.
        // Removing an unknown one gives kResultFalse.
        return std::erase(notifications, Quillmark::IPtr<Quillmark::IModalModeNotification>(notification)) > 0 ? Quillmark::kResultOk : Quillmark::kResultFalse;
    }
    void change(bool on)
    {
        // Set before the calls, so a notification that asks isModal() sees the new state.
        // Notifications must not add or remove entries while being told, since that would upset
        // the loop over the vector.
        modal = on;
        for (const Quillmark::IPtr<Quillmark::IModalModeNotification>& notification : notifications) {
            if (on)
                notification->enterModalMode();
            else
                notification->leaveModalMode();
        }
    }

    bool modal { false };
    std::vector<Quillmark::IPtr<Quillmark::IModalModeNotification>> notifications;
};
