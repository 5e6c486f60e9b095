#pragma once

#include "ui/controls/switches/USwitch.h"

namespace Quillmark {

// An on/off switch that blinks while it is on and its blink value is at its minimum: on
// each idle pass of the controller it shows the pressed frame of the "on" group during the
// second half of every blink period. The rate, in blinks per minute, comes from the rate
// value when there is one. Both values are followed, not referenced.
class UBlinkSwitch : public USwitch {
    QM_CLASS(UBlinkSwitch, USwitch)
public:
    static constexpr int32 kMillisecondsPerMinute = 60000;

    // Never blinks.
    UBlinkSwitch() = default;
    // The style is "onoff" with "immediate". A rate of 0 or below gives no blinking.
    UBlinkSwitch(const URect& size, UBitmap* image, UValue* value, UValue* blinkValue, UValue* rateValue, int32 rate);
    // Follows the same values.
    UBlinkSwitch(const UBlinkSwitch& other);
    ~UBlinkSwitch() override;

    [[nodiscard]] CmObject* clone() const override { return new UBlinkSwitch(*this); }

    void notify(CmObject* sender, int32 message) override;
    // "Idle" turns the pressed look on and off.
    int32 handleMessage(FMessage& message) override;

    int32 getPeriod() const { return m_period; }
    bool isBlinking() const { return m_blinking; }

private:
    void follow();
    void setRate(int32 rate);
    void updateBlinking();
    void stopBlinking();

    UValue* m_blinkValue = nullptr;
    UValue* m_rateValue = nullptr;
    int32 m_period = 0;
    // In the controller's idle list.
    bool m_blinking = false;
};

} // namespace Quillmark
