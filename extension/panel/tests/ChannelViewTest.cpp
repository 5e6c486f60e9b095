#include "extension/panel/tests/PanelHarness.h"
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/model/KIV_Channel.h"
#include "extension/panel/pages/automation/AutomationView.h"
#include "extension/panel/pages/channel/ChannelCommonView.h"
#include "extension/panel/pages/channel/ChannelCuesView.h"
#include "extension/panel/shared/LevelCrossbar.h"
#include "extension/panel/widgets/NumKeyEdit.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/panel/pages/channel/ChannelView.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/popups/ListBoxPopupChannel.h"
#include "extension/panel/widgets/ListBox.h"
#include "extension/panel/widgets/CrossFade.h"

#include "ui/controls/checkboxes/UBitmapCheckBox.h"
#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;

namespace {

constexpr uint32 kKickColor = 0xFF3366CC;

// A channel page that counts its rebinds.
class CountingTab final : public ChannelCommonView {
public:
    CountingTab(ViewManager* manager, Harness& harness, ChannelView* owner)
        : ChannelCommonView(
            manager, harness.host.context(), harness.model.get(), harness.displayManager.get(), owner, nullptr)
    {
    }
    void bindChannelValues() override
    {
        ++binds;
        ChannelCommonView::bindChannelValues();
    }
    void unbindChannelValues() override
    {
        ++unbinds;
        ChannelCommonView::unbindChannelValues();
    }
    int32 binds = 0;
    int32 unbinds = 0;
};

std::string utf8Of(const String& text)
{
    std::string out;
    for (const char16* c = text.wideText(); c && *c; ++c)
        out += char(*c);
    return out;
}

// Page 2 with counting tabs under the main, EQ, cues and quick-control ids, over a mixer of
// two audio channels, a group, an input and an output channel.
class ChannelPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness.host.meterScale();
        harness.host.idleService();
        harness.host.projects();
        ExtensionTest::Mixer& mixer = harness.host.mixer();
        for (const auto& [title, kind] : std::vector<std::pair<std::u16string, std::string>> { { u"Kick", "AudioChannel" },
                 { u"Snare", "AudioChannel" }, { u"Drums", "GroupChannel" }, { u"In 1", "InputChannel" },
                 { u"Main", "OutputChannel" } }) {
            ExtensionTest::MixerObject* channel = mixer.addChild(kind, kind);
            channel->setTitle(title);
            channel->addInt("name", 0, 100, 0);
            channel->addInt("colorspec", INT_MIN, INT_MAX, int32(kKickColor));
            channel->addInt("selected", 0, 1, 0);
            channel->addInt("volume", 0, 100, 50);
            channels.push_back(channel);
        }
        // The first channel's four cue sends.
        ExtensionTest::MixerObject* foldbacks = channels[0]->addChild("Foldbacks", "Foldbacks");
        for (int32 n = 0; n < ChannelCuesView::kCueCount; ++n) {
            ExtensionTest::MixerObject* slot = foldbacks->addChild("Slot", "Slot");
            slot->addInt("on", 0, 1, 0);
            slot->addInt("volume", 0, 100, 10 * n);
            slot->addInt("prePost", 0, 1, 0);
            cueSlots.push_back(slot);
        }
        mixerSelected = &mixer.addInt("selected", 0, 4, 0);
        channels[0]->findValue("selected")->setValueNotify(1, false);
        channelFunction->setImmediate(true);
        harness.displayManager->setChannelFunction(channelFunction.get());
        page = new ChannelView(harness.manager.get(), harness.host.context(), harness.model.get(),
            harness.displayManager.get());
        page->setClock(harness.clock);
        for (int32 id : { ChannelView::kMainTab, ChannelView::kEqTab, ChannelView::kQuickControlTab }) {
            auto* tab = new CountingTab(harness.manager.get(), harness, page);
            tabs.push_back(tab);
            page->addChannelTab(id, tab);
        }
        harness.manager->registerPage(ChannelView::kPageId, page);
        // The panel starts on the page: no cross-fade from the setup page, page 0.
        harness.pageValue->setValue(ChannelView::kPageId);
        harness.start();
        idle();
    }

    // The host's idle call, its pending notifications, and the panel's redraw.
    void idle()
    {
        harness.host.pump().idleCall();
        harness.host.pump().deliver();
        harness.runIdleOnce();
    }

    IUpdateHandler& updates()
    {
        if (!m_updates)
            m_updates = queryHostService<IUpdateHandler>(harness.host.context());
        return *m_updates;
    }

    CountingTab& mainTab() { return *tabs[0]; }

    Harness harness;
    OPtr<UIntValue> channelFunction = adoptRef(new UIntValue(0, 3));
    std::vector<ExtensionTest::MixerObject*> channels;
    std::vector<ExtensionTest::MixerObject*> cueSlots;
    UIntValue* mixerSelected = nullptr;
    ChannelView* page = nullptr;
    std::vector<CountingTab*> tabs;

