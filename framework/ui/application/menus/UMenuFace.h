#pragma once

#include "ui/application/menus/IMenuContainer.h"
#include "ui/application/menus/IMenuPopup.h"

namespace Quillmark {

class UMenu;

// The IMenuContainer and IMenuPopup faces of a menu: a part of the menu that shares its
// reference count and answers its interfaces.
class UMenuFace final : public IMenuContainer, public IMenuPopup {
public:
    explicit UMenuFace(UMenu& menu)
        : m_menu(menu)
    {
    }
    UMenuFace(const UMenuFace&) = delete;
    UMenuFace& operator=(const UMenuFace&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;
    uint32 addRef() override;
    uint32 release() override;

    tresult addItem(IMenuEntry* entry, int32 position) override;
    IMenuEntry* addCommand(const char8* category, const char8* name, int32 position) override;
    tresult removeItem(IMenuEntry* entry) override;
    tresult removeAll() override;
    IMenuEntry* findItemByTag(int32 tag) override;
    int32 countItems() override;
    IMenuEntry* getItem(int32 index) override;
    int32 countItemsFlat() override;
    IMenuEntry* getItemFlat(int32 position) override;
    int32 getFlatIndex(IMenuEntry* entry) override;

    int32 popup(int32 x, int32 y, int32 preselectPosition, int32* tag, int32 preselectTag) override;

private:
    UMenu& m_menu;
};

} // namespace Quillmark
