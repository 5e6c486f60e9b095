/*
 * Passes a progress context's calls straight on to two value objects, so that whatever depends on
 * those values follows the progress.
 */
#include "base/runtime/valueobjects/ValueProgressDisplay.h"

#include "base/runtime/valueobjects/UValue.h"

namespace Quillmark {

void ValueProgressDisplay::setText(const char16* text)
{
    if (m_textValue)
        m_textValue->setText(text);
}

void ValueProgressDisplay::setMinimum(int32 value)
{
    if (m_progressValue)
        m_progressValue->setMin(value);
}

void ValueProgressDisplay::setMaximum(int32 value)
{
    if (m_progressValue)
        m_progressValue->setMax(value);
}

void ValueProgressDisplay::setPosition(int32 value)
{
    if (m_progressValue)
        m_progressValue->setValue(value);
}

int32 ValueProgressDisplay::getPosition() const
{
    // Read from the value itself, which others may have changed since setPosition.
    return m_progressValue ? m_progressValue->getValue() : 0;
}

} // namespace Quillmark