private:
    OPtr<IUpdateHandler> m_updates;
};

TEST_F(ChannelPage, TheChooserNumbersTheChannelsAndSelectsTheChosenOneInTheHost)
{
    ASSERT_TRUE(page->isActive());
    ASSERT_TRUE(mainTab().isActive());
    std::vector<std::string> rows;
    for (const String& text : page->channelPopup()->list()->texts())
        rows.push_back(utf8Of(text));
    // Input and output by name; the others numbered together in mixer order.
    EXPECT_EQ(rows, (std::vector<std::string> { "1 Kick", "2 Snare", "3 Drums", "In 1", "Main" }));
    EXPECT_EQ(page->markedChannel(), channels[0]->face());
    EXPECT_EQ(page->channelPopup()->chosen(), 0);

    ExtensionTest::Mixer& mixer = harness.host.mixer();
    // Choosing the channel shown writes nothing.
    page->channelPopup()->listItemChosen(page->channelPopup()->list(), 0);
    EXPECT_TRUE(mixer.modesSet.empty());

    mixer.mode = 1;
    page->channelPopup()->listItemChosen(page->channelPopup()->list(), 2);
    EXPECT_EQ(channels[0]->selected(), 0);
    EXPECT_EQ(channels[2]->selected(), 1);
    EXPECT_EQ(mixer.modesSet, (std::vector<int32> { 3, 3, 1 }));
    // A row past the end writes nothing.
    page->channelPopup()->listItemChosen(page->channelPopup()->list(), 9);
    EXPECT_EQ(mixer.modesSet.size(), 3u);
}

TEST_F(ChannelPage, TheChannelFunctionValueAndTheTabsFollowEachOther)
{
    struct Step {
        int32 function;
        int32 tab;
    };
    // 3 EQ; 2 dynamics; 0 selects nothing.
    for (const Step& step : { Step { 3, ChannelView::kEqTab }, Step { 2, ChannelView::kDynamicsTab }, Step { 0, ChannelView::kDynamicsTab } }) {
        channelFunction->setValueNotify(step.function, true);
        EXPECT_EQ(page->currentIndex(), step.tab) << step.function;
    }
    // The next tab of the dynamics tab is the sends tab.
    EXPECT_TRUE(page->selectNextTab());
    EXPECT_EQ(page->currentIndex(), ChannelView::kSendsTab);
    // A tab touched while shown writes the value: the cue tab none, the EQ tab 3.
    page->tabValue()->setValueNotify(ChannelView::kCuesTab, true);
    EXPECT_EQ(page->currentIndex(), ChannelView::kCuesTab);
    EXPECT_EQ(channelFunction->getValue(), 0);
    EXPECT_TRUE(page->selectTab(ChannelView::kEqTab));
    EXPECT_EQ(channelFunction->getValue(), 3);
    // A tab without a page is refused and writes nothing.
    EXPECT_FALSE(page->selectTab(ChannelView::kInsertPluginTab + 1));
    EXPECT_EQ(channelFunction->getValue(), 3);
    EXPECT_EQ(page->currentIndex(), ChannelView::kEqTab);
    // The insert plug-in tab shows the send plug-in tab's page and writes the plug-in's 1.
    EXPECT_TRUE(page->selectTab(ChannelView::kInsertPluginTab));
    EXPECT_EQ(channelFunction->getValue(), 1);
    EXPECT_EQ(page->currentTab(), page->tabAt(ChannelView::kSendPluginTab));
    ASSERT_TRUE(page->selectTab(ChannelView::kEqTab));
    // The next tab of the quick controls wraps to the main tab.
    ASSERT_TRUE(page->selectTab(ChannelView::kQuickControlTab));
    EXPECT_TRUE(page->selectNextTab());
    EXPECT_EQ(page->currentIndex(), ChannelView::kMainTab);
    // Hidden, the page writes 0; shown again on the EQ tab it writes 3.
    ASSERT_TRUE(page->selectTab(ChannelView::kEqTab));
    harness.pageValue->setValueNotify(AutomationView::kPageId, true);
    harness.runIdleOnce();
    EXPECT_FALSE(page->isActive());
    EXPECT_EQ(channelFunction->getValue(), 0);
    harness.pageValue->setValueNotify(ChannelView::kPageId, true);
    EXPECT_EQ(channelFunction->getValue(), 3);
}

