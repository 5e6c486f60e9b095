/*
 * Connects a controller with the modal dialog built from its template. runModal blocks until the
 * dialog closes; on the way the begin message delivers the window, which handleMessage keeps in
 * m_dialog so that closeDialog can reach it.
 */
#include "ui/skins/dialogs/UDialogController.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/controls/dialogs/UModalDialog.h"
#include "ui/skins/holder/TemplateDialog.h"

#include <cstring>

namespace Quillmark {

UDialogController::UDialogController(const char8* templateName, CmObject* ownerData)
    : m_templateName(templateName ? templateName : "")
    , m_ownerData(ownerData)
{
}

// m_dialog is not copied: a clone starts without a running dialog.
UDialogController::UDialogController(const UDialogController& other)
    : FController(other)
    , m_templateName(other.m_templateName)
    , m_ownerData(other.m_ownerData)
{
}

bool UDialogController::runModal(uint32 flags, const char16* title)
{
    // Holds the controller through the run, because m_dialog is still written after it.
    IPtr<UDialogController> held(this);
    const bool confirmed = runTemplateDialog(m_templateName.narrowText(), this, flags, title, nullptr, nullptr, 0);
    m_dialog = nullptr;
    return confirmed;
}

bool UDialogController::closeDialog()
{
    if (!m_dialog)
        return false;
    // The member is cleared before the call, so a closeDialog made while the window closes answers
    // false instead of closing twice.
    UWindow* dialog = m_dialog;
    m_dialog = nullptr;
    return dialog->close();
}

int32 UDialogController::handleMessage(FMessage& message)
{
    if (std::strcmp(message.getName(), kBeginModalMessage) != 0)
        return FController::handleMessage(message);
    auto* window = static_cast<UView*>(message.getObject("UWindow"));
    // Checked before the cast to UModalDialog; another window leaves m_dialog unchanged.
    if (!window || !window->isTypeOf("UModalDialog", true))
        return 0;
    auto* dialog = static_cast<UModalDialog*>(window);
    m_dialog = dialog;
    if (UControl* control = findControlByTag(dialog, getDefaultControlTag()))
        dialog->setDefaultControl(control);
    return 0;
}

} // namespace Quillmark
