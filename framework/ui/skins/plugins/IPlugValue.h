#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// One value object of a plug-in controller, as IPlugController::getValue answers it; it
// may also have IPlugParameter, IPlugValueControllers and IPlugValueEnable.
class IPlugValue : public FUnknown {
public:
    // The characters a text buffer of toString holds, its terminating zero included.
    static constexpr int32 kTextSize = 512;

    // The value as text into a buffer of kTextSize characters.
    virtual tresult toString(char16* text) = 0;
    virtual int32 getValue() = 0;
    virtual tresult setValue(int32 value) = 0;
    virtual int32 getMinimum() = 0;
    virtual int32 getMaximum() = 0;

protected:
    ~IPlugValue() = default;
};

} // namespace Quillmark
