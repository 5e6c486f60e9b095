#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IUIActionObserver;
class IUIEventListener;

// The listener hub as outside code gets it by class id.
class IUIEventListenerRegistry : public FUnknown {
public:
    static constexpr FUID iid { 0x69367430, 0x9297465D, 0xA953F7CA, 0x4DC8BAD1 };

    // kResultOk; a listener already there stays once.
    virtual tresult addListener(IUIEventListener* listener) = 0;
    // kInvalidArgument for a listener that is not there.
    virtual tresult removeListener(IUIEventListener* listener) = 0;
    virtual tresult addObserver(IUIActionObserver* observer) = 0;
    virtual tresult removeObserver(IUIActionObserver* observer) = 0;

protected:
    ~IUIEventListenerRegistry() = default;
};

} // namespace Quillmark
