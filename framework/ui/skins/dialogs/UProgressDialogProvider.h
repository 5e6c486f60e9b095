#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/runtime/IProgressDialog.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class UProgressDialog;

// The progress dialog for code that reaches it by class id (IProgressDialog::iid): one
// dialog at a time, plain, busy or multi-step. In step mode the positions address the
// steps ("stepprogress"), the texts the step text, and setBarMaximum and advance the
// current step's bar.
class UProgressDialogProvider : public CmObject, public IProgressDialog {
    QM_REFCOUNT_METHODS(CmObject)
public:
    UProgressDialogProvider() = default;
    UProgressDialogProvider(const UProgressDialogProvider&) = delete;
    UProgressDialogProvider& operator=(const UProgressDialogProvider&) = delete;
    // An open dialog is closed.
    ~UProgressDialogProvider() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    // A second provider of one dialog would close it twice: refused.
    [[nodiscard]] CmObject* clone() const override { return nullptr; }

    tresult open(int32 type, const char16* title, bool* cancelFlag) override;
    tresult setMinimum(int32 value) override;
    tresult setMaximum(int32 value) override;
    tresult setPosition(int32 value) override;
    tresult setText(const char16* text) override;
    tresult setBarMaximum(int32 value) override;
    tresult advance(int32 delta) override;
    tresult setInfoText(const char16* text) override;
    tresult show() override;
    tresult close() override;

    UProgressDialog* getDialog() const { return m_dialog.get(); }

private:
    IPtr<UProgressDialog> m_dialog;
    bool m_stepMode = false;
};

} // namespace Quillmark
