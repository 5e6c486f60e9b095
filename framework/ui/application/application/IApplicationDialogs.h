#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/files/FNPath.h"

namespace Quillmark {

class FFileType;
class UView;
class UWindow;

// What the application's warnings report and about box need of the dialog layers above
// it: the alert box around a view, the save dialog and the about box. The skins layer
// installs it with setApplicationDialogs when the module loads; without it the warnings
// are cleared unseen and the about box is an alert with the application's name. Main
// thread only.
class IApplicationDialogs {
public:
    // The alert box showing view (of which it takes over one reference) with the buttons
    // title1 and title2; the button pressed (1 or 2), 0 when closed without one.
    virtual int32 showViewAlert(UView* view, const char16* title1, const char16* title2) = 0;
    // The save dialog titled title for a file of type, suggesting name; null when cancelled.
    virtual OPtr<FNPath> askSavePath(const char16* title, const FFileType& type, const char16* name) = 0;
    // The about box: a splash window shown without a modal loop, which is answered, or,
    // when splash is false, a box run modally until it closes, and null answered.
    virtual OPtr<UWindow> showAboutBox(bool splash) = 0;
    // A start-up text for box: nothing unless it is an about box; a splash box shows the
    // translated "Initializing: " and text, another box a text that is not empty.
    virtual void setStartupText(UWindow& box, const char16* text) = 0;

protected:
    ~IApplicationDialogs() = default;
};

// Null while the dialogs are not there.
IApplicationDialogs* applicationDialogs();
void setApplicationDialogs(IApplicationDialogs* dialogs);

} // namespace Quillmark
