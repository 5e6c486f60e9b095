#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IIdleHandler;

// The controller as other objects reach it. The operations keep this order.
class IControllerService : public FUnknown {
public:
    static constexpr FUID iid { 0x6E1C5A73, 0x2F0B4D41, 0x9C3E7A58, 0xB04D21F6 };

    // Lets pending paint, timer and mouse-move events through now. True.
    virtual bool flushDisplay() = 0;
    // kResultFailed when the list cannot grow.
    virtual tresult registerIdleHandler(IIdleHandler* handler) = 0;
    // kInvalidArgument when the handler is not registered.
    virtual tresult unregisterIdleHandler(IIdleHandler* handler) = 0;
    virtual void setWaitCursor(bool on) = 0;
    virtual bool isWaitCursor() = 0;
    virtual void showCursor(bool show) = 0;
    // kResultFailed while a progress window is open.
    virtual tresult openProgress(const char16* text) = 0;
    // kResultFailed while one is open; kInvalidArgument for what is no window.
    virtual tresult openProgressWindow(FUnknown* window) = 0;
    // kResultFailed when none is open.
    virtual tresult closeProgress() = 0;
    // True while a modal session of the desktop runs.
    virtual bool desktopCounterRaised() = 0;
    virtual void sleep(int32 milliseconds) = 0;
    // The millisecond tick count.
    virtual int32 ticks() = 0;
    virtual bool isQuitting() = 0;
    virtual bool isActive() = 0;
    virtual bool isMainThread() = 0;
    virtual bool isEscapeDown() = 0;
    virtual int32 getModifierState() = 0;
    virtual bool isDoubleClick() = 0;
    virtual bool isDrag() = 0;

protected:
    ~IControllerService() = default;
};

} // namespace Quillmark
