#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/host/IHostWindow.h"
#include "ui/views/window/ICloseWindowNotification.h"
#include "ui/views/window/IWindow.h"

#include <vector>

namespace Quillmark {
class IPlugController;
}

namespace hostsim {

class HostWindowService;

// A window of the host's window service as a module sees it: the framework window built
// from a skin template, whose closing it reports to the notifications registered with it.
class HostWindow final : public Quillmark::FObject,
                         public Quillmark::IHostWindow,
                         public Quillmark::ICloseWindowNotification {
    QM_REFCOUNT_METHODS(FObject)
public:
    // rootController: the controller the window was built with (may be null), which the
    // window holds while it is open.
    HostWindow(Quillmark::IPtr<Quillmark::IWindow> window, Quillmark::IPlugController* rootController);
    // Stops listening to a window still open.
    ~HostWindow() override;
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    Quillmark::IWindow* getWindow() const { return m_window.get(); }
    bool isOpen() const { return m_open; }
    // The service that lists the window, which it leaves as it goes (null: none).
    void setService(HostWindowService* service) { m_service = service; }
    // The controller the window was built with while it is open, else null; not held.
    Quillmark::IPlugController* rootController() const { return m_open ? m_rootController : nullptr; }

    // IHostWindow
    Quillmark::tresult activate() override;
    Quillmark::tresult show() override;
    Quillmark::tresult registerCloseNotification(Quillmark::IHostCloseWindowNotification* notification) override;
    Quillmark::tresult close() override;

    // ICloseWindowNotification: the framework window closed, by close or by the user.
    void windowClosed(Quillmark::IWindow* window) override;

private:
    Quillmark::IPtr<Quillmark::IWindow> m_window;
    Quillmark::IPlugController* m_rootController;
    HostWindowService* m_service = nullptr;
    bool m_open = true;
    std::vector<Quillmark::IHostCloseWindowNotification*> m_notifications;
};

} // namespace hostsim
