#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The alert box for other modules, created by class id (the interface's id). Both answer
// the button pressed (1 to 3), 0 when the alert was closed without one.
class IAlertService : public FUnknown {
public:
    static constexpr FUID iid { 0x37BDB6A1, 0x65FB4994, 0x98860454, 0x9461A2BB };

    virtual int32 showWarning(const char16* message, const char16* title1, const char16* title2,
        const char16* title3)
        = 0;
    // notAgain (null allowed) receives the state of the box against asking again.
    virtual int32 askQuestion(const char16* message, const char16* title1, const char16* title2,
        const char16* title3, bool* notAgain)
        = 0;

protected:
    ~IAlertService() = default;
};

} // namespace Quillmark
