#pragma once

// The fixture of the tests of one page of the keypad popup (KeypadPageTest), and the popup's
// fade and the narrow text that the keypad tests share.
#include "extension/panel/tests/PanelHarness.h"

#include "extension/panel/base/NumKeyPopup.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/tests/support/SettingsFile.h"

#include "ui/application/timers/UTimer.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/input/UKeyCode.h"

#include "base/core/string/CodePage.h"
#include "base/core/string/String.h"
#include "base/objects/files/FNPath.h"
#include "base/runtime/messages/FMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace PanelTest {

// A page's text of digits and signs as a narrow string.
inline std::string narrowText(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

// The popup's fade timer ticks after ms of the clock, then the panel's idle pass runs.
inline void tickPopupFade(Harness& panel, NumKeyPopup& popup, Quillmark::int32 ms)
{
    panel.clock.now += ms;
    Quillmark::FMessage tick("Timer");
    tick.setObject("Timer", &popup.fadeTimer(), false);
    popup.handleMessage(tick);
    panel.runIdleOnce();
}

// The keypad popup's page of Page::kMode over the panel harness with the module's skin, the
// console setup in the host's object tree and a flat page under the popup, none of the
// module's pages beside it. A test's fixture fills the host in its SetUp after the base's and
// starts the panel with start(). The harness closes in TearDown, before the fixture's own
// objects (projects, tracks) that its pages watch.
template<class Page>
class KeypadPageTest : public ::testing::Test {
protected:
    static constexpr Quillmark::int32 kFlatPageId = 1;
    static constexpr Quillmark::uint32 kFlatPageColour = 0xFF203040;

    // The view manager serves product.
    explicit KeypadPageTest(IUnitCommunication::HostProductKind product = IUnitCommunication::kLumbra)
        : m_harness(std::make_unique<Harness>(std::vector<std::string> {}, product, std::vector<Quillmark::int32> {}))
    {
    }
    void SetUp() override
    {
        Quillmark::String path(QM_DESKBRIDGE_SKIN_FOLDER "/skin.xml");
        path.toWideString(Quillmark::kCodePageUtf8);
        ASSERT_TRUE(Quillmark::UIWizard::instance().loadFromPath(Quillmark::FNPath(path.wideText(), Quillmark::FPath::kFile)));
        panel.host.objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(setup.get()));
        panel.addFlatPage(kFlatPageId, kFlatPageColour);
        panel.pageValue->setValue(kFlatPageId);
    }
    void TearDown() override
    {
        setup->terminate();
        Quillmark::UIWizard::releaseInstance();
        m_harness.reset();
    }
    // Starts the panel with the keypad in the page's mode; the page has the input.
    void start()
    {
        panel.start();
        popup = panel.manager->keypadPopup();
        panel.keypadMode->setValue(Page::kMode);
        page = static_cast<Page*>(popup->inputPage());
        ASSERT_NE(page, nullptr);
    }
    // A key pressed and let go on the unit's keypad; whether the panel took it.
    bool press(const Quillmark::UKeyCode& key)
    {
        const bool handled = panel.manager->onKeyDown(key);
        panel.manager->onKeyUp(key);
        return handled;
    }
    void type(const Quillmark::char16* keys)
    {
        for (const Quillmark::char16* key = keys; *key; ++key)
            press(Quillmark::UKeyCode(*key, Quillmark::UKeyCode::kNoKey, 0));
    }
    bool named(Quillmark::uint8 key) { return press(Quillmark::UKeyCode(0, key, 0)); }
    void fade(Quillmark::int32 ms) { tickPopupFade(panel, *popup, ms); }
    // Runs the closing fade to its end, so that the next key opens the page afresh.
    void finishFade() { fade(NumKeyPopup::kCloseFadeMs); }

    // Made before the setup, which reads the settings files.
    ExtensionTest::SettingsFile settings;
    Quillmark::OPtr<KIV_Setup> setup = Quillmark::adoptRef(new KIV_Setup);

private:
    std::unique_ptr<Harness> m_harness;

protected:
    Harness& panel = *m_harness;
    NumKeyPopup* popup = nullptr;
    Page* page = nullptr;
};

} // namespace PanelTest
