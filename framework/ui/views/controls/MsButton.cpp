/*
 * Keeps the checked state of the native buttons and draws the face that check box and radio button
 * share. A subclass passes its value's state to setChecked, which asks for a repaint only on a
 * change; the paint then reads the state in paintBox.
 */
#include "ui/views/controls/MsButton.h"

#include "ui/views/controls/UPlatformControl.h"
#include "ui/views/scheme/UScheme.h"

#include <algorithm>

namespace Quillmark {

MsButton::MsButton(UPlatformControl& owner, const Rect& rect)
    : MsControl(owner, rect)
{
    if (UScheme* scheme = owner.getScheme())
        setFont(scheme->getFont(UScheme::kLabelFont));
}

void MsButton::paintBox(UDrawPort& port, UScheme& scheme, const URect& rect)
{
    // A metric of 13 in a row from 0 to 20 gives size 13 and top 3; a taller box shrinks to the
    // row.
    int32 size = std::min(scheme.getMetric(UScheme::kCheckBoxHeight), rect.bottom - rect.top);
    if (size <= 0)
        size = rect.bottom - rect.top;
    int32 top = (rect.top + rect.bottom - size) / 2;
    URect box(rect.left, top, rect.left + size, top + size);
    int32 ink = isEnabled() ? UScheme::kText : UScheme::kLabelColorInactive;
    scheme.drawCheckBox(port, box, isChecked() ? 1 : 0, scheme.getPen(UScheme::kFrame).getColor(),
        scheme.getBrush(UScheme::kDataFieldBack).getColor(), scheme.getPen(ink).getColor(), size);
    URect label(box.right + 4, rect.top, rect.right, rect.bottom);
    scheme.drawLabelText(port, label, getText().wideText());
}

void MsButton::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    invalidate();
}

} // namespace Quillmark
