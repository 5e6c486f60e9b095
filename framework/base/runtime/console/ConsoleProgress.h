#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/string/String.h"
#include "base/core/runtime/UProgressContext.h"

namespace Quillmark {

class FConsole;

// Shows the progress of a long operation on a console, on the row where the cursor stood
// when it was made: a bar across the console with the percentage in its middle, a
// percentage line with a title and the info text, or a spinner. It redraws at the
// outermost begin and end and whenever the position or the info text changes.
class ConsoleProgress : public UProgressContext {
public:
    enum Style : int32 { kBar = 0,
        kPercentLine = 1,
        kSpinner = 2 };

    // The console stays the caller's and must outlive the progress.
    ConsoleProgress(FConsole& console, int32 style, const char16* title);

    void begin() override;
    // The outermost end shows the whole range done and clears the info text.
    void end() override;
    void setText(const char16* text) override;
    // The range is 0 to 100 until it is set.
    void setMinimum(int32 value) override;
    void setMaximum(int32 value) override;
    void setPosition(int32 value) override;
    int32 getPosition() const override { return m_value; }

    // The position in its range, 0 to 1.
    float getNormalized() const;

private:
    void redraw();
    void drawBar();
    void drawPercentLine();
    void drawSpinner();

    FConsole& m_console;
    int32 m_style;
    Point m_origin;
    String m_title;
    String m_infoText;
    int32 m_spinnerStep = 0;
    int32 m_minimum = 0;
    int32 m_maximum = 100;
    int32 m_value = 0;
};

} // namespace Quillmark
