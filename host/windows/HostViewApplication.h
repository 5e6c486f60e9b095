#pragma once

#include "base/core/object/OPtr.h"
#include "ui/views/environment/IViewApplication.h"

namespace Quillmark {
class UDesktop;
class UScheme;
}

namespace hostsim {

// What the views of the host's windows ask of an application, which the host has not: the
// framework's default scheme as an application makes it (UApplication::createDefaultSchemes),
// with which they draw and which the modules' skins colour as they are read, and the
// standard controls that schemes make (the scroll views' bars among them), and the view
// desktop that an application's controller makes: the registry of the windows, their keyboard
// focus and the mouse wheel's routing to the views under the pointer. The keys of the host's
// windows go to the desktop's focus view, then to its focus navigation. The host has no frame
// window: its windows stand alone, as a plug-in module's do. Installs itself and the controls
// only while no other application is installed, the desktop and the keys' route each while no
// other is, and removes what it installed as it goes; main thread only.
class HostViewApplication final : public Quillmark::IViewApplication {
public:
    HostViewApplication();
    ~HostViewApplication();
    HostViewApplication(const HostViewApplication&) = delete;
    HostViewApplication& operator=(const HostViewApplication&) = delete;

    Quillmark::int32 getWindowMode() override { return kPlugIn; }
    Quillmark::UScheme* getCurrentScheme() override;
    Quillmark::UScheme* getDefaultScheme() override { return m_scheme.get(); }
    void activateMainFrameWindow() override { }
    void setActiveDocument(Quillmark::CmObject*) override { }
    bool showContextMenu(Quillmark::UView*, bool) override { return false; }

    // The desktop's idle pass, as an application's controller runs it once a tick: the views
    // that asked for idle calls get them.
    void idle();

private:
    Quillmark::OPtr<Quillmark::UScheme> m_scheme;
    bool m_installed;
    // Null while another desktop was installed first.
    Quillmark::OPtr<Quillmark::UDesktop> m_desktop;
    bool m_routesKeys;
};

} // namespace hostsim
