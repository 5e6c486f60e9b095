/*
 * Hands the colour to be edited to one of two dialogs, chosen by the mode; both the first value
 * and each later write are broadcast as kColorChanged.
 */
#include "ui/controls/colors/UColorSelector.h"

#include "ui/controls/colors/UColorSelectorDialog.h"
#include "ui/controls/colors/UPlatformColorDialog.h"

namespace Quillmark {

QM_REGISTER_CLASS(UColorSelector, &CmObject::metaClassRecord);

UColorSelector::UColorSelector(int32 mode)
    : m_mode(mode)
{
}

UColorSelector::UColorSelector(const UColor& color, int32 mode)
    : m_color(color)
    , m_mode(mode)
{
    changed(kColorChanged);
}

void UColorSelector::setColor(const UColor& color)
{
    m_color.set(color.getRed(), color.getGreen(), color.getBlue(), color.getAlpha());
    changed(kColorChanged);
}

bool UColorSelector::run()
{
    if (m_mode != kOwnDialog)
        return UPlatformColorDialog::run(*this);
    // The dialog borrows this object; holding a reference to it keeps its written flag readable
    // after beginModal.
    OPtr<UColorSelectorDialog> dialog = adoptRef(new UColorSelectorDialog(UColorSelectorDialog::kDialogSize, this));
    dialog->beginModal();
    return dialog->wasColorWritten();
}

} // namespace Quillmark
