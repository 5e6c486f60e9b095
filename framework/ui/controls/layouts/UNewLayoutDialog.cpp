/*
 * Asks for a layout's name in a modal dialog and hooks that dialog into the window manager. Two
 * one-time procedures install runFor as the naming dialog and take it out again. runFor builds the
 * dialog, blocks in beginModal and reports the outcome, while the buttons reach notify, which
 * writes the name on OK.
 */
#include "ui/controls/layouts/UNewLayoutDialog.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/objects/text/TranslatableText.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/layouts/UWindowManager.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/controls/text/UTextDisplay.h"
#include "ui/views/panes/UFrame.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

namespace {

TranslatableText workspaceNameLabel { u"Workspace Name" };
TranslatableText layoutNameLabel { u"Layout Name" };

const URect kDialogFrame(150, 150, 500, 240);
// Named apart from UModalDialog::kDialogStyle, which the constructor's initializer would find
// first.
constexpr uint32 kNamingDialogStyle = UModalDialog::kTakesReturnFromEdits | UWindow::kRememberPosition;
constexpr int32 kFrameKind = 3;
constexpr uint32 kEditStyle = UTextEdit::kCloseOnReturnEscape | UTextDisplay::kBorder;
constexpr int32 kLabelWidth = 150;

bool installNamingDialog(OneTimeProcedure&)
{
    UWindowManager::setNamingDialog(UNewLayoutDialog::runFor);
    return true;
}

bool removeNamingDialog(OneTimeProcedure&)
{
    // Leaves the window manager no pointer to runFor once this has run.
    UWindowManager::setNamingDialog(nullptr);
    return true;
}

OneTimeProcedure namingDialogStart { true, installNamingDialog, "UNewLayoutDialog", 50 };
OneTimeProcedure namingDialogEnd { false, removeNamingDialog, "UNewLayoutDialog", 50 };

} // namespace

UNewLayoutDialog::UNewLayoutDialog(UWindowLayout* layout, const char16* title)
    : UModalDialog(kDialogFrame, kNamingDialogStyle, title)
    , m_layout(layout)
{
    // The layout must not be null, as its kind and name are read below.
    QM_ASSERT(layout, "naming no layout");
    UScheme* scheme = getDefaultScheme();
    int32 margin = scheme ? scheme->getMetric(UScheme::kMargin) : 0;
    int32 fieldHeight = scheme ? scheme->getMetric(UScheme::kDataFieldHeight) : 0;
    int32 buttonHeight = scheme ? scheme->getMetric(UScheme::kButtonHeight) : 0;
    // Leaves a strip for the buttons at the bottom. At 350 by 90 with margin 10 and button height
    // 20, the frame is 350 by 60, then 330 by 40 after the inset; a field 20 high starts at 10.
    URect frameRect(0, 0, getWidth(), getHeight() - buttonHeight - margin);
    frameRect.inset(margin);
    auto* frame = new UFrame(frameRect, kFrameKind, nullptr);
    int32 top = (frame->getHeight() - fieldHeight) / 2;
    const char16* label = layout->isWorkspace() ? workspaceNameLabel.get() : layoutNameLabel.get();
    m_nameEdit = new UTextEdit(URect(margin, top, frame->getWidth() - margin, top + fieldHeight), kEditStyle,
        layout->getName().wideText(), label, kLabelWidth);
    frame->addSubview(m_nameEdit);
    addSubview(frame);
    addDialogButtons(kOkTag, kCancelTag, nullptr, nullptr);
    setFocusView(m_nameEdit);
}

void UNewLayoutDialog::notify(CmObject* sender, int32)
{
    // The type test has to come before the cast, since other senders may notify too.
    if (!sender || !sender->isTypeOf("UValue", true))
        return;
    int32 tag = static_cast<UValue*>(sender)->getTag();
    if (tag == kCancelTag) {
        closeNow();
    } else if (tag == kOkTag) {
        m_accepted = true;
        String name;
        m_nameEdit->getText(name);
        // The name is taken as typed, even when empty.
        m_layout->setName(name);
        closeNow();
    }
}

bool UNewLayoutDialog::runFor(UWindowLayout& layout, const String& title)
{
    // This reference keeps the dialog alive after it closes, so that the outcome can still be
    // read. Cancel leaves it false and the layout's name untouched.
    OPtr<UNewLayoutDialog> dialog = adoptRef(new UNewLayoutDialog(&layout, title.wideText()));
    dialog->beginModal();
    return dialog->isAccepted();
}

} // namespace Quillmark
