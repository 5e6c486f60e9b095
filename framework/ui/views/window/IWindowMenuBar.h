#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class UWindow;

// What a window asks of a menu bar: to hang on its platform window, to list the windows
// that belong to it, and to run the commands chosen from it. The application layer's menu bar implements it.
class IWindowMenuBar : public FUnknown {
public:
    static constexpr FUID iid { 0x81983F45, 0x1F444A46, 0xA3E25F43, 0x02316D45 };

    virtual void attach(UWindow* window) = 0;
    virtual void detach(UWindow* window) = 0;
    virtual void addWindowEntry(UWindow* window) = 0;
    virtual void removeWindowEntry(UWindow* window) = 0;
    virtual void windowTitleChanged(UWindow* window) = 0;
    // The user chose the menu command of this identifier.
    virtual void runCommand(int32 commandId) = 0;
    // The user moved to an item of a native menu: the menu and the sub-menu the item opens
    // (null when it opens none).
    virtual void menuSelected(void* menu, void* subMenu) = 0;

protected:
    ~IWindowMenuBar() = default;
};

} // namespace Quillmark
