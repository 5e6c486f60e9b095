#pragma once

#include "ui/controls/switches/USwitch.h"

namespace Quillmark {

// A film-strip switch whose own drawing is a function of its creator, called after the
// frame (when there is an image) with the client rectangle and the pressed look.
class UCustomSwitch : public USwitch {
    QM_CLASS(UCustomSwitch, USwitch)
public:
    using DrawFunction = void (*)(UDrawPort* port, URect* client, bool pressed, UValue* value);

    UCustomSwitch() = default;
    // Its own on/off value.
    UCustomSwitch(const URect& size, DrawFunction draw, int32 style, UBitmap* image);
    // value null: its own on/off value.
    UCustomSwitch(const URect& size, UValue* value, DrawFunction draw, int32 style, UBitmap* image);
    UCustomSwitch(const UCustomSwitch& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UCustomSwitch(*this); }

    bool draw(const URect& update) override;
    void setDrawFunction(DrawFunction draw) { m_draw = draw; }

private:
    DrawFunction m_draw = nullptr;
};

} // namespace Quillmark
