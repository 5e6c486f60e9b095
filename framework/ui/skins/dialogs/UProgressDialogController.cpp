/*
 * Builds the named values that a progress dialog's skin template binds to, and links the
 * template's controls with the dialog. The constructor registers each value under a tag and a
 * name, so the template can find it by name and code by tag. The other methods work on the dialog
 * given by setDialog; without one they answer 0, false or the untouched view.
 */
#include "ui/skins/dialogs/UProgressDialogController.h"

#include "ui/controls/progress/UProgressIntValue.h"
#include "ui/skins/dialogs/UProgressDialog.h"
#include "ui/skins/model/UIElement.h"
#include "ui/views/controls/UControl.h"

#include <cstring>

namespace Quillmark {

UProgressDialogController::UProgressDialogController()
{
    addStringValue(nullptr, kTitleTag, kTitleName);
    addStringValue(nullptr, kInfoTag, kInfoName);
    addStringValue(nullptr, kTimeTag, kTimeName);
    addValue(nullptr, kAbortTag, kAbortName);
    OPtr<UValue> progress = adoptRef(new UProgressIntValue);
    // take passes the new value's reference on to the container, so nothing is released when
    // progress goes out of scope.
    addValueObject(progress.take(), nullptr, kProgressTag, kProgressName);
    addStringValue(nullptr, kStepTag, kStepName);
    OPtr<UValue> stepProgress = adoptRef(new UProgressIntValue);
    addValueObject(stepProgress.take(), nullptr, kStepProgressTag, kStepProgressName);
}

int32 UProgressDialogController::interpret(FMessage& message)
{
    return m_dialog ? m_dialog->handleMessage(message) : 0;
}

bool UProgressDialogController::checkCondition(const char8* name)
{
    return name && std::strcmp(name, kCanCancelCondition) == 0 && m_dialog && m_dialog->getCancelFlag();
}

// Only observes: the view goes back unchanged in each case.
UView* UProgressDialogController::verifyView(UView* view, UIElement* element)
{
    if (!m_dialog || !view || !element || !view->isTypeOf("UControl", true))
        return view;
    auto* control = static_cast<UControl*>(view);
    const char8* name = element->getName().narrowText();
    if (std::strcmp(name, kProgressName) == 0)
        m_dialog->setProgressControl(control);
    else if (std::strcmp(name, kStepProgressName) == 0)
        m_dialog->attachStepControl(control);
    else if (std::strcmp(name, kAbortName) == 0)
        m_dialog->setAbortControl(control);
    return view;
}

} // namespace Quillmark
