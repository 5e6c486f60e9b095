/*
 * Moves a position to and fro between 0 and 1 and paints it as the busy block of one bar. advance
 * changes the position and invalidates the target, and draw later paints the bar's whole rectangle
 * at that position, whatever rectangles it is given.
 */
#include "ui/controls/progress/UProgressBarAnimation.h"

#include "ui/controls/progress/UCustomProgressBar.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

UProgressBarAnimation::UProgressBarAnimation(UCustomProgressBar& bar)
    : UAnimation(&bar, kStepInterval)
    , m_bar(bar)
{
    resumeIfPending();
}

bool UProgressBarAnimation::draw(UDrawDevice& device, const Rect&, const Rect&)
{
    // This check is what permits the static_cast to UDrawPort below.
    if (!device.isTypeOf("UDrawPort", true))
        return false;
    IViewApplication* application = viewApplication();
    UScheme* scheme = application ? application->getDefaultScheme() : nullptr;
    if (!scheme)
        return false;
    scheme->drawProgressBar(static_cast<UDrawPort&>(device), m_bar.getBarRect(), m_position, true, nullptr);
    return true;
}

bool UProgressBarAnimation::advance()
{
    if (m_rising) {
        m_position += m_stepSize;
        // 33 steps of 0.03 reach about 0.99; the 34th would pass 1, so it is clamped there and the
        // direction turns. A full run one way thus takes 34 steps.
        if (m_position >= 1.f) {
            m_position = 1.f;
            m_rising = false;
        }
    } else {
        m_position -= m_stepSize;
        if (m_position <= 0.f) {
            m_position = 0.f;
            m_rising = true;
        }
    }
    invalidateTarget(true);
    return true;
}

} // namespace Quillmark
