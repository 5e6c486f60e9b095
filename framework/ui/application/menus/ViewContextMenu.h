#pragma once

#include "base/core/object/OPtr.h"

namespace Quillmark {

class UMenu;
class UPoint;
class UView;

// The context menus of views, collected on demand: the clicked view and then each of its
// ancestors is sent "ContextMenu" with the menu under construction ("Menu", "BaseView",
// "Window" once; "Where" in the asked view's coordinates and "View" for each). A separator
// parts the entries of successive views. An answer 1 ends the walk and marks the request
// handled, -1 vetoes the menu. Main thread only.

// position is a screen point, or null for the view's top-left corner. Null without a view
// or when a view vetoed; handled tells whether a view answered 1.
OPtr<UMenu> buildViewContextMenu(UView* view, const UPoint* position, bool& handled);
// Shows the view's menu at the mouse (activating the view's window) or at its top-left
// corner. True when a menu was shown, else whether a view answered 1.
bool showViewContextMenu(UView* view, bool atMouse);
// Pops an existing menu up at the mouse; false for no menu or view, or an empty menu. The caller
// keeps the menu.
bool popupMenuAtMouse(UMenu* menu, UView* view);

} // namespace Quillmark
