#pragma once

#include "ui/controls/text/UTextDisplay.h"

namespace Quillmark {

// A text display that steps its value to the next option on every click, so that the field
// cycles through the value's choices: after the maximum comes the minimum, and an on/off
// value goes straight to on. kBackwards steps the other way.
class UOptionToggle : public UTextDisplay {
    QM_CLASS(UOptionToggle, UTextDisplay)
public:
    static constexpr uint32 kBackwards = 0x80000;

    UOptionToggle() = default;
    // value null: an on/off value of its own. Sized to its title and text.
    UOptionToggle(const URect& frame, uint32 style, UValue* value, const char16* title, int32 textWidth);
    UOptionToggle(const UOptionToggle& other) = default;
    ~UOptionToggle() override;

    [[nodiscard]] CmObject* clone() const override { return new UOptionToggle(*this); }

    // Steps an enabled value; a value that brackets user changes stays in one edit until
    // the button comes up. Always handled.
    bool onMouseDown(UPoint& p) override;

private:
    void step(UValue& value);
};

} // namespace Quillmark
