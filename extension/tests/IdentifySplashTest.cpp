#include "base/core/object/OPtr.h"
#include "base/objects/files/PlatformResource.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/messages/FMessage.h"
#include "extension/net/KIV_Communication.h"
#include "extension/net/KIV_IdentifyView.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/tests/FixedInterfaceSource.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/window/PlatformScreen.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quillmark;

namespace {

// The idle pass's clock, set by the test.
class SplashClock : public IIdleClock {
public:
    int32 ticks() override { return int32(now); }
    void sleep(int32 milliseconds) override { now += uint32(milliseconds); }
    uint32 now = 1000;
};

// The module's skin in the application's skin holder, as the extension object loads it, and
// a core that was never started: its messages need no network.
struct IdentifySplash : ::testing::Test {
    IdentifySplash()
    {
        PlatformScreen::setHeadlessMonitors({ Rect(0, 0, 1280, 1024) });
        application.application.createDefaultSchemes();
        application.controller.getIdlePass().setClock(&clock);
    }
    ~IdentifySplash() override
    {
        for (UWindow* window : splashes())
            window->closeNow();
        application.platform.tick();
        application.controller.getIdlePass().setClock(nullptr);
        UIWizard::releaseInstance();
        PlatformScreen::setHeadlessMonitors({});
    }

    static bool loadSkin()
    {
        PlatformResource archive(PlatformResource::kRawData, u"KIV.qrf", nullptr);
        return UIWizard::instance().loadFromArchive(archive);
    }
    void identify()
    {
        FMessage message("MsgIdentify");
        core->notify(&message);
    }
    // The popup messages shown now.
    static std::vector<UWindow*> splashes()
    {
        std::vector<UWindow*> shown;
        for (auto it = UDesktop::instance()->getWindows().newIterator(); !it->done();) {
            auto* window = static_cast<UWindow*>(static_cast<UView*>(it->next()));
            int64 marked = 0;
            if (window->attributes().getInt(UPopupWindow::kPopupMessageAttribute, marked) && !window->isClosing())
                shown.push_back(window);
        }
        return shown;
    }
    void passAt(uint32 tick)
    {
        clock.now = tick;
        application.platform.tick();
    }

    AppTest::ApplicationFixture application;
    SplashClock clock;
    FixedInterfaceSource source;
    OPtr<KIV_Communication> core = adoptRef(new KIV_Communication(NetworkSetup::kLumbra, source, false));
};

} // namespace

// "MsgIdentify" shows the skin's identify bitmap centred in a popup that does not take the
// focus and goes after 5 s; a second within that time replaces the first, so one shows.
TEST_F(IdentifySplash, ShowsOneSplashThatGoesByItself)
{
    ASSERT_TRUE(loadSkin());
    identify();
    std::vector<UWindow*> shown = splashes();
    ASSERT_EQ(shown.size(), 1u);
    IPtr<UWindow> first(shown.front());
    ASSERT_TRUE(first->isTypeOf("UPopupWindow", false));
    auto* popup = static_cast<UPopupWindow*>(first.get());
    EXPECT_EQ(popup->getStyle(), uint32(UWindow::kNoActivate | UWindow::kFrame));
    EXPECT_TRUE(popup->hasPopupFlags(UPopupWindow::kCloseOnDeactivate | UPopupWindow::kCloseOnClick));
    EXPECT_EQ(popup->getAutoCloseTimeout(), KIV_Communication::kIdentifySplashMs);
    ASSERT_EQ(popup->getSubviewCount(), 1);
    EXPECT_TRUE(popup->getFirstSubview()->isTypeOf("KIV_IdentifyView", false));
    URect centred(0, 0, 320, 120);
    UDesktop::instance()->centerOnCurrentMonitor(centred);
    EXPECT_EQ(popup->getFrame(), centred);
    EXPECT_EQ(popup->getFirstSubview()->getFrame(), URect(0, 0, 320, 120));

    passAt(3000);
    identify();
    shown = splashes();
    ASSERT_EQ(shown.size(), 1u) << "one splash, not two";
    EXPECT_NE(shown.front(), first.get());
    EXPECT_TRUE(first->isClosing());
    passAt(3000 + KIV_Communication::kIdentifySplashMs);
    EXPECT_TRUE(splashes().empty()) << "gone by itself";

    FMessage other("MsgChangeNIC");
    EXPECT_EQ(core->notify(&other), 0);
    EXPECT_TRUE(splashes().empty());
}

// Without the bitmap in the skin nothing shows.
TEST_F(IdentifySplash, WithoutTheBitmapNothingShows)
{
    identify();
    EXPECT_TRUE(splashes().empty());
}

// The view is as large as its bitmap and draws it; without one it is a plain empty view.
TEST_F(IdentifySplash, TheViewTakesItsBitmapsSize)
{
    ASSERT_TRUE(loadSkin());
    UBitmap* bitmap = UIWizard::instance().getDescription()->getBitmap(KIV_Communication::kIdentifyBitmap);
    ASSERT_NE(bitmap, nullptr);
    OPtr<KIV_IdentifyView> view = adoptRef(new KIV_IdentifyView(bitmap));
    EXPECT_EQ(view->getFrame(), URect(0, 0, 320, 120));
    EXPECT_TRUE(view->draw(view->getFrame()));
    OPtr<KIV_IdentifyView> empty = adoptRef(new KIV_IdentifyView(nullptr));
    EXPECT_EQ(empty->getFrame(), URect());
}
