#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class UAlertController;
class UIWizard;
class UView;

// The framework's alert box: the skin template "AlertBox" of the current skin, else a
// built-in one, run as a modal dialog titled with the application's name. Installed as the
// alert box of showAlert (base/core/runtime/Alert.h) when the application runs its init
// procedures, together with the question a settings file asks before it is replaced.

// showAlert's form: answers the button pressed (1 to 3), 0 when the dialog was closed
// without one.
int32 showAlertBox(const char16* message, int32 icon, const char16* title1, const char16* title2,
    const char16* title3, bool* notAgain);
// The same with a view in place of the text; takes over one reference of the view from the
// caller and releases it when it returns.
int32 showAlertFor(UView* messageView, int32 icon, const char16* title1, const char16* title2,
    const char16* title3, bool* notAgain);
// Runs the alert of the controller, titled with caption (null: the application's name);
// answers its result.
int32 runAlert(UAlertController& controller, const char16* caption = nullptr);
// The skin holder whose "AlertBox" template alerts show: the current one when its skin has
// that template, else one that holds the built-in template, made on first need.
UIWizard* alertBoxHolder();

} // namespace Quillmark
