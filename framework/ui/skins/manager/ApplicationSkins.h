#pragma once

#include "ui/application/application/IApplicationSkins.h"

namespace Quillmark {

// The application's way to the global skin holder (UIWizard) and the global skin manager
// (FSkinManager). Installed at start by the init procedure "ApplicationSkins"; install
// does the same at once. Main thread, and the application's skin loader thread.
class ApplicationSkins : public IApplicationSkins {
public:
    void makeHolder() override;
    bool hasManager() override;
    bool checkSkin(const FNPath& path, bool report) override;
    bool contains(const FNPath& path) override;
    bool getDefaultSkin(FNPath& path) override;
    bool getFirstPack(FNPath& path) override;
    bool load(const FNPath& path, String& errorText, String& errorContext) override;
    void setCurrentSkin(const FNPath& path) override;
    void releaseManager() override;

    // Installs the one instance unless the application has its skins already.
    static void install();
};

} // namespace Quillmark
