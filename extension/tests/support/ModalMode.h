#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/host/IHostModalMode.h"
#include "base/modules/host/IModalModeNotification.h"

#include <vector>

namespace ExtensionTest {

using namespace Quillmark;

// The host's modal mode, entered and left by the test: set tells every notification
// registered at that moment. The notifications are held by reference until removed.
class ModalMode : public FObject, public IHostModalMode {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override;
    bool isModal() override { return m_modal; }
    tresult addModalModeNotification(IModalModeNotification* notification) override;
    // kResultFalse for one not added.
    tresult removeModalModeNotification(IModalModeNotification* notification) override;

    void set(bool modal);
    // The notifications registered now.
    size_t count() const { return m_notifications.size(); }

private:
    bool m_modal = false;
    std::vector<IPtr<IModalModeNotification>> m_notifications;
};

} // namespace ExtensionTest
