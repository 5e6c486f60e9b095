#pragma once

namespace Quillmark {

class CmObject;
class GEditController;
class UMenu;

// The entries an edit controller adds to a context menu: the commands of the application's
// menus that it can carry out, mirroring the menu bar (one command of a menu as "Menu -
// Command", several as a submenu, a menu with the attribute "one2oneContext" copied whole),
// or without a menu bar every command of the command manager's categories it interprets.
// "File" commands never appear. A separator comes first when the menu held entries already.
// window is the "Window" of the context request (read for the menu bar of a window that
// carries its own). Main thread only.
void addContextEntries(UMenu& menu, GEditController& controller, CmObject* window);

// Copies the entries of source that the controller can interpret into target (or into
// submenuTarget when given); separator is set while a separator is still owed before the
// first entry, and cleared once it is added.
void copyContextEntries(UMenu& target, UMenu& source, GEditController& controller, bool& separator,
    UMenu* submenuTarget);

} // namespace Quillmark
