#pragma once

#include "ui/application/application/IApplicationDialogs.h"

namespace Quillmark {

// The application's way to the alert box and the save dialog. Installed
// when the module loads; install does the same at once. Main thread only.
class ApplicationDialogs : public IApplicationDialogs {
public:
    int32 showViewAlert(UView* view, const char16* title1, const char16* title2) override;
    OPtr<FNPath> askSavePath(const char16* title, const FFileType& type, const char16* name) override;

    // Installs the one instance unless the application has its dialogs already.
    static void install();
};

} // namespace Quillmark
