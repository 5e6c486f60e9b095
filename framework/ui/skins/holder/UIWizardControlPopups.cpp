/*
 * Serves the controls' popup requests from the skin holder that is current at the moment of the
 * call. createView and findTemplate look the holder up anew and do not keep it, so a change of
 * holder takes effect with the next request; without a holder they answer null and false.
 */
#include "ui/skins/holder/UIWizardControlPopups.h"

#include "ui/application/popups/UPopupWindow.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/controls/dialogs/UStandardDialog.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/structure/UITemplateElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

OPtr<UView> UIWizardControlPopups::createView(const char8* name, IController* controller)
{
    UIWizard* holder = UIWizard::current();
    return holder ? holder->createView(name, controller) : nullptr;
}

bool UIWizardControlPopups::findTemplate(const char8* name, TemplateStyle& style)
{
    UIWizard* holder = UIWizard::current();
    UIDescription* description = holder ? holder->getDescription() : nullptr;
    auto* element = description ? static_cast<UITemplateElement*>(description->findTemplate(name)) : nullptr;
    if (!element)
        return false;
    // style is written only once the template is found; a false return leaves the caller's values
    // as they were.
    style.style = element->windowStyle;
    style.dialog = element->buttons;
    return true;
}

UWindow* UIWizardControlPopups::moveIntoWindow(UView* view, int32 type)
{
    if (!view || !view->isTypeOf("UBaseView", true))
        return nullptr;
    return static_cast<UBaseView*>(view)->setWindowType(type, false, false);
}

void UIWizardControlPopups::addDialogButtons(UWindow* dialog, bool withCancel)
{
    auto* modal = dynamic_cast<UModalDialog*>(dialog);
    if (!modal)
        return;
    // The call takes a cancel tag in either case, so a dialog without Cancel passes
    // kNoCancelButton in its place.
    int32 cancelTag = withCancel ? UStandardDialog::kCancelTag : UModalDialog::kNoCancelButton;
    modal->addDialogButtons(UStandardDialog::kOkTag, cancelTag, nullptr, nullptr);
}

void UIWizardControlPopups::runPopup(UWindow* popup)
{
    if (popup && popup->isTypeOf("UPopupWindow", true))
        UPopupWindow::runModal(static_cast<UPopupWindow*>(popup));
}

void UIWizardControlPopups::install()
{
    // The static instance lives until the program ends, so the installed pointer stays valid. An
    // implementation installed earlier is kept.
    static UIWizardControlPopups popups;
    if (!controlPopups())
        setControlPopups(&popups);
}

} // namespace Quillmark
