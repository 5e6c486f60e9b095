#pragma once

#include "base/core/object/OPtr.h"
#include "ui/views/environment/IViewApplication.h"

namespace Quillmark {
class UScheme;
}

namespace hostsim {

// What the views of the host's windows ask of an application, which the host has not: the
// framework's default scheme as an application makes it (UApplication::createDefaultSchemes),
// with which they draw and which the modules' skins colour as they are read, and the
// standard controls that schemes make (the scroll views' bars among them). The host has no
// frame window: its windows stand alone, as a plug-in module's do. Installs itself and the
// controls only while no other application is installed, and removes what it installed as
// it goes; main thread only.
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

private:
    Quillmark::OPtr<Quillmark::UScheme> m_scheme;
    bool m_installed;
};

} // namespace hostsim
