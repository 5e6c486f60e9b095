// The touch panel's popup motion as the unit sees it, on the real panel frame with the
// placeholder skin. popupFadeStep: one 20 ms step of a list popup's 250 ms fade (opening,
// then closing, then opening again), which marks the whole 800 x 480 panel and redraws it in
// the idle pass: the veiled page under the popup's picture at the fade's opacity.
// listFlingStep: one 20 ms step of the scroll animation that a fling starts in an open list
// of 200 rows (a quarter of the way left per step, from the first row to the last screen and
// back), which redraws the list's rectangle. The counter "fade step interval" of each is the
// 20 ms the step must fit in, the reference beside it.
#include "extension/model/KIV_Model.h"
#include "extension/panel/ListBoxPopupSingle.h"
#include "extension/panel/TouchPanelView.h"
#include "extension/panel/ViewManager.h"
#include "extension/panel/widgets/ListBox.h"
#include "extension/rfb/OffscreenWindow.h"
#include "extension/tests/support/TestClock.h"
#include "extension/tests/support/TestHost.h"

#include "base/objects/files/FNPath.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/timers/UTimer.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/drawing/UDrawPort.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Quillmark;

namespace {

constexpr int32 kPopupPage = 1;
constexpr int32 kRows = 200;
constexpr double kStepSeconds = ViewManager::kFadeStepMs / 1000.0;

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
        : frame(adoptRef(new RFB::OffscreenWindow(nullptr, "", nullptr)))
        , pageValue(adoptRef(new UIntValue(0, 14)))
        , keypadMode(adoptRef(new UIntValue(0, 6)))
    {
        String path(QM_DESKBRIDGE_SKIN_FOLDER "/skin.xml");
        path.toWideString(kCodePageUtf8);
        UIWizard::instance().loadFromPath(FNPath(path.wideText(), FPath::kFile));
        host.offerFrameworkUpdates();
        pageValue->setImmediate(true);
        frame->setSize(URect(0, 0, TouchPanelView::kWidth, TouchPanelView::kHeight), true);
        model = adoptRef(new KIV_Model(host.context()));
        manager = adoptRef(new ViewManager(&host, frame.get(), pageValue.get(), keypadMode.get(), model.get(),
            nullptr, nullptr, 0, 0));
        manager->setClock(clock);
        page = new PopupPage(manager.get());
        popup = adoptRef(new ListBoxPopupSingle(page, Point(300, 80)));
        page->popup = popup.get();
        std::vector<String> items;
        for (int32 i = 0; i < kRows; ++i)
            items.push_back(String().printf("Channel %d", int(i + 1)));
        popup->setItems(std::move(items));
        manager->registerPage(kPopupPage, page);
        frame->setActive(true);
        FMessenger::instance()->dispatchMessages();
        pageValue->setValue(kPopupPage);
        manager->createViews();
        manager->showPanel();
        idle();
    }
    ~PopupRig()
    {
        manager->close();
        manager = nullptr;
        popup = nullptr;
        frame->setActive(false);
        FMessenger::instance()->dispatchMessages();
        UIWizard::releaseInstance();
    }
    void idle()
    {
        manager->onIdle(nullptr);
        popup->onIdle(nullptr);
        frame->onIdle(nullptr);
    }
    void tick(UTimer& timer, CmObject& target)
    {
        clock.now += ViewManager::kFadeStepMs;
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

    ExtensionTest::TestHost host;
    ExtensionTest::TestClock clock;
    OPtr<RFB::OffscreenWindow> frame;
    OPtr<UIntValue> pageValue;
    OPtr<UIntValue> keypadMode;
    OPtr<KIV_Model> model;
    OPtr<ViewManager> manager;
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
