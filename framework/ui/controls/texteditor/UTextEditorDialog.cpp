/*
 * Runs a modal text editor over a String and registers editText with UTextView as its edit dialog
 * runner. Font and text given before the dialog is attached are only stored, and attached() passes
 * them to the view. On OK, with the store-on-focus-loss style, notify reads the view back into
 * m_text before closing, so getText still has the result once the dialog is detached.
 */
#include "ui/controls/texteditor/UTextEditorDialog.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/labels/UTextView.h"
#include "ui/controls/texteditor/UTextEditorBuffer.h"
#include "ui/controls/texteditor/UTextEditorView.h"
#include "ui/views/scheme/UScheme.h"

#include <climits>

namespace Quillmark {

namespace {

bool installTextViewEditor(OneTimeProcedure&)
{
    UTextView::setEditDialogRunner(UTextEditorDialog::editText);
    return true;
}

bool removeTextViewEditor(OneTimeProcedure&)
{
    UTextView::setEditDialogRunner(nullptr);
    return true;
}

OneTimeProcedure textViewEditorInstallProcedure { true, installTextViewEditor, "UTextEditorDialog", 50 };
OneTimeProcedure textViewEditorRemoveProcedure { false, removeTextViewEditor, "UTextEditorDialog", 50 };

} // namespace

bool UTextEditorDialog::editText(const URect& rect, const char16* title, const UFont& font, String& text)
{
    OPtr<UTextEditorDialog> dialog = adoptRef(new UTextEditorDialog(rect, title, UTextEditorView::kStoreOnFocusLoss));
    dialog->setFont(font);
    dialog->setText(text.wideText());
    dialog->beginModal();
    if (dialog->isCancelled())
        return false;
    // Copied here because getText returns a pointer into the dialog's own string, and the dialog's
    // reference is released on return.
    text.assign(dialog->getText());
    return true;
}

UTextEditorDialog::UTextEditorDialog(const URect& rect, const char16* title, uint32 viewStyle)
    : UModalDialog(rect, kDialogWindowStyle, title)
{
    UScheme* scheme = getScheme();
    int32 margin = scheme ? scheme->getMetric(UScheme::kMargin) : 0;
    int32 buttonHeight = scheme ? scheme->getMetric(UScheme::kButtonHeight) : 0;
    // A 400 by 300 rect with margin 10 gives an editor frame from (10, 10) to (390, 290). Without
    // a scheme both metrics are 0 and the frame covers the whole rect.
    URect frame(margin, margin, width(rect) - margin, height(rect) - margin);
    OPtr<UTextEditorView> view = adoptRef(new UTextEditorView(frame, viewStyle | UTextEditorView::kSunken));
    view->setAttach(kAttachMask);
    // The pointer is read before take() gives up the reference.
    m_view = view.get();
    addSubview(view.take());
    autoSize(margin, buttonHeight + 2 * margin);
    addDialogButtons(kOkTag, kCancelTag, nullptr, nullptr);
    setSizeLimits(URect(kMinWidth, kMinHeight, INT_MAX, INT_MAX));
}

void UTextEditorDialog::setText(const char16* text)
{
    m_text.assign(text ? text : u"");
    if (isAttached())
        showText();
}

void UTextEditorDialog::showText()
{
    if (m_text.isWideString())
        m_view->setText(m_text.wideText(), true);
    else
        m_view->setText(m_text.isEmpty() ? "" : m_text.narrowText(), false);
}

void UTextEditorDialog::readView()
{
    UTextEditorBuffer text(true);
    m_view->getText(text);
    // The String is assigned from a bare pointer, so the characters need a terminator.
    text.put(char16(0));
    m_text.assign(reinterpret_cast<const char16*>(text.getData()));
}

const char16* UTextEditorDialog::getText()
{
    if (isAttached())
        readView();
    return m_text.wideText();
}

void UTextEditorDialog::setFont(const UFont& font)
{
    m_font = font;
    if (isAttached())
        m_view->setFont(m_font);
}

void UTextEditorDialog::notify(CmObject* sender, int32 message)
{
    auto* value = sender && sender->isTypeOf("UValue", true) ? static_cast<UValue*>(sender) : nullptr;
    int32 tag = value ? value->getTag() : 0;
    // Only OK or Cancel with a value above 0 closes the dialog; a null sender, another object or a
    // value of 0 goes to the base class.
    if (!value || value->getValue() <= 0 || (tag != kOkTag && tag != kCancelTag)) {
        UModalDialog::notify(sender, message);
        return;
    }
    if (tag == kOkTag && (m_view->getStyle() & UTextEditorView::kStoreOnFocusLoss))
        readView();
    m_view->onFocusLost();
    // Cancel leaves m_cancelled untouched, and editText reads it after beginModal returns.
    if (tag == kOkTag)
        m_cancelled = false;
    closeNow();
}

bool UTextEditorDialog::attached(UView* parent)
{
    UView::attached(parent);
    m_view->setFont(m_font);
    showText();
    m_view->takeFocus();
    return true;
}

} // namespace Quillmark
