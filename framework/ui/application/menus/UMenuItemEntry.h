#pragma once

#include "ui/application/menus/IMenuEntry.h"

namespace Quillmark {

class UMenuItem;

// The IMenuEntry face of a menu item: a part of the item that shares its reference count
// and answers its interfaces.
class UMenuItemEntry final : public IMenuEntry {
public:
    explicit UMenuItemEntry(UMenuItem& item)
        : m_item(item)
    {
    }
    UMenuItemEntry(const UMenuItemEntry&) = delete;
    UMenuItemEntry& operator=(const UMenuItemEntry&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;
    uint32 addRef() override;
    uint32 release() override;

    int32 getKind() override;
    const char16* getTitle() override;
    tresult setTitle(const char16* title) override;
    IMenuContainer* getParentMenu() override;
    int32 getState() override;
    tresult setState(int32 state) override;
    int32 getTag() override;
    tresult setTag(int32 tag) override;
    // A new UPluginMenuTarget wrapping target becomes the item's owned target.
    tresult setTarget(IMenuEntryTarget* target) override;
    IMenuEntryTarget* getTarget() override;

private:
    UMenuItem& m_item;
};

} // namespace Quillmark