TEST_F(ChannelPage, ThePagesFollowTheHostSelectionAtTheNextIdleCallAndRedrawOnlyWhatChanged)
{
    CountingTab& tab = mainTab();
    EXPECT_EQ(tab.hostChannel(), channels[0]->face());
    EXPECT_EQ(harness.pixel(10, 38), kKickColor & 0xFFFFFF);
    harness.runIdleOnce();

    mixerSelected->setValueNotify(1, false);
    EXPECT_EQ(tab.hostChannel(), channels[0]->face());
    const int32 binds = tab.binds;
    harness.host.pump().idleCall();
    EXPECT_EQ(tab.hostChannel(), channels[1]->face());
    EXPECT_EQ(tab.binds, binds + 1);
    EXPECT_EQ(page->markedChannel(), channels[1]->face());
    EXPECT_TRUE(harness.manager->wholePanelDirty());
    idle();
    const int32 settled = tab.binds;
    idle();
    EXPECT_EQ(tab.binds, settled);

    // The colour redraws only the colour box, the name only the name area.
    EXPECT_FALSE(harness.manager->wholePanelDirty());
    channels[1]->findValue("colorspec")->setValueNotify(int32(0xFF00FF00), true);
    harness.host.pump().deliver();
    EXPECT_EQ(harness.manager->pendingRect(), URect(ChannelCommonView::kColorBox));
    harness.runIdleOnce();
    EXPECT_EQ(harness.pixel(10, 38), 0x00FF00u);
    channels[1]->findValue("name")->setValueNotify(7, true);
    harness.host.pump().deliver();
    EXPECT_EQ(harness.manager->pendingRect(), URect(ChannelCommonView::kNameArea));
    harness.runIdleOnce();
}

