#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The progress dialog as other code reaches it: made by class id (the interface id is also
// the class id of its provider), opened once, updated by its caller from the main thread
// and closed by it. The operations keep this order.
//
// Results: kResultOk; kResultFalse where an operation does not apply; kResultFailed when
// open is refused; kResultUnexpected when no dialog is open.
class IProgressDialog : public FUnknown {
public:
    static constexpr FUID iid { 0x197F1B0A, 0x1444477F, 0x9365D3C6, 0xF0B5ACA2 };

    // Dialog types of open.
    static constexpr int32 kProgress = 1;
    static constexpr int32 kMultiStep = 2;
    static constexpr int32 kBusy = 3;

    // Refused while the application quits or a dialog is open; kResultFalse for an
    // unknown type. The cancel flag stays the caller's and is cleared here; the user's
    // Abort or Esc sets it.
    virtual tresult open(int32 type, const char16* title, bool* cancelFlag) = 0;
    // The bar of the steps in a multi-step dialog, else the progress bar.
    virtual tresult setMinimum(int32 value) = 0;
    virtual tresult setMaximum(int32 value) = 0;
    virtual tresult setPosition(int32 value) = 0;
    // The step text in a multi-step dialog, else the info text.
    virtual tresult setText(const char16* text) = 0;
    // Multi-step only: the maximum of the current step's bar.
    virtual tresult setBarMaximum(int32 value) = 0;
    // The progress bar moves on by delta.
    virtual tresult advance(int32 delta) = 0;
    // Multi-step only: the info text.
    virtual tresult setInfoText(const char16* text) = 0;
    virtual tresult show() = 0;
    // Closes the dialog; the provider forgets it.
    virtual tresult close() = 0;

protected:
    ~IProgressDialog() = default;
};

} // namespace Quillmark
