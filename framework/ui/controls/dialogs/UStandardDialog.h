#pragma once

#include "ui/controls/dialogs/UModalDialog.h"

namespace Quillmark {

class IController;

// A dialog around one content view with the standard button row, which records whether it
// ended with OK (confirmed) or not (cancelled, the state it starts in). OK tells the
// controller "modal apply" and closes unless the controller answers -1; Cancel asks the
// dialog to close.
class UStandardDialog : public UModalDialog {
    QM_CLASS(UStandardDialog, UModalDialog)
public:
    // The tags the buttons' own values tell the dialog.
    static constexpr int32 kOkTag = 1;
    static constexpr int32 kCancelTag = -1;
    // The controller's answer to "modal apply" that keeps the dialog open.
    static constexpr int32 kKeepOpen = -1;

    // The dialog takes its own reference to content, moves it in by the scheme's
    // "dlg.inset", adds the buttons (unless the controller skips them) and sizes itself.
    // title null or empty: the content's name; helpTopic and controller may be null.
    UStandardDialog(UView* content, uint32 style, bool hasCancel, const char16* title, const char8* helpTopic,
        IController* controller);
    UStandardDialog(const UStandardDialog& other) = default;
    UStandardDialog& operator=(const UStandardDialog&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UStandardDialog(*this); }

    // "modal ok" confirms, "modal cancel" cancels; the rest goes to the dialog.
    int32 handleMessage(FMessage& message) override;
    // A button value with kOkTag or kCancelTag set above 0; the rest goes to the dialog.
    void notify(CmObject* sender, int32 message) override;
    // The default control in a row goes to the row's end, behind the Cancel button.
    bool attached(UView* parent) override;

    bool isCancelled() const { return m_cancelled; }

private:
    void confirm();

    bool m_cancelled = true;
};

// Runs a standard dialog around content modally; true when there is no Cancel button or
// the dialog was confirmed.
bool runStandardDialog(UView* content, uint32 style, bool hasCancel, const char16* title, IController* controller);

} // namespace Quillmark