// The header's number in its kind's colour, black or grey 505050 for an input or output
// channel, on the channel's colour; black or white only where that colour stands under 3:1 on
// it. Its ink is the pixel of (40,8)-(71,33), right of the kind icon, farthest from the colour.
// The name starts at the name area's left edge, 75.
TEST_F(ChannelPage, TheHeaderWritesTheNumberInItsKindsColourAndTheNameFromTheAreasEdge)
{
    const auto distance = [](uint32 a, uint32 b) {
        int32 sum = 0;
        for (int32 shift : { 0, 8, 16 })
            sum += std::abs(int32((a >> shift) & 0xFF) - int32((b >> shift) & 0xFF));
        return sum;
    };
    struct Case {
        int32 channel;
        uint32 colour;
        uint32 ink;
    };
    const Case cases[] {
        { 0, 0xFFE0E0E0, 0x000000 },
        // Black at 3.9:1 on a mid grey: still black.
        { 0, 0xFF6A6A6A, 0x000000 },
        // Black at 2.6:1 on a dark purple: white.
        { 0, 0xFF402060, 0xFFFFFF },
        { 3, 0xFFE0E0E0, 0x505050 },
        { 4, 0xFFE0E0E0, 0x505050 },
        // The grey at 2.9:1 on the host's default grey: black.
        { 3, 0xFF919E9E, 0x000000 },
    };
    for (const Case& c : cases) {
        channels[size_t(c.channel)]->findValue("colorspec")->setValueNotify(int32(c.colour), false);
        mixerSelected->setValueNotify(c.channel, false);
        idle();
        harness.manager->invalidRect(URect());
        harness.runIdleOnce();
        ASSERT_EQ(mainTab().hostChannel(), channels[size_t(c.channel)]->face());
        uint32 ink = c.colour & 0xFFFFFF;
        for (int32 y = 8; y < 33; ++y) {
            for (int32 x = 40; x < 71; ++x) {
                const uint32 pixel = harness.pixel(x, y);
                ink = distance(pixel, c.colour) > distance(ink, c.colour) ? pixel : ink;
            }
        }
        EXPECT_EQ(ink, c.ink) << "channel " << c.channel << " on " << std::hex << c.colour;
    }
    // The name "0" in white.
    int32 nameLeft = ChannelCommonView::kNameArea.right;
    for (int32 y = ChannelCommonView::kNameArea.top; y < ChannelCommonView::kNameArea.bottom; ++y) {
        for (int32 x = ChannelCommonView::kNameArea.left; x < nameLeft; ++x)
            nameLeft = distance(harness.pixel(x, y), 0xFFFFFF) < 0x60 ? x : nameLeft;
    }
    EXPECT_GE(nameLeft, ChannelCommonView::kNameArea.left);
    EXPECT_LE(nameLeft, ChannelCommonView::kNameArea.left + 2);
}

TEST_F(ChannelPage, AChannelTheHostDestroysIsForgottenWithoutACallOnItsValues)
{
    CountingTab& tab = mainTab();
    ASSERT_EQ(tab.observedChannelValues().size(), 3u);
    harness.runIdleOnce();
    const int32 unbinds = tab.unbinds;
    IValue* name = channels[0]->findValue("name");
    updates().triggerUpdates(name, 2);
    // The host forgets the dependents of what it destroyed.
    std::vector<IValue*> gone;
    for (const char8* value : { "name", "colorspec", "volume" })
        gone.push_back(channels[0]->findValue(value));
    EXPECT_TRUE(tab.observedChannelValues().empty());
    EXPECT_EQ(tab.channel(), nullptr);
    EXPECT_EQ(tab.hostChannel(), nullptr);
    EXPECT_EQ(tab.unbinds, unbinds + 1);
    EXPECT_TRUE(harness.manager->wholePanelDirty());
    for (IValue* value : gone)
        updates().removeDependent(value, nullptr);
    harness.runIdleOnce();
    // Without the shown channel the header area shows the page under it.
    EXPECT_NE(harness.pixel(10, 38), kKickColor & 0xFFFFFF);
}

TEST_F(ChannelPage, TheCueTabShowsTheFourCueSendsAndFocusesACueFieldOnATouchInFieldKeypadMode)
{
    ASSERT_TRUE(page->selectTab(ChannelView::kCuesTab));
    auto* cues = dynamic_cast<ChannelCuesView*>(page->tabAt(ChannelView::kCuesTab));
    ASSERT_NE(cues, nullptr);
    ASSERT_TRUE(cues->isActive());
    for (int32 n = 0; n < ChannelCuesView::kCueCount; ++n) {
        EXPECT_EQ(cues->levelBar(n)->value(), cueSlots[size_t(n)]->findValue("volume")) << n;
        EXPECT_FALSE(cues->usesPreBitmaps(n));
    }
    // Post to pre changes both bars of that cue, and a cue switched on lights the bypass star.
    cueSlots[1]->findValue("prePost")->setValueNotify(1, true);
    cueSlots[2]->findValue("on")->setValueNotify(1, true);
    harness.host.pump().deliver();
    EXPECT_TRUE(cues->usesPreBitmaps(1));
    EXPECT_FALSE(cues->usesPreBitmaps(0));
    EXPECT_TRUE(cues->levelBar(2)->isCustomOn() && cues->panBar(2)->isCustomOn());

    // Keypad mode 2: a touch on cue 3's level bar focuses its field and tells the unit.
    harness.keypadMode->setValueNotify(ViewManager::kFieldKeypadMode, true);
    harness.manager->setPendingNumPadMode(2, 0);
    harness.runIdleOnce();
    harness.core.events.clear();
    UPoint touch(100, ChannelCuesView::kLevelBarRect.top + 2 * ChannelCuesView::kCuePitch + 5);
    EXPECT_TRUE(cues->onMouseDown(touch));
    EXPECT_EQ(harness.manager->focusedEdit(), cues->levelEdit(2));
    ASSERT_FALSE(harness.core.events.empty());
    EXPECT_EQ(harness.core.events.back().kind, ViewManager::kFocusStateEvent);
    EXPECT_EQ(harness.core.events.back().value, 1);
    EXPECT_FALSE(cues->levelBar(2)->isTracking());
}

