#pragma once

#include "ui/views/controls/MsButton.h"

namespace Quillmark {

// The native radio button: checked for a non-zero value; a click sets the value to 1.
class MsRadioButton : public MsButton {
    QM_CLASS(MsRadioButton, MsButton)
public:
    using MsButton::MsButton;

    [[nodiscard]] CmObject* clone() const override { return new MsRadioButton(*this); }

    void valueChanged(UValue* value) override;
    void onClicked() override { pushValue(1); }

protected:
    void paintFace(UDrawPort& port, UScheme& scheme, const URect& rect) override { paintBox(port, scheme, rect); }
};

} // namespace Quillmark
