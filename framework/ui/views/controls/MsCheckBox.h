#pragma once

#include "ui/views/controls/MsButton.h"

namespace Quillmark {

// The native check box: checked for a non-zero value; a click toggles the value between
// its minimum and maximum.
class MsCheckBox : public MsButton {
    QM_CLASS(MsCheckBox, MsButton)
public:
    using MsButton::MsButton;

    [[nodiscard]] CmObject* clone() const override { return new MsCheckBox(*this); }

    void valueChanged(UValue* value) override;
    void onClicked() override;

protected:
    void paintFace(UDrawPort& port, UScheme& scheme, const URect& rect) override { paintBox(port, scheme, rect); }
};

} // namespace Quillmark
