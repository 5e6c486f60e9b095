#include "ui/controls/popups/UPopupOverlayMaskerPopup.h"

#include "ui/graphics/types/UBrush.h"

namespace Quillmark {

UPopupOverlayMaskerPopup::UPopupOverlayMaskerPopup(const URect& frame, const UColor& color)
    : UPopupWindow(&frame, kTransparent, nullptr)
{
    setBackground(UBrush(color));
    setOpacity(kMaskerOpacity);
}

} // namespace Quillmark
