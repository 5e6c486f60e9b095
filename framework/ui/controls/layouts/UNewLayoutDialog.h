#pragma once

#include "ui/controls/dialogs/UModalDialog.h"

namespace Quillmark {

class UTextEdit;
class UWindowLayout;

// The dialog that names a new window layout or workspace: one text edit over the layout's
// name in a frame, with OK and Cancel. The caller keeps the layout alive, runs the dialog
// modally (beginModal) and reads isAccepted; OK copies the typed name into the layout.
// It is the window manager's naming dialog from the start of the application on.
class UNewLayoutDialog : public UModalDialog {
    QM_CLASS(UNewLayoutDialog, UModalDialog)
public:
    // The tags its buttons tell it.
    static constexpr int32 kOkTag = 1;
    static constexpr int32 kCancelTag = -1;

    UNewLayoutDialog(UWindowLayout* layout, const char16* title);
    UNewLayoutDialog(const UNewLayoutDialog&) = delete;
    UNewLayoutDialog& operator=(const UNewLayoutDialog&) = delete;

    [[nodiscard]] CmObject* clone() const override { return nullptr; }

    bool isAccepted() const { return m_accepted; }
    UTextEdit* getNameEdit() const { return m_nameEdit; }

    // A UValue with tag kCancelTag ends the dialog, one with kOkTag takes the name and
    // ends it; the rest is ignored.
    void notify(CmObject* sender, int32 message) override;

    // Runs the dialog over layout titled title; whether the user accepted.
    static bool runFor(UWindowLayout& layout, const String& title);

private:
    bool m_accepted = false;
    UWindowLayout* m_layout;
    UTextEdit* m_nameEdit = nullptr;
};

} // namespace Quillmark
