#include "extension/panel/widgets/CrossFade.h"

#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/view/UView.h"

#include "base/runtime/idle/IIdleClock.h"
#include "platform/Assert.h"

using namespace Quillmark;

CrossFade::CrossFade(CmObject* owner)
    : m_timer(adoptRef(new UTimer(owner, 0, kFadeStepMs)))
{
    QM_ASSERT(owner, "a cross-fade's timer ticks to its owner");
    m_timer->stop();
}

CrossFade::~CrossFade()
{
    m_timer->stop();
}

bool CrossFade::start(UView& from, IIdleClock& clock)
{
    m_picture = from.createSnapshot(false);
    if (!m_picture)
        return false;
    m_fading = true;
    m_progress = 0;
    if (!m_timer->start(kFadeStepMs)) {
        stop();
        return false;
    }
    m_clock = &clock;
    m_ticks = clock.ticks();
    return true;
}

void CrossFade::stop()
{
    m_timer->stop();
    m_fading = false;
    m_picture = nullptr;
}

bool CrossFade::step(const CmObject* timer)
{
    if (!m_fading || timer != m_timer.get())
        return false;
    const int32 now = m_clock->ticks();
    const double x = double(now - m_ticks) / kFadeMs + m_progress;
    if (x >= 1) {
        m_progress = 1;
        stop();
        return true;
    }
    m_ticks = now;
    if (x < 0)
        return false;
    m_progress = x;
    return true;
}

void CrossFade::drawOver(UView& view) const
{
    if (!m_fading || !m_picture)
        return;
    m_picture->setOpacity(1 - m_progress);
    UDrawPort port(&view);
    port.drawBitmapAt(m_picture.get(), Point(0, 0), 0);
}
