#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/host/IHostCloseWindowNotification.h"
#include "base/modules/host/IHostWindow.h"
#include "ui/skins/plugins/IPlugController.h"

#include <vector>

namespace ExtensionTest {

using namespace Quillmark;

// A host window that counts what is asked of it and, like the host's, holds its root
// controller until it closes; close tells the close notifications registered (no
// references held) once, and forgets them.
class Window : public FObject, public IHostWindow {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override;
    tresult activate() override;
    tresult show() override;
    tresult registerCloseNotification(IHostCloseWindowNotification* notification) override;
    tresult close() override;

    int activated = 0;
    int shown = 0;
    int closed = 0;
    std::vector<IHostCloseWindowNotification*> notifications;
    IPtr<IPlugController> controller;
};

} // namespace ExtensionTest
