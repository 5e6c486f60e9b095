#pragma once

// The fixtures of the tests of one built page of the panel over the panel panel. A test's
// fixture derives from the one that fits, fills the host in its SetUp after the base's, and
// shows the page with show() (the control-room pages' tabs with selectTab()). The Channel
// page's fixture shares its binding with the tests on the simulated host
// (ChannelPageBinding).
#include "extension/panel/tests/ChannelPageBinding.h"
#include "extension/panel/tests/PanelHarness.h"

#include "extension/panel/TouchPanelTabView.h"
#include "extension/panel/widgets/CrossFade.h"
#include "extension/tests/support/MixerObject.h"

#include "ui/skins/holder/UIWizard.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/core/string/CodePage.h"
#include "base/core/string/String.h"
#include "base/objects/files/FNPath.h"
#include "base/runtime/messages/FMessage.h"

#include <gtest/gtest.h>

#include <memory>

namespace PanelTest {

// Loads the placeholder skin that the built pages draw with; UIWizard::releaseInstance()
// frees it.
inline ::testing::AssertionResult loadPanelSkin()
{
    String path(QM_DESKBRIDGE_SKIN_FOLDER "/skin.xml");
    path.toWideString(kCodePageUtf8);
    if (!UIWizard::instance().loadFromPath(FNPath(path.wideText(), FPath::kFile)))
        return ::testing::AssertionFailure() << "the skin " << QM_DESKBRIDGE_SKIN_FOLDER << " does not load";
    return ::testing::AssertionSuccess();
}

// Delivers the framework's deferred updates (the host values' changes the pages follow).
inline void settle()
{
    UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
}

// Ends the cross-fade of a tabbed page's tab change: its timer ticks after the fade's time.
inline void endTabFade(Harness& panel, TouchPanelTabView& tabs)
{
    panel.clock.now += CrossFade::kFadeMs;
    FMessage tick("Timer");
    tick.setObject("Timer", tabs.crossFade().timer(), false);
    tabs.handleMessage(tick);
}

// The panel harness of a fixture, closed in TearDown, before the fixture's own objects that
// the host and the pages use are destroyed.
class HarnessTest : public ::testing::Test {
protected:
    void TearDown() override { m_harness.reset(); }

private:
    std::unique_ptr<Harness> m_harness = std::make_unique<Harness>();

protected:
    Harness& panel = *m_harness;
};

// The page of Page's id, which the view manager builds, over the harness with the placeholder
// skin and the host's idle service.
template<class Page>
class PanelPageTest : public HarnessTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadPanelSkin());
        panel.host.idleService();
    }
    void TearDown() override
    {
        UIWizard::releaseInstance();
        HarnessTest::TearDown();
    }

    // Starts the panel on the page and takes it; the page is active.
    void show()
    {
        panel.pageValue->setValue(Page::kPageId);
        panel.start();
        settle();
        page = static_cast<Page*>(panel.manager->page(Page::kPageId));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->isActive());
    }

    Page* page = nullptr;
};

// A control-room page: the host's mixer and control room in its object tree, the control
// room with its "Channels".
template<class Page>
class ControlRoomPageTest : public PanelPageTest<Page> {
protected:
    using Base = PanelPageTest<Page>;

    void SetUp() override
    {
        Base::SetUp();
        if (::testing::Test::HasFatalFailure())
            return;
        Base::panel.host.objectTree().add(mixer->getObjectName(), mixer->face());
        Base::panel.host.objectTree().add(controlRoom->getObjectName(), controlRoom->face());
        channels = controlRoom->addChild("Channels", "Channels");
    }

    // After show(): the page, timed by the harness's clock, changes to the tab, whose fade
    // then ends; the tab is active.
    template<class Tab>
    void selectTab(Tab*& tab, Quillmark::int32 id)
    {
        Base::page->setClock(Base::panel.clock);
        ASSERT_TRUE(Base::page->selectTab(id));
        endTabFade(Base::panel, *Base::page);
        tab = static_cast<Tab*>(Base::page->currentTab());
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(tab->isActive());
    }

    OPtr<ExtensionTest::MixerObject> mixer = adoptRef(new ExtensionTest::MixerObject("PLX Mixer", "Mixer"));
    OPtr<ExtensionTest::MixerObject> controlRoom
        = adoptRef(new ExtensionTest::MixerObject("PLX Control Room", "ControlRoom"));
    ExtensionTest::MixerObject* channels = nullptr;
};

// The Channel page, which the test makes (showChannelPage()) over the harness with the host's
// meter scale, idle service and projects; the placeholder skin only where the test loads it
// (loadPanelSkin()).
class ChannelPageTest : public HarnessTest, public ChannelPageBinding {
protected:
    void SetUp() override
    {
        panel.host.meterScale();
        panel.host.idleService();
        panel.host.projects();
    }

    // Makes the page, starts the panel and shows the page after the start.
    void showChannelPage()
    {
        add(*panel.manager, panel.host.context(), panel.model.get(), panel.displayManager.get(), panel.clock);
        panel.start();
        panel.pageValue->setValueNotify(ChannelView::kPageId, true);
        idle();
    }
    // The host's idle call and its pending notifications, then the panel's idle pass.
    void idle()
    {
        panel.host.pump().idleCall();
        panel.host.pump().deliver();
        panel.runIdleOnce();
    }
};

} // namespace PanelTest
