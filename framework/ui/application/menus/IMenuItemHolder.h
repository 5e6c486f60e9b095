#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class IPlatformMenu;
class UMenuItem;

// What holds menu items and binds them to a platform menu: a menu, or a menu bar for its
// top menus. An item pushes its changes through its holder.
class IMenuItemHolder {
public:
    virtual bool isMenuBar() const = 0;
    // Null while the holder is not shown or installed.
    virtual IPlatformMenu* getPlatformMenu() const = 0;
    // Gives item its entry in the platform menu at its platform position (the number of
    // attached items before it), after assigning mnemonics; true when it got one.
    virtual bool insertIntoPlatform(UMenuItem& item) = 0;
    // Takes item's entry out of the platform menu; its detach runs in either case.
    virtual bool removeFromPlatform(UMenuItem& item) = 0;
    // An entry of the platform menu changed (a bar redraws).
    virtual void platformChanged() = 0;

protected:
    ~IMenuItemHolder() = default;
};

} // namespace Quillmark
