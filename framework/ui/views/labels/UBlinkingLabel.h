#pragma once

#include "ui/views/labels/ULabel.h"

namespace Quillmark {

class FMessage;

// A label that blinks while asked to: an idle handler of the application that shows the
// label in the second half of every period of the tick count and hides it in the first.
// It keeps the label's class name: to skins and searches it is a label.
class UBlinkingLabel : public ULabel {
public:
    static constexpr int32 kDefaultPeriod = 500;

    UBlinkingLabel(const URect& frame, const char16* text, int32 alignment, int32 sizing);
    UBlinkingLabel(const UBlinkingLabel&) = delete;
    UBlinkingLabel& operator=(const UBlinkingLabel&) = delete;
    ~UBlinkingLabel() override;

    // Off shows the label again.
    void setBlinking(bool on);
    bool isBlinking() const { return m_blinking; }
    void setPeriod(int32 milliseconds) { m_period = milliseconds > 0 ? milliseconds : kDefaultPeriod; }
    int32 getPeriod() const { return m_period; }

    // "Idle" shows or hides the label by the tick count; other messages are not handled.
    int32 handleMessage(FMessage& message) override;

private:
    bool m_blinking = false;
    int32 m_period = kDefaultPeriod;
};

} // namespace Quillmark
