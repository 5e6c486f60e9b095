#pragma once

#include "extension/faderunit/base/WatchingButton.h"

#include "base/core/object/IPtr.h"

namespace Quillmark {
class IValue;
}

namespace JLU {

class UnitValues;
struct UnitState;

// A flip button (elements 1 and 2 of area 8, knob rows 0 and 1): chooses which knob row
// hands its parameter to the strips' faders (flipMode, 1 or 2; the linked units' while
// linked). Each toggles flipMode between 0 and its row number, so at most one is lit; a
// change of the knob function sets flipMode back to 0.
class FlipButton : public WatchingButton {
    QM_CLASS(FlipButton, WatchingButton)
public:
    // row 0 or 1; the unit values and the unit state outlive the button.
    FlipButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 row,
        UnitValues* unitValues, UnitState* unitState);
    // Drops its queued messages, sends the LED dark and stops watching.
    ~FlipButton() override;

    // Watches the shared and the unit's flipMode and knob function, then shows the LED.
    void initialize();
    // Off without flipMode, lit while it is the button's row number, dim otherwise.
    void showState();
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // "LinkMessage" shows the LED again.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

private:
    Quillmark::IValue* current(Quillmark::int32 role) const;
    Quillmark::int32 rowNumber() const { return m_row + 1; }

    Quillmark::uint8 m_row;
    UnitValues* m_unitValues;
    UnitState* m_unitState;
    // The four values watched: shared flipMode and knob function, then the unit's own.
    Quillmark::IPtr<Quillmark::IValue> m_watched[4];
};

} // namespace JLU
