#include "base/runtime/console/FStdConsole.h"

#include "base/core/string/CodePage.h"
#include "platform/terminal/Terminal.h"

#include <cstring>
#include <utility>

namespace Quillmark {

namespace {
constexpr uint16 kRed = 4;
constexpr uint16 kGreen = 2;
constexpr uint16 kBlue = 1;
constexpr uint16 kIntensity = 8;
constexpr uint16 kDefaultAttribute = 7;
constexpr char16 kReplacement = 0xFFFD;

// The colour number of terminal control sequences (red 1, green 2, blue 4) plus 60 for
// the bright colours.
int32 terminalColor(uint16 bits)
{
    int32 color = (bits & kRed ? 1 : 0) | (bits & kGreen ? 2 : 0) | (bits & kBlue ? 4 : 0);
    return bits & kIntensity ? color + 60 : color;
}

// Bytes of a UTF-8 sequence with this lead byte; 0 for a byte that cannot lead one.
int32 sequenceLength(uint8 lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

} // namespace

FStdConsole::FStdConsole()
    : FStdConsole(platform::kStandardOutput, platform::kStandardInput)
{
}

FStdConsole::FStdConsole(int output, int input)
    : m_output(platform::isOpenDescriptor(output) ? output : -1)
    , m_input(platform::isOpenDescriptor(input) ? input : -1)
{
    updateAttribute();
}

uint16 FStdConsole::colorBits(int32 index)
{
    switch (index) {
    case 0:
        return 0;
    case 1:
        return kRed | kGreen | kBlue | kIntensity;
    case 12:
    case 14:
        return kRed;
    case 13:
        return kRed | kIntensity;
    case 15:
    case 17:
        return kGreen;
    case 16:
        return kGreen | kIntensity;
    case 18:
    case 20:
        return kBlue;
    case 19:
        return kBlue | kIntensity;
    case 21:
    case 23:
        return kRed | kBlue;
    case 22:
        return kRed | kBlue | kIntensity;
    case 24:
    case 26:
        return kRed | kGreen;
    case 25:
        return kRed | kGreen | kIntensity;
    default:
        return index >= 2 && index <= 11 ? kRed | kGreen | kBlue : 0;
    }
}

void FStdConsole::updateAttribute()
{
    m_attribute = static_cast<uint16>(colorBits(m_background) << 4 | colorBits(m_foreground));
}

bool FStdConsole::isTerminal() const
{
    return platform::isTerminal(m_output);
}

void FStdConsole::control(const char8* sequence)
{
    if (isTerminal())
        platform::writeAll(m_output, sequence, std::strlen(sequence));
}

String FStdConsole::colorSequence() const
{
    String sequence("");
    if (m_attribute == kDefaultAttribute)
        return sequence;
    return sequence.printf("\x1b[%d;%dm", 30 + terminalColor(m_attribute & 15),
        40 + terminalColor(static_cast<uint16>(m_attribute >> 4)));
}

int32 FStdConsole::write(const char16* text)
{
    if (m_output < 0 || !text || !*text)
        return 0;
    String bytes(text);
    int32 units = bytes.length();
    if (!bytes.toMultiByte(kCodePageUtf8))
        return 0;
    if (isTerminal() && m_attribute != kDefaultAttribute) {
        String colored = colorSequence();
        colored.append(bytes);
        colored.append("\x1b[0m");
        bytes.take(colored);
    }
    if (!platform::writeAll(m_output, bytes.narrowText(), static_cast<size_t>(bytes.length())))
        return 0;
    return units;
}

char16 FStdConsole::readUnit()
{
    char8 lead = 0;
    if (m_input < 0 || !platform::readByte(m_input, lead))
        return 0;
    int32 length = sequenceLength(static_cast<uint8>(lead));
    if (length == 0)
        return kReplacement;
    char8 sequence[4] = { lead };
    for (int32 i = 1; i < length; ++i) {
        if (!platform::readByte(m_input, sequence[i]))
            return kReplacement;
    }
    String unit(sequence, length, false);
    if (!unit.toWideString(kCodePageUtf8) || unit.isEmpty())
        return kReplacement;
    if (unit.length() > 1)
        m_pending = unit.getChar16(1);
    return unit.getChar16(0);
}

char16 FStdConsole::readChar()
{
    char16 c = std::exchange(m_pending, 0);
    if (c == 0)
        c = readUnit();
    if (c == u'\n' && m_lastRead != u'\r') {
        m_pending = u'\n';
        c = u'\r';
    }
    m_lastRead = c;
    return c;
}

void FStdConsole::getSize(Point& size)
{
    int columns = 0;
    int rows = 0;
    if (!isTerminal() || !platform::terminalSize(m_output, columns, rows))
        columns = rows = 0;
    size = Point(columns, rows);
}

void FStdConsole::clear()
{
    if (!isTerminal())
        return;
    String sequence = colorSequence();
    sequence.append("\x1b[2J\x1b[H\x1b[0m");
    control(sequence.narrowText());
}

void FStdConsole::clearLine(int32 row)
{
    if (!isTerminal())
        return;
    String sequence("");
    sequence.printf("\x1b[%d;1H", row + 1);
    sequence.append(colorSequence());
    sequence.append("\x1b[2K\x1b[0m");
    control(sequence.narrowText());
}

void FStdConsole::setForeground(int32 index)
{
    FConsole::setForeground(index);
    updateAttribute();
}

void FStdConsole::setBackground(int32 index)
{
    FConsole::setBackground(index);
    updateAttribute();
}

void FStdConsole::swapColors()
{
    FConsole::swapColors();
    updateAttribute();
}

void FStdConsole::getCursorPosition(Point& position)
{
    int column = 0;
    int row = 0;
    if (m_output < 0 || !platform::queryCursorPosition(m_input, m_output, column, row))
        column = row = 0;
    position = Point(column, row);
}

void FStdConsole::setCursorPosition(const Point& position)
{
    String sequence("");
    control(sequence.printf("\x1b[%d;%dH", position.y + 1, position.x + 1).narrowText());
}

void FStdConsole::showCursor(bool visible)
{
    if (!isTerminal())
        return;
    m_cursorVisible = visible;
    control(visible ? "\x1b[?25h" : "\x1b[?25l");
}

bool FStdConsole::isCursorVisible()
{
    return isTerminal() && m_cursorVisible;
}

void FStdConsole::setCursorSize(int32 kind)
{
    static const char8* const shapes[] = { "\x1b[4 q", "\x1b[6 q", "\x1b[2 q" };
    if (kind >= 0 && kind <= 2)
        control(shapes[kind]);
}

int32 FStdConsole::print(const char16* format, va_list args)
{
    if (m_output < 0)
        return 0;
    return FConsole::print(format, args);
}

CmObject* FStdConsole::clone() const
{
    return new FStdConsole(*this);
}

} // namespace Quillmark
