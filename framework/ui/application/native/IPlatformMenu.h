#pragma once

#include "base/core/object/FUnknown.h"
#include "base/core/object/OPtr.h"

namespace Quillmark {

class CmObject;
class UMenu;
class UMenuItem;
class UPoint;
class UWindow;

// The platform's counterpart of a framework menu or menu bar, made while the menu is
// shown or installed: it turns the menu's items into native entries, updates them when an
// item changes, hangs a bar on a window and tracks a menu as a popup.
class IPlatformMenu : public FUnknown {
public:
    static constexpr FUID iid { 0x3B8E5A21, 0x7C0D4E6F, 0x91A2B3C4, 0xD5E6F708 };

    // The kinds of change of updateItem.
    static constexpr int32 kTitleChanged = 0;
    static constexpr int32 kEnabledChanged = 1;
    static constexpr int32 kCheckedChanged = 2;
    static constexpr int32 kMnemonicChanged = 3;
    static constexpr int32 kKeyChanged = 4;
    static constexpr int32 kVisibilityChanged = 5;

    // A bar: shows it on the window (the frame window when window is null), takes it off,
    // and redraws it after changes. All answer true.
    virtual bool attachToWindow(UWindow* window) = 0;
    virtual bool detachFromWindow(UWindow* window) = 0;
    virtual void redraw(UWindow* window) = 0;
    virtual void spare() = 0;
    // The id by which the platform reports this menu's commands; 0 where menus have none.
    virtual int32 nativeMenuId() = 0;
    // A menu changed in a way that some platforms mirror.
    virtual void refreshMenu(UMenu* menu) = 0;
    // Called once a new menu was filled.
    virtual void menuFilled() = 0;
    // True when handle is this menu's native menu.
    virtual bool isNativeHandle(void* handle) = 0;
    // Inserts the item's native entry at position; false when it cannot be inserted.
    virtual bool insertItem(UMenuItem* item, int32 position) = 0;
    virtual bool removeItem(UMenuItem* item) = 0;
    // Tracks menu as a popup at a screen point; the chosen item, or null when none was.
    virtual UMenuItem* popup(UMenu* menu, const UPoint& where) = 0;
    // Shows the entry at position as the default (bold) entry.
    virtual void setDefaultItem(UMenuItem* item, int32 position) = 0;
    // A bar was disabled or enabled.
    virtual bool barModeChanged(bool disabled) = 0;
    // Updates the item's entry for one kind of change; false when the entry must be
    // removed and inserted again instead.
    virtual bool updateItem(UMenuItem* item, int32 change) = 0;

    // Makes the platform menu of a menu or of a menu bar (a "UMenuBar"); null when none
    // can be made. Tests replace the factory; null restores the platform's own.
    using Factory = IPlatformMenu* (*)(CmObject* menu);
    static OPtr<IPlatformMenu> create(CmObject* menu);
    static void setFactory(Factory factory);

protected:
    ~IPlatformMenu() = default;
};

} // namespace Quillmark
