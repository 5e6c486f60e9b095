#pragma once

#include "ui/application/application/IApplicationDialogs.h"

namespace Quillmark {

// The application's way to the alert box, the save dialog and the about box. Installed
// when the module loads; install does the same at once. Main thread only.
class ApplicationDialogs : public IApplicationDialogs {
public:
    // The module bitmap resource of the about box's picture; without it the box shows the
    // application's name.
    static constexpr int32 kAboutBitmapId = 1;

    int32 showViewAlert(UView* view, const char16* title1, const char16* title2) override;
    OPtr<FNPath> askSavePath(const char16* title, const FFileType& type, const char16* name) override;
    OPtr<UWindow> showAboutBox(bool splash) override;
    void setStartupText(UWindow& box, const char16* text) override;

    // Installs the one instance unless the application has its dialogs already.
    static void install();
};

} // namespace Quillmark
