#pragma once

#include "base/core/string/String.h"
#include "ui/graphics/types/URect.h"

namespace kiv_setup {
class IKIV_UserAssignItem;
}

class UActionSwitch;

namespace Quillmark {
class FUnknown;
class UDrawPort;
} // namespace Quillmark

// The host commands that the master unit's setup assigns to touch buttons (user-assignable,
// edit and communication items), reached through the host's command table of hostContext.
// Nothing fails: a missing item, command or table gives the neutral answer. Main thread only.

// The host's title of item's command (category by name, then command by name); empty when
// the item names none or the host does not know it.
Quillmark::String assignedCommandTitle(Quillmark::FUnknown* hostContext, kiv_setup::IKIV_UserAssignItem* item);
// The label of item: its assigned name, else the host's title of its command.
Quillmark::String assignedCommandLabel(Quillmark::FUnknown* hostContext, kiv_setup::IKIV_UserAssignItem* item);
// Whether the host can run the command of category named name now (both not empty).
bool canRunHostCommand(Quillmark::FUnknown* hostContext, const Quillmark::char8* category, const Quillmark::char8* name);
// Whether item names a category and a command that the host can run now.
bool canRunAssignedCommand(Quillmark::FUnknown* hostContext, kiv_setup::IKIV_UserAssignItem* item);
// Runs item's command when the host can run it now; true when it ran.
bool runAssignedCommand(Quillmark::FUnknown* hostContext, kiv_setup::IKIV_UserAssignItem* item);
// Runs the host command of category named name; false without a command table.
bool runHostCommand(Quillmark::FUnknown* hostContext, const Quillmark::char8* category, const Quillmark::char8* name);

// The texts of a command button: the faint number (white at alpha 0x19) in numberArea, and
// the caption wrapped in captionArea, white and a pixel lower while the button shows a
// pressed or lit frame, else black while its value is enabled and grey when not.
void drawCommandButtonTexts(Quillmark::UDrawPort& port, UActionSwitch& button, const Quillmark::String& number,
    const Quillmark::URect& numberArea, const Quillmark::String& caption, Quillmark::URect captionArea);
