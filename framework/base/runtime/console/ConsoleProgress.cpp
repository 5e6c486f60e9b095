#include "base/runtime/console/ConsoleProgress.h"

#include "base/runtime/console/FConsole.h"

#include <algorithm>

namespace Quillmark {

namespace {

constexpr char16 kBarCharacter = 0x2588;
constexpr char16 kSpinnerText[] = u"|/-\\|/-\\";
constexpr int32 kSpinnerSteps = 8;

} // namespace

ConsoleProgress::ConsoleProgress(FConsole& console, int32 style, const char16* title)
    : m_console(console)
    , m_style(style)
    , m_title(title ? title : u"")
{
    m_console.getCursorPosition(m_origin);
}

void ConsoleProgress::begin()
{
    bool outermost = !isActive();
    UProgressContext::begin();
    if (outermost)
        redraw();
}

void ConsoleProgress::end()
{
    if (!isActive())
        return;
    UProgressContext::end();
    if (isActive())
        return;
    m_value = m_maximum;
    m_infoText.assign(u"");
    redraw();
}

void ConsoleProgress::setText(const char16* text)
{
    m_infoText.assign(text ? text : u"");
    redraw();
}

void ConsoleProgress::setMinimum(int32 value)
{
    m_minimum = value;
}

void ConsoleProgress::setMaximum(int32 value)
{
    m_maximum = value;
}

void ConsoleProgress::setPosition(int32 value)
{
    m_value = value;
    redraw();
}

float ConsoleProgress::getNormalized() const
{
    if (m_maximum <= m_minimum)
        return 0.f;
    int32 value = std::clamp(m_value, m_minimum, m_maximum);
    return static_cast<float>(int64(value) - m_minimum) / static_cast<float>(int64(m_maximum) - m_minimum);
}

void ConsoleProgress::redraw()
{
    switch (m_style) {
    case kBar:
        drawBar();
        break;
    case kPercentLine:
        drawPercentLine();
        break;
    case kSpinner:
        drawSpinner();
        break;
    default:
        break;
    }
}

void ConsoleProgress::drawBar()
{
    m_console.clearLine(m_origin.y);
    Point size;
    m_console.getSize(size);
    float normalized = getNormalized();
    auto filled = static_cast<int32>(static_cast<float>(size.x) * normalized + 0.5f);
    if (filled > 0) {
        String bar;
        bar.assign(kBarCharacter, filled);
        m_console.write(bar.wideText());
    }
    int32 column = size.x / 2 - 4;
    m_console.setCursorPosition(Point(column, m_origin.y));
    bool inBar = column < filled;
    if (inBar)
        m_console.swapColors();
    m_console.printf(u"%.2f %%", static_cast<double>(normalized * 100.f));
    if (inBar)
        m_console.swapColors();
}

void ConsoleProgress::drawPercentLine()
{
    m_console.clearLine(m_origin.y);
    m_console.printf(u"(%.2f %%) %s %s...", static_cast<double>(getNormalized() * 100.f),
        m_title.wideText(), m_infoText.wideText());
}

void ConsoleProgress::drawSpinner()
{
    char16 step[2] = { kSpinnerText[m_spinnerStep], 0 };
    m_spinnerStep = (m_spinnerStep + 1) % kSpinnerSteps;
    m_console.setCursorPosition(m_origin);
    m_console.write(step);
}

} // namespace Quillmark
