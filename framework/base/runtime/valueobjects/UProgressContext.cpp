#include "base/core/runtime/UProgressContext.h"

#include "base/runtime/valueobjects/UValue.h"

#include <limits>

namespace Quillmark {

UProgressContext::UProgressContext()
    : m_stateValue(adoptRef(new UValue))
{
}

UProgressContext::~UProgressContext() = default;

void UProgressContext::setText(const char16* text)
{
    if (m_textValue)
        m_textValue->setText(text ? text : u"");
}

void UProgressContext::setMinimum(int32 value)
{
    if (m_progressValue)
        m_progressValue->setMin(value);
}

void UProgressContext::setMaximum(int32 value)
{
    if (m_progressValue)
        m_progressValue->setMax(value);
}

void UProgressContext::setPosition(int32 value)
{
    if (m_progressValue)
        m_progressValue->setValue(value);
}

int32 UProgressContext::getPosition() const
{
    return m_progressValue ? m_progressValue->getValue() : 0;
}

void UProgressContext::setState(bool on)
{
    m_stateValue->setValue(on ? 1 : 0);
}

bool UProgressContext::getState() const
{
    return m_stateValue->getValue() != 0;
}

void UProgressContext::cancel()
{
    if (m_cancelFlag)
        *m_cancelFlag = true;
}

int32 UProgressContext::scaleFor(int64 total)
{
    int64 scale = 1;
    while (total / scale > std::numeric_limits<int32>::max())
        scale *= 10;
    return static_cast<int32>(scale);
}

} // namespace Quillmark
