#include "extension/panel/widgets/PanelFade.h"

#include "ui/application/timers/UTimer.h"

#include "platform/system/Assert.h"

using namespace Quillmark;

PanelFade::PanelFade(CmObject* owner)
    : m_timer(adoptRef(new UTimer(owner, 0, kFadeStepMs)))
{
    QM_ASSERT(owner, "a fade's timer ticks to its owner");
    m_timer->stop();
}

PanelFade::~PanelFade()
{
    m_timer->stop();
}

bool PanelFade::start(int32 now)
{
    m_progress = 0;
    m_ticks = now;
    m_fading = m_timer->start(kFadeStepMs);
    return m_fading;
}

void PanelFade::reverse(int32 now)
{
    QM_ASSERT(m_fading, "only a running fade turns round");
    m_progress = 1 - m_progress;
    m_ticks = now;
}

void PanelFade::stop()
{
    m_timer->stop();
    m_fading = false;
}

void PanelFade::finish()
{
    stop();
    m_progress = 1;
}

PanelFade::Step PanelFade::step(const CmObject* timer, int32 now, int32 lengthMs)
{
    QM_ASSERT(lengthMs > 0, "a fade lasts some time");
    if (!m_fading || timer != m_timer.get())
        return Step::kNone;
    const double x = double(now - m_ticks) / lengthMs + m_progress;
    if (x >= 1) {
        finish();
        return Step::kEnded;
    }
    m_ticks = now;
    if (x < 0)
        return Step::kNone;
    m_progress = x;
    return Step::kMoved;
}
