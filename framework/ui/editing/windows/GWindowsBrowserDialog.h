#pragma once

#include "ui/controls/dialogs/UModalDialog.h"

namespace Quillmark {

// The window browser as a modal dialog (the stand-alone mode): "OK" closes it and then
// activates the first selected window, once the modal loop has ended; Cancel closes it.
class GWindowsBrowserDialog : public UModalDialog {
    QM_CMOBJECT_CLASS(GWindowsBrowserDialog, UModalDialog)
public:
    GWindowsBrowserDialog();
    GWindowsBrowserDialog(const GWindowsBrowserDialog&) = delete;
    GWindowsBrowserDialog& operator=(const GWindowsBrowserDialog&) = delete;

    // The browser follows one desktop: a copy is refused (null).
    [[nodiscard]] CmObject* clone() const override { return nullptr; }
    void notify(CmObject* changed, int32 message) override;
};

} // namespace Quillmark
