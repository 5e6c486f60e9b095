#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class CmObject;
class IValue;
class UMenu;
class UPoint;
class UValue;

namespace ValueMenus {

// The popup menu of a value's choices, with a reference for the caller; null for a null
// value. A menu value (also behind a proxy) gives its own menu, else a new menu has one
// entry per integer of the range, titled with the value's text for it, tagged with it and
// sent to target; a first or last entry titled "~-~" is hidden. Unless noCheck, the entry of
// the current integer is the one checked. With entriesPerColumn 1 the menu lays its entries
// out in columns itself; above 1 every entriesPerColumn-th entry starts a new column.
OPtr<UMenu> makeValueMenu(UValue* value, CmObject* target, int32 entriesPerColumn, bool noCheck);

// Pops up the value's menu at a screen point (entriesPerColumn as above; a command menu
// checks no entry) and sets the choice inside an edit bracket: the chosen tag for a menu
// value with tags, else the range's minimum plus the chosen position. Answers the chosen
// flat position, -1 when nothing was chosen.
int32 popupValueMenu(const UPoint& screenPoint, IValue& value, int32 entriesPerColumn, bool commandMenu);

} // namespace ValueMenus

} // namespace Quillmark
