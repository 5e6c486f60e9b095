#pragma once

#include "base/core/object/FUnknown.h"

#include <atomic>

namespace Quillmark {

class IDependent;

// The module-wide service that records the dependents of objects and tells them of changes.
// Objects are known by identity (the pointer their queryInterface answers for FUnknown), so
// any interface of an object finds the same dependents. The handler holds no references.
class IUpdateHandler : public FUnknown {
public:
    static constexpr FUID iid { 0xF5246D56, 0x86544D60, 0xB026AFB5, 0x7B697B37 };

    virtual tresult addDependent(FUnknown* object, IDependent* dependent) = 0;
    // A null object removes the dependent everywhere; a null dependent removes every
    // dependent of the object.
    virtual tresult removeDependent(FUnknown* object, IDependent* dependent) = 0;
    // Tells the object's dependents now, then calls the object's updateDone.
    virtual tresult triggerUpdates(FUnknown* object, int32 message) = 0;
    // Queues the change for delivery in a later pass.
    virtual tresult deferUpdates(FUnknown* object, int32 message) = 0;

protected:
    ~IUpdateHandler() = default;
};

// The slot of the module's current update handler; only the functions below use it.
extern std::atomic<IUpdateHandler*> currentUpdateHandler;

// The module's current update handler, or null. The pointer holds no reference. Inline:
// every framework object's changed asks it.
inline IUpdateHandler* getUpdateHandler()
{
    return currentUpdateHandler.load();
}
// Makes handler the current one when there is none; false when another is installed.
bool installUpdateHandler(IUpdateHandler* handler);
// Empties the current handler when it is handler.
void removeUpdateHandler(IUpdateHandler* handler);

} // namespace Quillmark
