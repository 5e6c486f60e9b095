#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class FAttributes;

// The state of a plug-in controller, which presets store.
class IPlugState : public FUnknown {
public:
    static constexpr FUID iid { 0xBA1A4637, 0x3C9F46D0, 0xA65DBA0E, 0xB85DA829 };

    // The class id under which its presets are kept.
    virtual tresult getClassId(FUID* id) = 0;
    virtual tresult getState(FAttributes* attributes) = 0;
    virtual tresult setState(FAttributes* attributes) = 0;

protected:
    ~IPlugState() = default;
};

} // namespace Quillmark
