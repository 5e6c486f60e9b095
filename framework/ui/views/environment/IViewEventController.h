#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class CmObject;
class FMessage;
class IWindowMenuBar;
class UWindow;
class UPoint;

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

    // Mouse and keyboard state of the last events. The position is in screen coordinates.
    virtual void setMouseState(const UPoint& position, int16 state) = 0;
    virtual void setModifierState(int32 bits) = 0;
    // The modifier keys of the last events (UKeyCode's modifier bits).
    virtual int32 getModifierState() = 0;
    // Reads the modifier keys held now (the input refresh after an inline edit ended).
    virtual int32 updateModifierState() = 0;
    // The buttons held now.
    virtual int32 getMouseButtonState() = 0;
    // The position of the last mouse event, in screen coordinates.
    virtual UPoint getLastMousePosition() = 0;
    // Where the platform's cursor is now, in screen coordinates.
    virtual UPoint getCursorPosition() = 0;
    // Processes one pending platform event or, when none is pending, delivers the posted
    // messages and the deferred changes (one pass of a loop that follows the mouse). False
    // once the application is quitting.
    virtual bool processPendingEvent() = 0;
    // Set while a press is handled, so that a press inside it is refused; answers the
    // previous state.
    virtual bool setMouseDownActive(bool active) = 0;
    virtual bool isMouseDownActive() = 0;
    // Windows run no modal loop of their own while this is set.
    virtual bool areModalLoopsForbidden() = 0;
    virtual bool isQuitting() = 0;
    // Lets pending paint, timer and mouse-move events through now (a loop that follows the
    // mouse calls it on every pass). True.
    virtual bool flushDisplay() = 0;
    // The mouse press being handled is the second of a double click.
    virtual bool isDoubleClick() = 0;
    // Escape is held now: a loop that follows the mouse gives up what it was doing.
    virtual bool isEscapeDown() = 0;
    // Views animate scrolling into view while this is on (off by default).
    virtual bool isAnimatedScrolling() = 0;
    // The application's animation switch: views may show their changes as transitions.
    virtual bool isAnimationEnabled() = 0;

    // The global event handlers' share of a window's mouse input; true when one took a
    // press or a release.
    virtual bool offerMouseDown(UWindow* window, uint16 buttons) = 0;
    virtual bool offerMouseUp(UWindow* window, uint16 buttons) = 0;
    virtual void offerMouseHover(UWindow* window) = 0;
    virtual void offerMouseLeave(UWindow* window) = 0;
    // The global command handlers in turn; the first non-zero answer.
    virtual int32 dispatchToCommandHandlers(FMessage& message) = 0;

protected:
    ~IViewEventController() = default;
};

// Null while no event controller exists.
IViewEventController* viewEventController();
void setViewEventController(IViewEventController* controller);

} // namespace Quillmark
