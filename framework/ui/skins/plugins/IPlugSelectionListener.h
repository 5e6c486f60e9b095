#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IMessage;

// Told when the selection of a view built for a plug-in controller changes.
class IPlugSelectionListener : public FUnknown {
public:
    static constexpr FUID iid { 0x47082185, 0x6D5D4217, 0x928DE11D, 0xB0418A03 };

    // attributes: the message that tells of the change.
    virtual tresult selectionChanged(IMessage* attributes) = 0;

protected:
    ~IPlugSelectionListener() = default;
};

} // namespace Quillmark
