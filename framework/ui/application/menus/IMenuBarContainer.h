#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IMenuContainer;

// A menu bar as other modules and the host see it. Menus answered are borrowed.
class IMenuBarContainer : public FUnknown {
public:
    static constexpr FUID iid { 0xD176AC71, 0x054647A3, 0x85B4951A, 0xC8F95AA8 };

    virtual int32 countMenus() = 0;
    virtual IMenuContainer* getMenu(int32 index) = 0;
    // The menu named by a "/"-separated path of menu names (case-insensitive); leading
    // components that name no top menu are skipped. Null when nothing matched.
    virtual IMenuContainer* findMenuByPath(const char8* path) = 0;
    // 1 when menu is not a framework menu, else 0; addMenu adopts the caller's reference,
    // removeMenu hands it back.
    virtual int32 addMenu(IMenuContainer* menu) = 0;
    virtual int32 removeMenu(IMenuContainer* menu) = 0;
    virtual void tidy() = 0;

protected:
    ~IMenuBarContainer() = default;
};

} // namespace Quillmark
