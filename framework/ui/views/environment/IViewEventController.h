#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class CmObject;
class IWindowMenuBar;

// What windows ask of the application's event controller. It installs itself with
// setViewEventController while it exists.
class IViewEventController {
public:
    // The main menu bar, or null; no reference is added.
    virtual IWindowMenuBar* getMenuBar() = 0;

    // The buttons of the last mouse event (swapped buttons already taken into account).
    static constexpr uint16 kPrimaryButton = 0x1;
    static constexpr uint16 kMiddleButton = 0x2;
    static constexpr uint16 kSecondaryButton = 0x4;
    virtual uint16 getMouseState() = 0;
    // The application as a whole is the active one.
    virtual bool isApplicationActive() = 0;
    virtual bool isUIThread() = 0;
    // The millisecond tick of the controller's clock.
    virtual uint32 getTickCount() = 0;
    // An object of the idle list gets the message "Idle" on every idle pass; the list
    // holds no references.
    virtual void addIdleHandler(CmObject* object) = 0;
    virtual void removeIdleHandler(CmObject* object) = 0;

protected:
    ~IViewEventController() = default;
};

// Null while no event controller exists.
IViewEventController* viewEventController();
void setViewEventController(IViewEventController* controller);

} // namespace Quillmark
