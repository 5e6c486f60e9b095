#include "ui/views/controls/MsTextButton.h"

#include "ui/views/controls/UPlatformControl.h"

namespace Quillmark {

MsTextButton::MsTextButton(UPlatformControl& owner, const Rect& rect)
    : MsButton(owner, rect)
    , m_defaultStyle(owner.isDefault())
{
}

void MsTextButton::styleChanged()
{
    m_defaultStyle = getOwner().isDefault();
    invalidate();
}

} // namespace Quillmark
