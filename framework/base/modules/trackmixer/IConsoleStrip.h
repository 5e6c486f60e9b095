#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {
class IValue;
}

namespace Quillmark::TrackMixer {

// One strip of a console device's window: what it shows for the unit strip's two knobs and
// their buttons. Rows and knob indexes are 0 and 1; the show-mode, style and button-mode
// numbers are the window's own. Texts are 8-bit and may be null (nothing shown).
class IConsoleStrip : public FUnknown {
public:
    static constexpr FUID iid { 0x2F1428BF, 0x29714FFB, 0xAB144358, 0x316A123F };

    // Shows value (or none) with text for the knob of row; 0 when shown, 1 for a row
    // outside 0 and 1.
    virtual int32 setKnobDisplay(int32 row, IValue* value, const char8* text, int32 showMode, int32 style) = 0;
    // The knob's colour as ARGB (alpha 0xFF).
    virtual void setKnobColour(int32 row, uint32 argb) = 0;
    // The value that shows the knob of row touched; null outside 0 and 1. No reference for
    // the caller; it lives as long as the strip.
    virtual IValue* getKnobTouch(int32 row) = 0;
    // The same for button 0 to 3 of the knob: value and text (length 8), colour, mode; 0
    // when shown, 1 outside.
    virtual int32 setButtonDisplay(int32 knob, int32 button, IValue* value, const char8* text, int32 length) = 0;
    virtual int32 setButtonColour(int32 knob, int32 button, uint32 argb) = 0;
    virtual int32 setButtonMode(int32 knob, int32 button, int32 mode) = 0;

protected:
    ~IConsoleStrip() = default;
};

} // namespace Quillmark::TrackMixer
