#pragma once

#include "host/windows/HostViewApplication.h"

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostWindowFactory.h"
#include "ui/application/lists/ColumnViewMaker.h"

#include <string>
#include <vector>

namespace Quillmark {
class IMenuContainer;
class IValue;
class USkinService;
}

namespace hostsim {

class HostWindow;

// The host's window service: one skin service of the framework per registered resource
// archive, which builds the windows and dialogs of its templates (offscreen where there is
// no display). As an application does, it gives their views the framework's default scheme
// and standard controls (HostViewApplication) and titled tables their header, each while no
// other is installed. Main thread only.
class HostWindowService final : public Quillmark::FObject, public Quillmark::IHostWindowFactory {
    QM_REFCOUNT_METHODS(FObject)
public:
    HostWindowService();
    // Closes the windows still open.
    ~HostWindowService() override;
    HostWindowService(const HostWindowService&) = delete;
    HostWindowService& operator=(const HostWindowService&) = delete;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    Quillmark::tresult registerSkinArchive(void* module, const Quillmark::char16* name) override;
    Quillmark::tresult createWindow(const Quillmark::char8* templateName, Quillmark::IPlugController* controller,
        Quillmark::IHostWindow** window) override;
    Quillmark::tresult runDialog(const Quillmark::char8* templateName, Quillmark::IPlugController* controller) override;

    // Drops the archives that module registered and closes the windows built from them. The
    // archives are read from the module's memory as they are used: the host calls this
    // before it unloads a module.
    void forgetModule(void* module);
    // The same for every module, before the host unloads them all.
    void forgetAllModules();

    Quillmark::int32 getArchiveCount() const { return static_cast<Quillmark::int32>(m_archives.size()); }
    // Paints the window opened last that is still open into a PNG file at path; false when
    // none is open or the file cannot be written.
    bool writeFrontWindowPicture(const std::string& path);
    // Sets the value at path ("<sub-controller>/.../<value name>" from the root controller of
    // the window opened last that is open) to each of values in turn, telling its owner each
    // time; false when there is no such value.
    bool setFrontWindowValue(const std::string& path, const std::vector<Quillmark::int32>& values);
    // The text of the value at path, found as setFrontWindowValue finds it, in UTF-8; false
    // when there is no such value.
    bool frontWindowValueText(const std::string& path, std::string& text);
    // Sets the value at path from the UTF-8 text as a field's user types it, telling its owner;
    // false when there is no such value.
    bool typeFrontWindowText(const std::string& path, const std::string& text);
    // The entries of the menu value at path, found as setFrontWindowValue finds it, by flat
    // position: each entry's title in UTF-8, after its sub-menu's title and a slash; false when
    // there is no such value or it has no menu.
    bool frontWindowMenuEntries(const std::string& path, std::vector<std::string>& entries);
    // Chooses the entry at the flat position of the menu value at path as its popup's user
    // does: the entry is selected and its target told; false when there is no such entry.
    bool chooseFrontWindowMenuEntry(const std::string& path, Quillmark::int32 position);
    // A window that goes leaves the list.
    void forgetWindow(HostWindow* window);
    // The idle pass of the windows' desktop, once each pass of the host.
    void idle() { m_application.idle(); }

private:
    // The value at path of the window opened last that is open, or null.
    Quillmark::OPtr<Quillmark::IValue> frontWindowValue(const std::string& path);
    // The menu of the menu value at path, borrowed from the value that holds it; null when
    // there is none.
    Quillmark::IMenuContainer* frontWindowMenu(const std::string& path, Quillmark::OPtr<Quillmark::IValue>& holder);
    struct Archive {
        void* module;
        std::u16string name;
        Quillmark::OPtr<Quillmark::USkinService> skins;
    };

    // The skin service of the first archive that has the template, or null.
    Quillmark::USkinService* findTemplate(const Quillmark::char8* templateName) const;

    HostViewApplication m_application;
    Quillmark::ColumnViewMaker m_headerMaker;
    std::vector<Archive> m_archives;
    // The windows made that still exist, in order; not held (a window holds its controller,
    // which may hold this service).
    std::vector<HostWindow*> m_windows;
};

} // namespace hostsim
