#pragma once

#include "base/core/string/String.h"
#include "ui/controls/dialogs/UModalDialog.h"
#include "ui/graphics/text/UFont.h"

namespace Quillmark {

class UTextEditorView;

// A modal dialog that edits a text in a text editor view above an OK and Cancel row. The
// text and font set before it runs reach the view when it is attached; getText reads the
// view while the dialog is attached and the stored text after. It is cancelled until OK
// is pressed, and is never smaller than kMinWidth x kMinHeight.
class UTextEditorDialog : public UModalDialog {
    QM_CLASS(UTextEditorDialog, UModalDialog)
public:
    static constexpr uint32 kDialogWindowStyle = 0x1001;
    static constexpr int32 kMinWidth = 200;
    static constexpr int32 kMinHeight = 150;
    static constexpr int32 kOkTag = 1;
    static constexpr int32 kCancelTag = -1;

    UTextEditorDialog(const URect& rect, const char16* title, uint32 viewStyle);
    // Points to the same view until the copy is given one of its own.
    UTextEditorDialog(const UTextEditorDialog& other) = default;
    UTextEditorDialog& operator=(const UTextEditorDialog&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UTextEditorDialog(*this); }

    // Runs a dialog at rect on text in font; true, text edited, when it was confirmed. The
    // text view's editor (installed at start-up).
    static bool editText(const URect& rect, const char16* title, const UFont& font, String& text);

    void setText(const char16* text);
    // The view's text while attached (stored then), else the stored text.
    const char16* getText();
    void setFont(const UFont& font);
    bool isCancelled() const { return m_cancelled; }
    UTextEditorView* getView() const { return m_view; }

    // OK (kOkTag) and Cancel (kCancelTag) from the button values close the dialog.
    void notify(CmObject* sender, int32 message) override;
    // Font and text go to the view, which takes the focus.
    bool attached(UView* parent) override;
    bool removed(UView* parent) override { return UView::removed(parent); }

private:
    void readView();
    void showText();

    UTextEditorView* m_view = nullptr;
    UFont m_font;
    String m_text;
    bool m_cancelled = true;
};

} // namespace Quillmark
