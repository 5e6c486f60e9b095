/*
 * Fades a snapshot out over newer content. start takes the snapshot first and keeps the clock once
 * the PanelFade runs; step reads that clock and drops the picture when the fade ends.
 */
#include "extension/panel/widgets/CrossFade.h"

#include "ui/graphics/UBitmap.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/view/UView.h"

#include "base/runtime/idle/IIdleClock.h"
#include "platform/system/Assert.h"

using namespace Quillmark;

CrossFade::CrossFade(CmObject* owner)
    : m_fade(owner)
{
}

CrossFade::~CrossFade() = default;

bool CrossFade::start(UView& from, IIdleClock& clock)
{
    m_picture = from.createSnapshot(false);
    if (!m_picture)
        return false;
    if (!m_fade.start(clock.ticks())) {
        stop();
        return false;
    }
    m_clock = &clock;
    return true;
}

void CrossFade::stop()
{
    m_fade.stop();
    m_picture = nullptr;
}

bool CrossFade::step(const CmObject* timer)
{
    // This test also guards m_clock, which is null until a start has succeeded.
    if (!m_fade.isFading())
        return false;
    const PanelFade::Step step = m_fade.step(timer, m_clock->ticks(), kFadeMs);
    if (step == PanelFade::Step::kEnded)
        m_picture = nullptr;
    return step != PanelFade::Step::kNone;
}

void CrossFade::drawOver(UView& view) const
{
    if (!m_fade.isFading() || !m_picture)
        return;
    // Opacity mirrors progress: at 0.25 the picture is drawn at 0.75.
    m_picture->setOpacity(1 - m_fade.progress());
    UDrawPort port(&view);
    port.drawBitmapAt(m_picture.get(), Point(0, 0), 0);
}
