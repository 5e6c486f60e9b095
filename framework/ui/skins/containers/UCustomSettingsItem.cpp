/*
 * Looks up the template that makes an item's view in the current skin's description, trying the
 * name first and a non-empty alternative second; without a wizard or a description the answer is
 * null.
 */
#include "ui/skins/containers/UCustomSettingsItem.h"

#include "ui/skins/description/UIDescription.h"
#include "ui/skins/holder/UIWizard.h"

namespace Quillmark {

UIElement* UCustomSettingsItem::findTemplate() const
{
    UIWizard* holder = UIWizard::current();
    UIDescription* description = holder ? holder->findDescription() : nullptr;
    if (!description)
        return nullptr;
    if (UIElement* found = description->findTemplate(name.narrowText()))
        return found;
    return alternative.isEmpty() ? nullptr : description->findTemplate(alternative.narrowText());
}

} // namespace Quillmark
