#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class IController;
class UIWizard;

// Runs the skin template of that name as a standard dialog: its "buttons" give the Cancel
// button (and may make it the default control), its "help" the help topic, its "title",
// "style", "sizelimit" and "background" the window's, unless the arguments give them.
// holder null: the current skin holder. The dialog's saved settings go under settingsName
// with settingsIndex, or under the template's name when settingsName is null or empty.
// True when the dialog has no Cancel button or was confirmed; false when it was cancelled
// or the template is missing or builds nothing.
bool runTemplateDialog(const char8* templateName, IController* controller, uint32 style, const char16* title,
    UIWizard* holder, const char8* settingsName, int32 settingsIndex);

} // namespace Quillmark
