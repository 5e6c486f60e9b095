#pragma once

#include "base/runtime/console/FConsole.h"

namespace Quillmark {

// The console on the process's standard output and input. Text goes out as UTF-8; when
// the output is a terminal, colours, clearing and the cursor are driven by terminal
// control sequences, and the terminal reports its size and cursor position. Output that
// is a file or pipe gets the plain text only. Without an open output every output
// operation does nothing and reports 0.
//
// Colour indexes: 0 black, 1 bright white, 2 to 11 grey, 12 and 14 red, 13 bright red,
// 15 and 17 green, 16 bright green, 18 and 20 blue, 19 bright blue, 21 and 23 magenta,
// 22 bright magenta, 24 and 26 yellow, 25 bright yellow; other indexes are black. Grey
// on black, the default, leaves the terminal's own colours.
class FStdConsole : public FConsole {
    QM_CLASS(FStdConsole, FConsole)
public:
    // Standard output and input.
    FStdConsole();
    // The given descriptors, which stay the caller's; -1 for none.
    FStdConsole(int output, int input);
    FStdConsole(const FStdConsole& other) = default;

    int32 write(const char16* text) override;
    // Enter on a terminal gives CR then LF, as line input expects.
    char16 readChar() override;
    bool isAvailable() override { return true; }
    // (0, 0) unless the output is a terminal.
    void getSize(Point& size) override;
    void clear() override;
    void clearLine(int32 row) override;
    void setForeground(int32 index) override;
    void setBackground(int32 index) override;
    void swapColors() override;
    // (0, 0) unless output and input are a terminal that answers.
    void getCursorPosition(Point& position) override;
    void setCursorPosition(const Point& position) override;
    void showCursor(bool visible) override;
    // False unless the output is a terminal.
    bool isCursorVisible() override;
    // Terminals offer cursor shapes: 0 underline, 1 bar, 2 block; other kinds change
    // nothing.
    void setCursorSize(int32 kind) override;
    int32 print(const char16* format, va_list args) override;
    [[nodiscard]] CmObject* clone() const override;

    // The character attribute of the two colour indexes: foreground red 4, green 2,
    // blue 1, intensity 8; background the same bits times 16.
    uint16 getAttribute() const { return m_attribute; }
    static uint16 colorBits(int32 index);

private:
    bool isTerminal() const;
    void updateAttribute();
    // Writes control bytes to a terminal output.
    void control(const char8* sequence);
    // The sequence that selects the attribute's colours, empty for the default colours.
    String colorSequence() const;
    // Next UTF-16 unit decoded from the UTF-8 input; 0 at its end.
    char16 readUnit();

    int m_output = -1;
    int m_input = -1;
    uint16 m_attribute = 0;
    bool m_cursorVisible = true;
    // The second unit of a character outside the basic plane, or the LF after a CR made
    // from a terminal's line end; 0 when none waits.
    char16 m_pending = 0;
    char16 m_lastRead = 0;
};

} // namespace Quillmark
