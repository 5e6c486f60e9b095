/*
 * Draws a push button through the scheme, framed or not by a flag that is read from the owner at
 * construction and in styleChanged(), not while painting.
 */
#include "ui/views/controls/MsTextButton.h"

#include "ui/views/controls/UPlatformControl.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

MsTextButton::MsTextButton(UPlatformControl& owner, const Rect& rect)
    : MsButton(owner, rect)
    , m_defaultStyle(owner.isDefault())
{
}

void MsTextButton::paintFace(UDrawPort& port, UScheme& scheme, const URect& rect)
{
    URect face = rect;
    if (m_defaultStyle) {
        scheme.drawThinFrame(port, rect, false);
        // The frame takes one pixel on each side: 0,0,80,24 leaves a face of 1,1,79,23.
        face = URect(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
    }
    if (isPressed())
        scheme.drawPressedButton(port, face, getText().wideText(), true);
    else
        scheme.drawButton(port, face, getText().wideText());
}

void MsTextButton::styleChanged()
{
    m_defaultStyle = getOwner().isDefault();
    invalidate();
}

} // namespace Quillmark
