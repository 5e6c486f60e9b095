#pragma once

#include "base/core/object/OPtr.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"

namespace Quillmark {

class UMenu;
class UMenuItem;
class UMenuTreeItemFilter;
class UPopupMenuTreeController;
class UValue;
class UView;
class UWindow;

// A menu shown as a small searchable tree in a modal popup window: a "Search" field above a
// tree of the menu's items, from the skin template "MenuTreeSelector" (a built-in one when
// the application's skin has none). Typing filters at every keystroke; opening an item
// chooses it and closes the popup; a click outside or another window's activation closes it
// without a choice. The option menu's "popuptree" style opens it through the control
// services' menu-tree shower, which this file installs. Main thread only.
namespace MenuTreePopup {

// The popup's distance above the position when it opens upwards, and what the preferred
// height adds to the tree's content.
constexpr int32 kAboveGap = 18;
constexpr int32 kHeightMargin = 20;
// The popup takes at most this share of the monitor's height, and opens below the position
// when at least the other share is left below it.
constexpr double kMaxHeightShare = 0.5;
constexpr double kRoomBelowShare = 0.3;

// Where a popup of width and preferred height opens at position (screen coordinates) on
// the monitor's work area: at most half the monitor high; below the position when it fits,
// or when at least 30 % of the monitor is left below (then cut to that room); otherwise
// above, kAboveGap higher than its height. Kept inside the monitor horizontally.
URect placePopup(const UPoint& position, int32 popupWidth, int32 preferredHeight, const URect& monitor);

// The work area of the monitor that holds position, else the desktop's screen rectangle.
URect monitorAreaAt(const UPoint& position);

// Runs the popup for menu at position; owner (may be null) is the window the popup belongs
// to, filter (may be null) refuses items. The chosen item, or null (no items, no template,
// closed without a choice).
UMenuItem* runMenuTreePopup(const UPoint& position, UMenu* menu, UWindow* owner, UMenuTreeItemFilter* filter);

// The same for the menu of value (its own menu, or one of its choices with the current one
// checked); a chosen item sets the value inside one edit, to the item's tag for a menu value
// that uses tags, else to the item's flat position plus the value's minimum. True when an
// item was chosen.
bool chooseValueFromMenuTree(const UPoint& position, UValue* value, UWindow* owner, UMenuTreeItemFilter* filter);

// Installs the control services' menu-tree shower (the popup for the menu of a value), or
// removes it; the init procedure "MenuTreePopup" installs it and the term procedure removes it.
void setMenuTreeShower(bool installed);
// The pieces both popups share: the template view built for controller (null without one);
// the preferred height of view (the expanded tree's content below its offset, plus the
// margin; the view's own without a tree); the menu of a value (its own, or one of its
// choices with the current one checked); the value set from a chosen item.
OPtr<UView> createTemplateView(UPopupMenuTreeController& controller);
int32 preferredHeight(UPopupMenuTreeController& controller, UView& view);
IPtr<UMenu> valueMenu(UValue& value);
void setValueFromItem(UValue& value, UMenu& menu, UMenuItem& item);

} // namespace MenuTreePopup

} // namespace Quillmark
