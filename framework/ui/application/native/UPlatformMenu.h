#pragma once

#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"
#include "ui/application/native/IPlatformMenu.h"
#include "ui/application/native/NativeMenu.h"

namespace Quillmark {

// The platform menu on Linux: one NativeMenu, a bar or a popup, filled from framework
// items and shown by the installed native menu tracker. The entries' ids are the items'
// ids, unique among live items.
class UPlatformMenu : public CmObject, public IPlatformMenu {
    QM_CLASS(UPlatformMenu, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    explicit UPlatformMenu(bool bar);
    ~UPlatformMenu() override;
    UPlatformMenu(const UPlatformMenu&) = delete;
    UPlatformMenu& operator=(const UPlatformMenu&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    // The rows of one column of a long menu, asked of the tracker once per process.
    static int32 rowsPerColumn();
    // An entry's text: the title with every "&" doubled, the mnemonic marked by "&"
    // (appended as "(&c)" in the double-byte languages) unless the parent menu has
    // kNoMnemonic, and a tab and the key's text when the item has a key.
    static String entryText(UMenuItem& item);

    NativeMenu& getNativeMenu() { return m_menu; }

    bool attachToWindow(UWindow* window) override;
    bool detachFromWindow(UWindow* window) override;
    void redraw(UWindow* window) override;
    void spare() override { }
    int32 nativeMenuId() override { return 0; }
    void refreshMenu(UMenu*) override { }
    void menuFilled() override { }
    bool isNativeHandle(void* handle) override { return handle == &m_menu; }
    bool insertItem(UMenuItem* item, int32 position) override;
    bool removeItem(UMenuItem* item) override;
    UMenuItem* popup(UMenu* menu, const UPoint& where) override;
    void setDefaultItem(UMenuItem* item, int32 position) override;
    bool barModeChanged(bool) override { return true; }
    bool updateItem(UMenuItem* item, int32 change) override;

private:
    NativeMenu m_menu;
};

} // namespace Quillmark
