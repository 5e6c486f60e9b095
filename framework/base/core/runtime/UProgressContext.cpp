#include "base/core/runtime/UProgressContext.h"

#include "base/core/runtime/IProgressDisplay.h"

#include <limits>
#include <utility>

namespace Quillmark {

UProgressContext::~UProgressContext() = default;

void UProgressContext::setText(const char16* text)
{
    if (m_display)
        m_display->setText(text ? text : u"");
}

void UProgressContext::setMinimum(int32 value)
{
    if (m_display)
        m_display->setMinimum(value);
}

void UProgressContext::setMaximum(int32 value)
{
    if (m_display)
        m_display->setMaximum(value);
}

void UProgressContext::setPosition(int32 value)
{
    if (m_display)
        m_display->setPosition(value);
}

int32 UProgressContext::getPosition() const
{
    return m_display ? m_display->getPosition() : 0;
}

void UProgressContext::cancel()
{
    if (m_cancelFlag)
        *m_cancelFlag = true;
}

IProgressDisplay* UProgressContext::setDisplay(IProgressDisplay* display)
{
    return std::exchange(m_display, display);
}

int32 UProgressContext::scaleFor(int64 total)
{
    int64 scale = 1;
    while (total / scale > std::numeric_limits<int32>::max())
        scale *= 10;
    return static_cast<int32>(scale);
}

} // namespace Quillmark
