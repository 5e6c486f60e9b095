#pragma once

// The fixtures of the tests of one built page of the panel over the panel harness, in
// layers: the harness (HarnessTest), a page that the view manager builds (PanelPageTest),
// a control-room page (ControlRoomPageTest), a page over the console setup (SetupPageTest),
// the Channel page (ChannelPageTest), whose binding the tests on the simulated host share
// (ChannelPageBinding), and a track-list tab as a page of the test's own (TrackListTabTest).
// A test's fixture derives from the layer that fits, fills the host in its SetUp after the
// base's, and shows the page with show() (the control-room pages' tabs with selectTab()) or
// showChannelPage().
#include "extension/panel/tests/ChannelPageBinding.h"
#include "extension/panel/tests/PanelHarness.h"

#include "extension/panel/base/TouchPanelTabView.h"
#include "extension/panel/widgets/CrossFade.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/tests/support/MixerObject.h"
#include "extension/tests/support/Project.h"
#include "extension/tests/support/SettingsFile.h"
#include "extension/tests/support/TrackVisibility.h"

#include "ui/application/timers/UTimer.h"
#include "ui/skins/holder/UIWizard.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/core/string/CodePage.h"
#include "base/core/string/String.h"
#include "base/objects/files/FNPath.h"
#include "base/runtime/messages/FMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace PanelTest {

// Loads the module's skin that the built pages draw with; UIWizard::releaseInstance()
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

// Moves a view's cross-fade on by ms of the harness's clock: its timer ticks.
inline void stepFade(Harness& panel, UView& owner, const CrossFade& fade, Quillmark::int32 ms)
{
    panel.clock.now += ms;
    FMessage tick("Timer");
    tick.setObject("Timer", fade.timer(), false);
    owner.handleMessage(tick);
}

// Ends the cross-fade of a tabbed page's tab change: its timer ticks after the fade's time.
inline void endTabFade(Harness& panel, TouchPanelTabView& tabs)
{
    stepFade(panel, tabs, tabs.crossFade(), CrossFade::kFadeMs);
}

// The panel harness of a fixture, making the module's pages of pageIds, closed in TearDown,
// before the fixture's own objects that the host and the pages use are destroyed.
class HarnessTest : public ::testing::Test {
protected:
    explicit HarnessTest(const std::vector<Quillmark::int32>& pageIds)
        : m_harness(std::make_unique<Harness>(std::vector<std::string> {}, IUnitCommunication::kLumbra, pageIds))
    {
    }
    void TearDown() override { m_harness.reset(); }

private:
    std::unique_ptr<Harness> m_harness;

protected:
    Harness& panel = *m_harness;
};

// The page of Page's id, which the view manager builds alone of the module's pages, over the
// harness with the module's skin and the host's idle service; a layer gives the host its
// objects in addHostObjects.
template<class Page>
class PanelPageTest : public HarnessTest {
protected:
    PanelPageTest()
        : HarnessTest({ Page::kPageId })
    {
    }
    void SetUp() override
    {
        ASSERT_TRUE(loadPanelSkin());
        panel.host.idleService();
        addHostObjects();
    }
    virtual void addHostObjects() { }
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

    void addHostObjects() override
    {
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

// A page over the console setup: a settings folder of the test's own, made before the setup,
// and the setup in the host's object tree, terminated in TearDown.
template<class Page>
class SetupPageTest : public PanelPageTest<Page> {
protected:
    using Base = PanelPageTest<Page>;

    void addHostObjects() override
    {
        Base::panel.host.objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(setup.get()));
    }
    void TearDown() override
    {
        setup->terminate();
        Base::TearDown();
    }

    ExtensionTest::SettingsFile settings;
    OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup);
};

// The Channel page, which the test makes (showChannelPage()) over the harness with the host's
// meter scale, idle service and projects; the module's skin only where the test loads it
// (loadPanelSkin()). The view manager makes the module's pages of pageIds (none by default)
// beside it.
class ChannelPageTest : public HarnessTest, public ChannelPageBinding {
protected:
    explicit ChannelPageTest(const std::vector<Quillmark::int32>& pageIds = {})
        : HarnessTest(pageIds)
    {
    }
    void SetUp() override
    {
        panel.host.meterScale();
        panel.host.idleService();
        panel.host.projects();
    }

    // Makes the page and starts the panel on it.
    void showChannelPage()
    {
        add(*panel.manager, panel.host.context(), panel.model.get(), panel.displayManager.get(), panel.clock);
        // The panel starts on the page: no cross-fade from the setup page, page 0.
        panel.pageValue->setValue(ChannelView::kPageId);
        panel.start();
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

// A track-list tab, which the test makes in its SetUp after the base's and registers as a page
// of its own (none of the module's), over the module's skin, the console setup and a project of
// mixer tracks that the host has active, with the track visibility the tabs read.
class TrackListTabTest : public HarnessTest {
protected:
    TrackListTabTest()
        : HarnessTest({})
    {
    }
    void SetUp() override
    {
        ASSERT_TRUE(loadPanelSkin());
        panel.host.objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(setup.get()));
        panel.host.transport();
        panel.host.projects().activate(project.get());
        panel.model->projectActivated(project->face());
        panel.host.offer<TrackMixer::ITrackVisibilityService>(visibility.get());
    }

    ExtensionTest::SettingsFile settings;
    OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup);
    OPtr<ExtensionTest::Project> project = adoptRef(new ExtensionTest::Project);
    OPtr<ExtensionTest::TrackVisibility> visibility = adoptRef(new ExtensionTest::TrackVisibility(project->face()));
    OPtr<ExtensionTest::MixerObject> mixer = adoptRef(new ExtensionTest::MixerObject("Track", "AudioChannel"));
};

} // namespace PanelTest
