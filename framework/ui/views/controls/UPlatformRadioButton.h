#pragma once

#include "ui/views/controls/UPlatformControl.h"

namespace Quillmark {

// The native radio button: Space performs the value's maximum, also when the value is
// there already. It sizes itself to its title, keeping the edge its style names.
class UPlatformRadioButton : public UPlatformControl {
    QM_CMOBJECT_CLASS(UPlatformRadioButton, UPlatformControl)
public:
    // The style of a radio button made by its constructor: it keeps its left edge.
    static constexpr uint32 kRadioStyle = 0x100;

    UPlatformRadioButton() = default;
    // value null: a new on/off value of its own.
    UPlatformRadioButton(const URect& frame, UValue* value, const char16* title);
    UPlatformRadioButton(const UPlatformRadioButton& other) = default;
    UPlatformRadioButton& operator=(const UPlatformRadioButton&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UPlatformRadioButton(*this); }

    bool onKeyDown(const UKeyCode& key) override;
    bool autoSize(int32 extraWidth, int32 extraHeight) override;
};

} // namespace Quillmark
