#pragma once

#include "base/core/runtime/IProgressDisplay.h"

namespace Quillmark {

class UValue;

// The display of a progress context that drives value objects: range and position go to
// the progress value, the info text to the text value. Either may be null, and then what
// it would receive is dropped (the position reads 0 without a progress value). Neither is
// referenced: the owner keeps them, and the display, alive while the context uses it.
//
//     ValueProgressDisplay display(bar, info);
//     progress.setDisplay(&display);
class ValueProgressDisplay : public IProgressDisplay {
public:
    ValueProgressDisplay(UValue* progressValue, UValue* textValue)
        : m_progressValue(progressValue)
        , m_textValue(textValue)
    {
    }

    void setText(const char16* text) override;
    void setMinimum(int32 value) override;
    void setMaximum(int32 value) override;
    void setPosition(int32 value) override;
    int32 getPosition() const override;

private:
    UValue* m_progressValue;
    UValue* m_textValue;
};

} // namespace Quillmark
