// The touch panel's popup motion as the unit sees it, on the real panel frame with the
// module's skin. popupFadeStep: one 20 ms step of a list popup's 250 ms fade (opening,
// then closing, then opening again), which marks the whole 800 x 480 panel and redraws it in
// the idle pass: the veiled page under the popup's picture at the fade's opacity.
// listFlingStep: one 20 ms step of the scroll animation that a fling starts in an open list
// of 200 rows (a quarter of the way left per step, from the first row to the last screen and
// back), which redraws the list's rectangle. The counter "fade step interval" of each is the
// 20 ms the step must fit in, the reference beside it.
#include "Panel/PanelBenchRig.h"
#include "extension/panel/popups/ListBoxPopup.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/base/TouchPanelView.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/ListBox.h"
#include "extension/panel/widgets/PanelFade.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/application/timers/UTimer.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/drawing/UDrawPort.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Quillmark;

namespace {

constexpr int32 kPopupPage = 1;
constexpr int32 kRows = 200;
constexpr double kStepSeconds = PanelFade::kFadeStepMs / 1000.0;

// A page of one colour that shows its popup as the touch pages do.
class PopupPage final : public TouchPanelView {
public:
    explicit PopupPage(ViewManager* manager)
        : TouchPanelView(manager, nullptr, nullptr, nullptr, nullptr)
    {
    }
    bool draw(const URect& update) override
    {
        UDrawPort port(this);
        port.setBrush(UBrush(UColor(0xFF306090)));
        port.fillRect(Rect(0, 0, kWidth, kHeight));
        return TouchPanelView::draw(update);
    }
    void activate() override
    {
        TouchPanelView::activate();
        popup->addRef();
        viewManager()->addSubview(popup);
    }
    void deactivate() override
    {
        popup->buttonReleased(false);
        if (viewManager()->removeSubview(popup))
            popup->release();
        TouchPanelView::deactivate();
    }
    ListBoxPopupSingle* popup = nullptr;
};

class PopupRig {
public:
    PopupRig()
    {
        panel.start();
        page = new PopupPage(panel.manager.get());
        popup = adoptRef(new ListBoxPopupSingle(page, Point(300, 80)));
        page->popup = popup.get();
        std::vector<String> items;
        for (int32 i = 0; i < kRows; ++i)
            items.push_back(String().printf("Channel %d", int(i + 1)));
        popup->setItems(std::move(items));
        panel.manager->registerPage(kPopupPage, page);
        panel.show(kPopupPage);
        idle();
    }
    ~PopupRig()
    {
        panel.manager->close();
        panel.manager = nullptr;
        popup = nullptr;
    }
    void idle()
    {
        panel.manager->onIdle(nullptr);
        popup->onIdle(nullptr);
        panel.frame->onIdle(nullptr);
    }
    void tick(UTimer& timer, CmObject& target)
    {
        panel.clock.now += PanelFade::kFadeStepMs;
        FMessage message("Timer");
        message.setObject("Timer", &timer, false);
        target.handleMessage(message);
        idle();
    }
    // Runs the opening fade to its end.
    void open()
    {
        popup->buttonPressed();
        while (popup->isFading())
            tick(popup->fadeTimer(), *popup);
    }

    PanelBenchRig panel { PanelBenchRig::kPlaceholderSkin };
    PopupPage* page = nullptr;
    OPtr<ListBoxPopupSingle> popup;
};

void popupFadeStep(benchmark::State& state)
{
    PopupRig rig;
    for (auto _ : state) {
        if (!rig.popup->isFading()) {
            state.PauseTiming();
            if (rig.popup->isOpen())
                rig.popup->buttonReleased(true);
            else
                rig.popup->buttonPressed();
            state.ResumeTiming();
        }
        rig.tick(rig.popup->fadeTimer(), *rig.popup);
    }
    state.counters["fade step interval"] = kStepSeconds;
}
BENCHMARK(popupFadeStep)->Unit(benchmark::kMillisecond);

void listFlingStep(benchmark::State& state)
{
    PopupRig rig;
    rig.open();
    ListBox& list = *rig.popup->list();
    for (auto _ : state) {
        if (!list.isAnimating()) {
            state.PauseTiming();
            list.select(list.topRow() == 0 ? kRows - 1 : 0);
            state.ResumeTiming();
        }
        rig.tick(list.scrollTimer(), list);
    }
    state.counters["fade step interval"] = kStepSeconds;
}
BENCHMARK(listFlingStep)->Unit(benchmark::kMillisecond);

} // namespace
