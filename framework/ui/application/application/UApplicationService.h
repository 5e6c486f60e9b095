#pragma once

#include "base/core/string/String.h"
#include "ui/application/application/IApplicationCaller.h"
#include "ui/application/application/IApplicationFileOpener.h"
#include "ui/application/application/IApplicationService.h"
#include "ui/application/application/IApplicationServiceWide.h"
#include "ui/application/application/IInstanceCreator.h"
#include "ui/application/application/IStartupText.h"
#include "ui/application/application/IStartupTextWide.h"

namespace Quillmark {

// The application, its controller and its command manager as components beside the
// application reach them: one process-wide object that answers the seven service
// interfaces and forwards every call. It is one of the services of the host context
// (FServiceProvider) from the module's start on. It counts no references. Main thread only, except
// IApplicationService::postOpenFile and IApplicationFileOpener::openFile.
class UApplicationService final : public IApplicationService,
                                  public IApplicationFileOpener,
                                  public IApplicationServiceWide,
                                  public IStartupText,
                                  public IStartupTextWide,
                                  public IApplicationCaller,
                                  public IInstanceCreator {
public:
    static UApplicationService& instance();

    UApplicationService(const UApplicationService&) = delete;
    UApplicationService& operator=(const UApplicationService&) = delete;

    // FUnknown and the seven interfaces.
    tresult queryInterface(const FUID& iid, void** obj) override;
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }

    // IApplicationService
    const char8* getApplicationName8() override;
    const char8* getVersion8() override;
    const char8* getBuild8() override;
    tresult copyModuleFolder8(char8* buffer, int32 size) override;
    tresult getFrameWindow(void** window) override;
    tresult copyLanguage(char8* buffer, int32 size) override;
    tresult translate(const char8* text, char8* buffer, int32 size) override;
    tresult doCommand(const char8* category, const char8* name, bool perform) override;
    tresult postOpenFile(const char8* path, const char8* projectFolder) override;
    tresult queryApplication(const FUID& iid, void** obj) override;

    // IApplicationFileOpener
    tresult openFile(FUnknown* path, FUnknown* projectFolder) override;

    // IApplicationServiceWide
    const char16* getApplicationName16() override;
    const char16* getVersion16() override;
    const char16* getBuild16() override;
    tresult copyModuleFolder16(char16* buffer, int32 size) override;
    int32 getReserved() override { return 0; }

    // IStartupText, IStartupTextWide
    void showStartupText8(const char8* text) override;
    void showStartupText16(const char16* text) override;

    // IApplicationCaller
    uint32 callApplicationInterface(uint32 value) override;

    // IInstanceCreator
    tresult createInstance(const FUID& classId, FUnknown** obj) override;

private:
    UApplicationService() = default;
    ~UApplicationService() = default;

    // The copies each text operation answers until it is called again.
    String m_name8;
    String m_version8;
    String m_build8;
    String m_name16;
    String m_version16;
    String m_build16;
};

} // namespace Quillmark
