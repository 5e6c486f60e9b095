#pragma once

#include "ui/views/controls/MsButton.h"

namespace Quillmark {

// The native push button; shown as its dialog's default button while its owner says so.
class MsTextButton : public MsButton {
    QM_CLASS(MsTextButton, MsButton)
public:
    MsTextButton(UPlatformControl& owner, const Rect& rect);

    [[nodiscard]] CmObject* clone() const override { return new MsTextButton(*this); }

    bool isDefaultStyle() const { return m_defaultStyle; }

    // The default-button look is asked from the owner again.
    void styleChanged() override;
    void onClicked() override { pushValue(1); }

protected:
    // Pushed in while pressed; the default button has a frame around its face.
    void paintFace(UDrawPort& port, UScheme& scheme, const URect& rect) override;

private:
    bool m_defaultStyle;
};

} // namespace Quillmark
