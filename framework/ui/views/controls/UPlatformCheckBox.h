#pragma once

#include "ui/views/controls/UPlatformControl.h"

namespace Quillmark {

// The native check box: on is the value's maximum, off its minimum. It sizes itself to
// its title; in a modal dialog Space toggles it.
class UPlatformCheckBox : public UPlatformControl {
    QM_CMOBJECT_CLASS(UPlatformCheckBox, UPlatformControl)
public:
    UPlatformCheckBox() = default;
    // value null: a new on/off value of its own.
    UPlatformCheckBox(const URect& frame, UValue* value, const char16* title);
    UPlatformCheckBox(const UPlatformCheckBox& other) = default;
    UPlatformCheckBox& operator=(const UPlatformCheckBox&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UPlatformCheckBox(*this); }

    bool onKeyDown(const UKeyCode& key) override;
    // The title's width; the height stays. The arguments are not used.
    bool autoSize(int32 extraWidth, int32 extraHeight) override;
};

} // namespace Quillmark
