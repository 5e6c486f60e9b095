#pragma once

#include "base/core/string/String.h"
#include "ui/graphics/types/URect.h"

class UActionSwitch;

namespace kiv_setup {
class IKIV_UserAssignItem;
}

namespace Quillmark {
class FUnknown;
class UDrawDevice;
} // namespace Quillmark

// The commands of the user-assign setup's items as the panel's command buttons show and run
// them. hostContext answers the host's command table; without one no command is known.

// The label of item: its assigned name, else the host's title of its command; empty when the
// host does not know it (or without item).
Quillmark::String assignedCommandLabel(Quillmark::FUnknown* hostContext, kiv_setup::IKIV_UserAssignItem* item);
// Whether the host can run item's command now.
bool canRunAssignedCommand(Quillmark::FUnknown* hostContext, kiv_setup::IKIV_UserAssignItem* item);
// Runs item's command when the host can.
void runAssignedCommand(Quillmark::FUnknown* hostContext, kiv_setup::IKIV_UserAssignItem* item);
// Draws a command button's texts in its cell (panel coordinates): the faint number, then the
// label, wrapped, black while control's value is enabled, grey when not, white and a pixel
// lower while it shows its pressed frame.
void drawAssignedCommandCell(Quillmark::UDrawDevice& port, const Quillmark::URect& cell,
    const Quillmark::char8* number, const Quillmark::String& label, UActionSwitch& control);