TEST_F(ChannelPage, TheOpenLevelSliderPutsTheChannelLevelOnTheEighthKnobOfEveryChannelPage)
{
    ASSERT_TRUE(page->selectTab(ChannelView::kCuesTab));
    auto* cues = dynamic_cast<ChannelCuesView*>(page->tabAt(ChannelView::kCuesTab));
    ASSERT_NE(cues, nullptr);
    LabelPane::Slot& knob8 = cues->labelPane()->slotData(ChannelCommonView::kLevelSlot);
    EXPECT_EQ(utf8Of(knob8.firstText), "CUE 4 Pan");

    page->levelSliderOpened();
    for (ChannelCommonView* tab : page->pageList())
        EXPECT_TRUE(tab->levelOnKnob8());
    EXPECT_EQ(utf8Of(knob8.firstText), "Level");
    EXPECT_EQ(knob8.mainValue, channels[0]->findValue("volume"));
    EXPECT_TRUE(harness.manager->wholePanelDirty());

    // Closing gives the knob back to cue 4's pan, at once on the shown page.
    page->levelSliderClosing();
    EXPECT_FALSE(cues->levelOnKnob8());
    EXPECT_EQ(utf8Of(knob8.firstText), "CUE 4 Pan");
    EXPECT_EQ(knob8.mainValue, nullptr);
}

// The page over the module's skin.
class SkinnedChannelPage : public ChannelPage {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadPanelSkin());
        ChannelPage::SetUp();
    }
};

TEST_F(SkinnedChannelPage, TheCueTabDrawsItsHeaderTabRowAndCueRows)
{
    ASSERT_TRUE(page->selectTab(ChannelView::kCuesTab));
    cueSlots[1]->findValue("prePost")->setValueNotify(1, true);
    cueSlots[2]->findValue("on")->setValueNotify(1, true);
    harness.host.pump().deliver();
    // The switch cross-fades the old tab page out on the page's own fade timer; until the
    // fade ends its snapshot, the main tab's button on, covers the panel.
    harness.clock.now += CrossFade::kFadeMs;
    FMessage tick("Timer");
    tick.setObject("Timer", page->crossFade().timer(), false);
    page->handleMessage(tick);
    ASSERT_FALSE(page->crossFade().isFading());
    harness.manager->invalidRect(URect());
    harness.runIdleOnce();
    // The tab group turns on the cue tab's button alone, and the panel shows it: the strip's
    // "on" frame (dark blue) on the cue button, its "off" frame (grey) on the main button.
    for (int32 id = 0; id < ChannelView::kTabCount; ++id)
        EXPECT_EQ(page->tabButton(id)->getValueObject()->getValue() != 0, id == ChannelView::kCuesTab) << id;
    constexpr uint32 kTabOffFrame = 0x2C3138;
    constexpr uint32 kTabOnFrame = 0x162D48;
    for (int32 id : { ChannelView::kMainTab, ChannelView::kCuesTab }) {
        const URect& button = page->tabButton(id)->getFrame();
        EXPECT_EQ(harness.pixel(button.left + 10, button.top + 20),
            id == ChannelView::kCuesTab ? kTabOnFrame : kTabOffFrame)
            << id;
    }
    UBitmap* picture = harness.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "channel-cues", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
