/*
 * Builds the view of a skin template and runs it in a modal standard dialog. The template element
 * is looked up before the view is made, as it also supplies the title, help topic, style and
 * buttons that the arguments leave open. The window attributes are applied before the modal loop
 * starts, and the result is read after it ends.
 */
#include "ui/skins/holder/TemplateDialog.h"

#include "ui/controls/dialogs/UStandardDialog.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/structure/UITemplateElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/controls/UControl.h"

namespace Quillmark {

namespace {

void applyTemplateWindow(UStandardDialog& dialog, UITemplateElement& element)
{
    const URect& limits = element.sizeLimits;
    // Four zeros mean that the template sets no limits; a single side other than 0 makes the whole
    // rectangle apply.
    if (limits.left || limits.top || limits.right || limits.bottom)
        dialog.setSizeLimits(limits);
    dialog.takeSkinTransparency(dialog.getStyle());
    if (!element.background.isEmpty())
        dialog.setBackground(UBrush(UColor(element.background.narrowText(), UColor(kGray50))));
    UControl* cancel = findControlByTag(&dialog, UStandardDialog::kCancelTag);
    // The flag alone is not enough: the dialog may have no control with the cancel tag.
    if ((element.buttons & UITemplateElement::kCancelIsDefault) && cancel)
        dialog.setDefaultControl(cancel);
}

} // namespace

bool runTemplateDialog(const char8* templateName, IController* controller, uint32 style, const char16* title,
    UIWizard* holder, const char8* settingsName, int32 settingsIndex)
{
    if (!holder)
        holder = UIWizard::current();
    UIDescription* description = holder ? holder->getDescription() : nullptr;
    auto* element = description ? static_cast<UITemplateElement*>(description->findTemplate(templateName)) : nullptr;
    OPtr<UView> content = element ? holder->createView(templateName, controller) : OPtr<UView>();
    if (!content)
        return false;

    bool hasCancel = element->buttons & UITemplateElement::kCancelButton;
    // title may be pointed into this string's text below, so it must outlive the dialog's
    // constructor call.
    String templateTitle = UIWizard::wideViewText(element->title);
    if (!title || !*title)
        title = templateTitle.isEmpty() ? nullptr : templateTitle.wideText();
    const char8* help = element->help.isEmpty() ? nullptr : element->help.narrowText();
    // A style of 0 stands for "not given" and selects the template's window style.
    OPtr<UStandardDialog> dialog = adoptRef(new UStandardDialog(content, style ? style : element->windowStyle,
        hasCancel, title, help, controller));
    bool namedSettings = settingsName && *settingsName;
    dialog->setIdentifier(String(namedSettings ? settingsName : templateName).wideText());
    if (namedSettings)
        dialog->setDefaultsIndex(settingsIndex);
    applyTemplateWindow(*dialog, *element);
    dialog->beginModal();
    // Without a Cancel button every way of ending the dialog counts as confirmed.
    return !hasCancel || !dialog->isCancelled();
}

} // namespace Quillmark
