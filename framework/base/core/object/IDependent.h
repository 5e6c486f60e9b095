#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Receives changes of the objects it watches (see IUpdateHandler).
class IDependent : public FUnknown {
public:
    static constexpr FUID iid { 0xF52B7AAE, 0xDE72416D, 0x8AF18ACE, 0x9DD7BD5E };

    // The messages that objects send their dependents unless they document codes of their
    // own: the object changed; it is being destroyed (no updateDone follows); it is about to
    // be destroyed (a dependent removes itself from it now).
    static constexpr int32 kChanged = 1;
    static constexpr int32 kDestroyed = 2;
    static constexpr int32 kAboutToBeDestroyed = 3;
    // The message after which no updateDone follows the notification.
    static constexpr int32 kNoUpdateDone = kDestroyed;

    // changedUnknown changed; message is a code chosen by that object.
    virtual void update(FUnknown* changedUnknown, int32 message) = 0;

protected:
    ~IDependent() = default;
};

} // namespace Quillmark
