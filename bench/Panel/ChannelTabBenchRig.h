#pragma once

// The Channel page on the panel rig, one tab shown: the host offers its values, meter scale,
// idle service and projects; addChannel() makes the selected audio channel the page shows,
// which the benchmark fills before showTab() starts the panel and shows the tab past its
// cross-fade.
#include "Panel/PanelBenchRig.h"

#include "extension/model/KIV_Channel.h"
#include "extension/panel/pages/channel/ChannelView.h"
#include "extension/panel/widgets/CrossFade.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/application/timers/UTimer.h"

#include <climits>

namespace Quillmark {

class ChannelTabBenchRig {
public:
    explicit ChannelTabBenchRig(PanelBenchRig::Skin skin)
        : panel(skin)
    {
        panel.host.offerHostValues();
        panel.host.meterScale();
        panel.host.idleService();
        panel.host.projects();
    }

    // The host's one audio channel, named, coloured and selected; call once before showTab().
    ExtensionTest::MixerObject& addChannel()
    {
        QM_ASSERT(!page, "the channel is added before the tab is shown");
        ExtensionTest::MixerObject* channel = panel.host.mixer().addChild("AudioChannel", "AudioChannel");
        channel->addInt("name", 0, 100, 0);
        channel->addInt("colorspec", INT_MIN, INT_MAX, 0x3366CC);
        channel->addInt("selected", 0, 1, 1);
        channel->addInt("volume", 0, 100, 50);
        panel.host.mixer().addInt("selected", 0, 1, 0);
        return *channel;
    }

    // Starts the panel on the Channel page and shows the tab, its cross-fade ended; the tab's
    // page, null when the page has none for the channel.
    TouchPanelView* showTab(int32 tab)
    {
        QM_ASSERT(!page, "a Channel tab rig shows one tab");
        panel.start();
        page = new ChannelView(panel.manager.get(), panel.host.context(), panel.model.get(),
            panel.displayManager.get());
        page->setClock(panel.clock);
        panel.manager->registerPage(ChannelView::kPageId, page);
        panel.show(ChannelView::kPageId);
        idle();
        page->selectTab(tab);
        panel.clock.now += CrossFade::kFadeMs;
        FMessage tick("Timer");
        tick.setObject("Timer", page->crossFade().timer(), false);
        page->handleMessage(tick);
        idle();
        return page->tabAt(tab);
    }

    // One pass of the host's idle call and the panel's: values delivered, the panel redrawn.
    void idle()
    {
        panel.host.pump().idleCall();
        panel.host.pump().deliver();
        panel.manager->onIdle(nullptr);
        FMessenger::instance()->dispatchMessages();
        panel.frame->onIdle(nullptr);
    }

    // One redraw of the whole 800 x 480 panel on the shown page.
    void redrawPanel()
    {
        panel.manager->invalidRect(URect());
        panel.manager->onIdle(nullptr);
        panel.frame->onIdle(nullptr);
    }

    PanelBenchRig panel;
    ChannelView* page = nullptr;
};

} // namespace Quillmark
