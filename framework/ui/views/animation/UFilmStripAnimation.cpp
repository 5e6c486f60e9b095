#include "ui/views/animation/UFilmStripAnimation.h"

#include "ui/graphics/bitmaps/UFilmStrip.h"

namespace Quillmark {

UFilmStripAnimation::UFilmStripAnimation()
    : UAnimation(nullptr, 1000)
{
}

UFilmStripAnimation::UFilmStripAnimation(CmObject* target, UFilmStrip* filmStrip)
    : UAnimation(target, filmStrip ? filmStrip->getInterval() : 1000)
    , m_filmStrip(filmStrip)
    , m_frame(filmStrip ? filmStrip->getCurrentFrame() : 0)
{
}

int32 UFilmStripAnimation::frameCount() const
{
    return m_filmStrip ? m_filmStrip->getFrameCount() : 0;
}

bool UFilmStripAnimation::start()
{
    if (getPlayMode() == kPlayBackward) {
        m_direction = kBackward;
        m_frame = frameCount() - 1;
    } else {
        m_direction = kForward;
        m_frame = 0;
    }
    return true;
}

bool UFilmStripAnimation::advance()
{
    if ((getFlags() & kStopWhenSuspended) && isPending())
        return false;
    int32 count = frameCount();
    bool backAndForth = getPlayMode() == kPlayBackAndForth;
    bool endOfPass = false;
    if (m_direction == kForward && m_frame >= count) {
        if (backAndForth) {
            m_direction = kBackward;
            m_frame = count - 2;
        } else {
            m_frame = 0;
            endOfPass = true;
        }
    } else if (m_direction == kBackward && m_frame < 0) {
        if (backAndForth) {
            m_direction = kForward;
            m_frame = 0;
        } else {
            m_frame = count - 1;
        }
        endOfPass = true;
    }
    if (endOfPass && (getMode() == 0 || isPending()))
        return false;
    invalidateTarget(true);
    m_frame += m_direction == kForward ? 1 : -1;
    return true;
}

bool UFilmStripAnimation::draw(UDrawDevice& device, const Rect&, const Rect& destination)
{
    if (!m_filmStrip || m_frame < 0 || m_frame >= frameCount())
        return false;
    if (getFlags() & (kHidden | kPending))
        return true;
    Rect frame(0, 0, m_filmStrip->getWidth(), m_filmStrip->getHeight());
    frame.center(destination);
    m_filmStrip->drawFrame(device, Point(frame.left, frame.top), m_frame, getFlags() & (kDrawOption | kPending));
    return true;
}

} // namespace Quillmark
