#pragma once

#include "ui/skins/dialogs/UProgressDialog.h"

namespace Quillmark {

// A progress dialog of a known number of steps: "stepprogress" counts the steps (its
// value the current step, its maximum the count) under a step text and its own bar, and
// "progress" shows the current step. Built from the skin template
// "UMultiStepProgressDialog" when the skin has one.
class UMultiStepProgressDialog : public UProgressDialog {
    QM_CLASS(UMultiStepProgressDialog, UProgressDialog)
public:
    static constexpr const char8* kTemplateName = "UMultiStepProgressDialog";

    UMultiStepProgressDialog(const char16* title, bool* cancelFlag, int32 style);
    UMultiStepProgressDialog(const UMultiStepProgressDialog& other) = default;
    UMultiStepProgressDialog& operator=(const UMultiStepProgressDialog&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UMultiStepProgressDialog(*this); }

    // The estimate from the steps done and the current step's bar.
    void updateTimeLeft() override;
    // Keeps the control and gives it the dialog's style.
    void attachStepControl(UControl* control) override;
    UControl* getStepControl() const { return m_stepControl.get(); }

private:
    IPtr<UControl> m_stepControl;
};

} // namespace Quillmark
