#pragma once

#include "ui/application/menus/IMenuBarContainer.h"

namespace Quillmark {

class UMenuBar;

// The IMenuBarContainer face of a menu bar: a part of the bar that shares its reference
// count and answers its interfaces.
class UMenuBarFace final : public IMenuBarContainer {
public:
    explicit UMenuBarFace(UMenuBar& bar)
        : m_bar(bar)
    {
    }
    UMenuBarFace(const UMenuBarFace&) = delete;
    UMenuBarFace& operator=(const UMenuBarFace&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;
    uint32 addRef() override;
    uint32 release() override;

    int32 countMenus() override;
    IMenuContainer* getMenu(int32 index) override;
    IMenuContainer* findMenuByPath(const char8* path) override;
    int32 addMenu(IMenuContainer* menu) override;
    int32 removeMenu(IMenuContainer* menu) override;
    void tidy() override;

private:
    UMenuBar& m_bar;
};

} // namespace Quillmark
