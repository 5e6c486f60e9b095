/*
 * Compares the exact sequence of console calls that progress drawing makes in its bar, percentage
 * line and spinner styles. A fake console of fixed size and cursor position turns each call into
 * text, and taking the log empties it, so an assertion covers just the calls since the one before.
 */
#include "base/runtime/console/ConsoleProgress.h"
#include "base/runtime/console/FConsole.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;

namespace {

// An 80 x 25 console whose cursor starts at row 3; logs what is drawn, with the runs of
// bar characters counted.
class LoggingConsole : public FConsole {
public:
    int32 write(const char16* text) override
    {
        // A text starting with a full block is logged by its length, which keeps the bar
        // assertions short. Other text is narrowed unit by unit, so it has to be ASCII.
        std::u16string written(text);
        if (!written.empty() && written[0] == 0x2588)
            log += "bar(" + std::to_string(written.size()) + ")";
        else
            log += "write(" + std::string(written.begin(), written.end()) + ")";
        return static_cast<int32>(written.size());
    }
    char16 readChar() override { return 0; }
    void getSize(Point& size) override { size = Point(80, 25); }
    // The answer stays the same even after setCursorPosition(), so the drawing is expected at row
    // 3 throughout.
    void getCursorPosition(Point& position) override { position = Point(5, 3); }
    void setCursorPosition(const Point& position) override
    {
        log += "at(" + std::to_string(position.x) + "," + std::to_string(position.y) + ")";
    }
    void clearLine(int32 row) override { log += "clear(" + std::to_string(row) + ")"; }
    void swapColors() override { log += "swap"; }

    std::string take() { return std::exchange(log, {}); }

    std::string log;
};

} // namespace

TEST(ConsoleProgressTest, BarShowsThePercentageInItsMiddle)
{
    LoggingConsole console;
    ConsoleProgress progress(console, ConsoleProgress::kBar, u"Copy");
    // A quarter of 80 columns is 20 cells, which end before the percentage at column 36. At 50 the
    // 40 cells reach under it, so the colors are swapped for the text and swapped back. At 0 no
    // bar is written, and the text keeps its column although it is shorter.
    progress.setPosition(25);
    EXPECT_EQ(console.take(), "clear(3)bar(20)at(36,3)write(25.00 %)");
    progress.setPosition(50);
    EXPECT_EQ(console.take(), "clear(3)bar(40)at(36,3)swapwrite(50.00 %)swap");
    progress.setPosition(0);
    EXPECT_EQ(console.take(), "clear(3)at(36,3)write(0.00 %)");
}

TEST(ConsoleProgressTest, NestedBeginAndEndRedrawOnlyAtTheOutermost)
{
    LoggingConsole console;
    ConsoleProgress progress(console, ConsoleProgress::kPercentLine, u"Copy");
    progress.begin();
    EXPECT_EQ(console.take(), "clear(3)write((0.00 %) Copy ...)");
    progress.begin();
    progress.end();
    EXPECT_EQ(console.take(), "");
    // Changing the maximum draws nothing by itself. The next position is measured against it: 50
    // of 200 is 25 percent.
    progress.setMaximum(200);
    progress.setPosition(50);
    EXPECT_EQ(console.take(), "clear(3)write((25.00 %) Copy ...)");
    progress.setText(u"a.txt");
    EXPECT_EQ(console.take(), "clear(3)write((25.00 %) Copy a.txt...)");
    // The outermost end() shows 100 percent whatever the position was and drops the item text. A
    // further end() without a begin() draws nothing.
    progress.end();
    EXPECT_EQ(console.take(), "clear(3)write((100.00 %) Copy ...)");
    progress.end();
    EXPECT_EQ(console.take(), "");
}

TEST(ConsoleProgressTest, SpinnerTurnsAtTheOrigin)
{
    LoggingConsole console;
    ConsoleProgress progress(console, ConsoleProgress::kSpinner, nullptr);
    std::string expected;
    // Each call moves the spinner on although the position stays 1. There are four marks, so the
    // fifth and ninth steps show the first one again.
    for (const char* step : { "|", "/", "-", "\\", "|", "/", "-", "\\", "|" }) {
        progress.setPosition(1);
        expected += std::string("at(5,3)write(") + step + ")";
    }
    EXPECT_EQ(console.take(), expected);
}
