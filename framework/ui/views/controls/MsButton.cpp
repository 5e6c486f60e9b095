#include "ui/views/controls/MsButton.h"

#include "ui/views/controls/UPlatformControl.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

MsButton::MsButton(UPlatformControl& owner, const Rect& rect)
    : MsControl(owner, rect)
{
    if (UScheme* scheme = owner.getScheme())
        setFont(scheme->getFont(UScheme::kLabelFont));
}

void MsButton::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    invalidate();
}

} // namespace Quillmark
