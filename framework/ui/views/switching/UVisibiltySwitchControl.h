#pragma once

#include "ui/views/controls/UControl.h"

namespace Quillmark {

// An invisible control that sets its value to the maximum or the minimum when it is
// shown or hidden itself (typically as one alternative of an alternate view).
class UVisibiltySwitchControl : public UControl {
    QM_CLASS(UVisibiltySwitchControl, UControl)
public:
    enum Style : uint32 {
        kShowOn = 0x1,
        kShowOff = 0x2,
        kHideOn = 0x4,
        kHideOff = 0x8,
    };

    // value may be null (the control's default value).
    UVisibiltySwitchControl(const URect& frame, UValue* value, uint32 style);
    UVisibiltySwitchControl(const UVisibiltySwitchControl& other) = default;
    UVisibiltySwitchControl& operator=(const UVisibiltySwitchControl&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UVisibiltySwitchControl(*this); }

    // Only a hidden control sets its value; then it shows.
    bool show() override;
    // Only a visible control sets its value; then it hides.
    bool hide() override;

private:
    void switchValue(uint32 onBit, uint32 offBit);
};

} // namespace Quillmark
