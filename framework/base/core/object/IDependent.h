#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Receives changes of the objects it watches (see IUpdateHandler).
class IDependent : public FUnknown {
public:
    static constexpr FUID iid { 0xF52B7AAE, 0xDE72416D, 0x8AF18ACE, 0x9DD7BD5E };

    // Message 2 means that no updateDone follows the notification.
    static constexpr int32 kNoUpdateDone = 2;

    // changedUnknown changed; message is a code chosen by that object.
    virtual void update(FUnknown* changedUnknown, int32 message) = 0;

protected:
    ~IDependent() = default;
};

} // namespace Quillmark
