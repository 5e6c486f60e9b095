#pragma once

#include "ui/views/controls/IControlPopups.h"

namespace Quillmark {

// The controls' popups as the skin holder makes them: templates of the current holder's
// description built for the control's controller, moved into a popup window by their base
// view and run there. Without a current holder no template is found.
class UIWizardControlPopups : public IControlPopups {
public:
    OPtr<UView> createView(const char8* name, IController* controller) override;
    bool findTemplate(const char8* name, TemplateStyle& style) override;
    // view must be a base view; the window made for it holds it until it closes.
    UWindow* moveIntoWindow(UView* view, int32 type) override;
    // The dialog's standard row with OK (kOkTag) and, withCancel, Cancel (kCancelTag).
    void addDialogButtons(UWindow* dialog, bool withCancel) override;
    void runPopup(UWindow* popup) override;

    // Makes the one instance the installed one when none is installed.
    static void install();
};

} // namespace Quillmark
