// The touch panel's page cross-fade as the unit sees it. fadeStepFullRedraw: one 20 ms step
// of the view manager's fade, which marks the whole 800 x 480 panel and redraws it in the
// idle pass into the panel frame (the old page's snapshot over the new page); its counter
// "fade step interval" is the 20 ms the step must fit in, the reference beside it. The
// counter "bytes per page switch" is what the frame reports to the framebuffer server over
// one whole switch (every step's changed rectangle in 32-bit pixels).
#include "Panel/PanelBenchRig.h"
#include "extension/panel/base/TouchPanelView.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/CrossFade.h"
#include "extension/panel/widgets/PanelFade.h"
#include "extension/rfb/ISourceViewHandler.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/application/timers/UTimer.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/drawing/UDrawPort.h"

#include <benchmark/benchmark.h>

using namespace Quillmark;

namespace {

constexpr int32 kFirstPage = 1;
constexpr int32 kSecondPage = 9;
constexpr double kStepSeconds = PanelFade::kFadeStepMs / 1000.0;

class FlatPage final : public TouchPanelView {
public:
    FlatPage(ViewManager* manager, uint32 argb)
        : TouchPanelView(manager, nullptr, nullptr, nullptr, nullptr)
        , m_argb(argb)
    {
    }
    bool draw(const URect& update) override
    {
        UDrawPort port(this);
        port.setBrush(UBrush(UColor(m_argb)));
        port.fillRect(Rect(0, 0, kWidth, kHeight));
        return TouchPanelView::draw(update);
    }

private:
    uint32 m_argb;
};

// Counts the bytes of the rectangles the frame reports.
class CountingHandler final : public RFB::ISourceViewHandler {
public:
    void invalidate(const Rect& rect) override { bytes += int64(rect.right - rect.left) * (rect.bottom - rect.top) * 4; }
    void update() override { }
    int64 bytes = 0;
};

class PanelRig {
public:
    PanelRig()
    {
        panel.start();
        panel.manager->registerPage(kFirstPage, new FlatPage(panel.manager.get(), 0xFFC03020));
        panel.manager->registerPage(kSecondPage, new FlatPage(panel.manager.get(), 0xFF2030C0));
        panel.frame->setHandler(&handler);
        panel.show(kFirstPage);
        idle();
    }
    void idle()
    {
        panel.manager->onIdle(nullptr);
        panel.frame->onIdle(nullptr);
    }
    void step()
    {
        panel.clock.now += PanelFade::kFadeStepMs;
        FMessage tick("Timer");
        tick.setObject("Timer", panel.manager->crossFade().timer(), false);
        panel.manager->handleMessage(tick);
        idle();
    }
    void switchPage()
    {
        panel.pageValue->setValue(panel.pageValue->getValue() == kFirstPage ? kSecondPage : kFirstPage);
    }
    bool isFading() const { return panel.manager->crossFade().isFading(); }

    CountingHandler handler;
    PanelBenchRig panel { PanelBenchRig::kNoSkin };
};

void fadeStepFullRedraw(benchmark::State& state)
{
    PanelRig rig;
    int64 switches = 0;
    rig.handler.bytes = 0;
    for (auto _ : state) {
        if (!rig.isFading()) {
            state.PauseTiming();
            rig.switchPage();
            ++switches;
            state.ResumeTiming();
        }
        rig.step();
    }
    state.counters["fade step interval"] = kStepSeconds;
    state.counters["bytes per page switch"] = switches ? double(rig.handler.bytes) / double(switches) : 0;
}
BENCHMARK(fadeStepFullRedraw)->Unit(benchmark::kMillisecond);

} // namespace
