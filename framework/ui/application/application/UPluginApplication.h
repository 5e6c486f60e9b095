#pragma once

#include "ui/application/application/UApplication.h"

namespace Quillmark {

// The application inside a plug-in module (mode 3): the host drives its start through
// initialize instead of a main loop, and its end saves the preferences.
class UPluginApplication : public UApplication {
    QM_CLASS(UPluginApplication, UApplication)
public:
    explicit UPluginApplication(const char8* name);
    // Saves the preferences with their auto-savers and closes the pool first.
    ~UPluginApplication() override;

    // Starts the framework inside the module: the built-in texts, the procedures of level
    // 0 and the "Defaults" file, then those up to 99 and 100, then the loaded preferences.
    // False when the platform did not start or a procedure failed.
    virtual bool initialize();

    void run() override { }
    // A main scheme when there is none, which also serves as the dialog and the system
    // scheme where those are missing, and becomes the current scheme; true.
    bool createDefaultSchemes() override;
    void startUp() override;
    void runInit() override;
};

} // namespace Quillmark
