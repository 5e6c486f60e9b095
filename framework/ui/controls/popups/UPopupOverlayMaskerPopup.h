#pragma once

#include "ui/application/popups/UPopupWindow.h"
#include "ui/graphics/types/UColor.h"

namespace Quillmark {

// The borderless popup that covers the window of an open popup overlay: filled with the
// gadget's mask colour at half opacity.
class UPopupOverlayMaskerPopup : public UPopupWindow {
    QM_CLASS(UPopupOverlayMaskerPopup, UPopupWindow)
public:
    static constexpr float kMaskerOpacity = 0.5f;

    UPopupOverlayMaskerPopup(const URect& frame, const UColor& color);
    UPopupOverlayMaskerPopup(const UPopupOverlayMaskerPopup& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UPopupOverlayMaskerPopup(*this); }
};

} // namespace Quillmark
