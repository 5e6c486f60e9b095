#pragma once

#include "base/core/object/FUnknown.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class IMessage;

// A receiver of posted messages, known by interface.
class IMessageReceiver : public FUnknown {
public:
    static constexpr FUID iid { 0x47082185, 0x6D5D4217, 0x928DE11D, 0xB0418A03 };

    virtual int32 notify(IMessage* message) = 0;

protected:
    ~IMessageReceiver() = default;
};

} // namespace Quillmark
