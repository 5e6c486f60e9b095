#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class CmObject;
class UMenu;
class UValue;

namespace ValueMenus {

// The popup menu of a value's choices, with a reference for the caller; null for a null
// value. A menu value (also behind a proxy) gives its own menu, else a new menu has one
// entry per integer of the range, titled with the value's text for it, tagged with it and
// sent to target; a first or last entry titled "~-~" is hidden. Unless noCheck, the entry of
// the current integer is the one checked. With entriesPerColumn 1 the menu lays its entries
// out in columns itself; above 1 every entriesPerColumn-th entry starts a new column.
OPtr<UMenu> makeValueMenu(UValue* value, CmObject* target, int32 entriesPerColumn, bool noCheck);

} // namespace ValueMenus

} // namespace Quillmark
