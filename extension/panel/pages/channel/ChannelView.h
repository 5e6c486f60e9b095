#pragma once

#include "extension/panel/pages/channel/IChannelTabOwner.h"
#include "extension/panel/shared/ILevelSliderOwner.h"
#include "extension/panel/base/TouchPanelTabView.h"
#include "extension/panel/widgets/ZSelectedNotification.h"

#include "base/modules/host/IProjectNotification.h"
#include "base/runtime/idle/IIdleHandler.h"

#include <array>
#include <vector>

class ChannelCommonView;
class ListBoxPopupChannel;
class OutputLevelSlider;

namespace Quillmark {
class IHostIdleService;
class IHostProjectRegistry;
class UBitmapCheckBox;
class URadioGroup;
namespace TrackMixer {
class IMixerObject;
}
} // namespace Quillmark

// The Channel page (page id 2): a tab container of the channel pages about the host's
// selected mixer channel, with the row of tab buttons along the top, the channel chooser
// (lists every channel of the project and selects the chosen one in the host), the output
// level slider the tab pages feed, and the link to the unit's channel-function value (EQ,
// dynamics, plug-in), which the page writes when it shows one of those tabs and follows when
// it changes. Alternate tabs (instrument, sampler, sends panner, plug-ins) stand in for a
// main tab, their button in its place, and give way when the page is hidden.
//
// Rules of use: the view manager constructs it and calls createContent once, which makes
// the tab pages of the ids registered in the page's tab table (or added with addChannelTab
// before); a tab id without a page is refused by selectTab. Without the host's meter scale
// the page has no level slider (levelSlider is null). Main thread only.
class ChannelView final : public TouchPanelTabView,
                          public Quillmark::IProjectNotification,
                          public ZSelectedNotification,
                          public Quillmark::IIdleHandler,
                          public ILevelSliderOwner,
                          public IChannelTabOwner {
    QM_CLASS(ChannelView, TouchPanelTabView)
    QM_REFCOUNT_METHODS(TouchPanelTabView)
public:
    static constexpr Quillmark::int32 kPageId = 2;
    static constexpr Quillmark::int32 kTabCount = 13;
    // The channel-function values.
    enum ChannelFunction : Quillmark::int32 { kNoFunction = 0,
        kPluginFunction = 1,
        kDynamicsFunction = 2,
        kEqFunction = 3 };
    // The mixer's selection mode while the page changes "selected" values.
    static constexpr Quillmark::int32 kSelectingMode = 3;
    static constexpr Quillmark::Rect kTabRow { 175, 0, 758, 42 };

    ChannelView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager);
    ~ChannelView() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Adds page (taking over the caller's reference) under a tab id before createContent.
    void addChannelTab(Quillmark::int32 id, ChannelCommonView* page);

    void createContent() override;
    bool selectTab(Quillmark::int32 id) override;
    bool selectNextTab() override;
    void activate() override;
    void deactivate() override;
    void closePopups() override;
    void popupEvent(Quillmark::UView* popup) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;

    // Puts the channel level on the eighth knob of every channel page.
    void reserveLabelSlot7();

    // ILevelSliderOwner.
    void levelSliderOpened() override;
    void levelSliderClosing() override;

    // IChannelTabOwner (with selectTab and closePopups).
    void addTabOverlay(Quillmark::UView* view) override;
    OutputLevelSlider* levelSlider() const override { return m_levelSlider; }
    bool channelChooserOpen() const override;
    TabContext& tabContext() override { return m_tabContext; }

    // IProjectNotification.
    void projectActivated(Quillmark::FUnknown* project) override;
    void projectDeactivated(Quillmark::FUnknown* project) override;
    void projectChanged(Quillmark::FUnknown*) override { }
    void projectClosed(Quillmark::FUnknown* project) override;
    Quillmark::tresult canCloseProject(Quillmark::FUnknown*) override;

    // IIdleHandler: follows the host selection while active.
    void onIdle() override;

    ListBoxPopupChannel* channelPopup() const { return m_channelPopup.get(); }
    const std::vector<ChannelCommonView*>& pageList() const { return m_pageList; }
    Quillmark::TrackMixer::IMixerObject* markedChannel() const { return m_markedChannel.get(); }
    Quillmark::UBitmapCheckBox* tabButton(Quillmark::int32 id) const { return m_tabButtons[size_t(id)]; }

private:
    enum AlternateTab { kInstrumentFlag,
        kSamplerFlag,
        kSendsPanFlag,
        kPluginFlag,
        kFlagCount };

    void buildTabButtons();
    void writeChannelFunction(Quillmark::int32 value);
    // The button an alternate tab shows, and the one it replaces.
    Quillmark::UBitmapCheckBox* alternateButton(AlternateTab tab) const;
    Quillmark::UBitmapCheckBox* replacedButton(AlternateTab tab) const;
    void dropAlternate(AlternateTab tab);
    void raiseAlternate(AlternateTab tab);
    void closeChooser(bool slide);
    void rebuildChannelList();
    void markShownChannel();
    // The tracker's mixer channel, or the first channel whose "selected" is set while the
    // tracker has a selected track.
    Quillmark::TrackMixer::IMixerObject* shownChannel();
    void chooseChannel(Quillmark::int32 row);
    void watchProject(Quillmark::FUnknown* project);
    void forgetProject();

    TabContext m_tabContext;
    Quillmark::OPtr<Quillmark::IHostProjectRegistry> m_projectService;
    Quillmark::OPtr<Quillmark::IHostIdleService> m_idleService;
    Quillmark::IPtr<Quillmark::IValue> m_channelFunctionValue;
    std::vector<ChannelCommonView*> m_pageList;
    std::array<bool, kFlagCount> m_alternateShown {};
    Quillmark::FUnknown* m_watchedProject = nullptr;
    Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> m_mixerObject;
    Quillmark::IPtr<Quillmark::IValue> m_mixerSelectedValue;
    std::vector<Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject>> m_channelObjects;
    Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> m_markedChannel;
    bool m_channelListDirty = false;
    bool m_projectListening = false;
    bool m_idleRegistered = false;
    // Held by the page's view tree.
    std::array<Quillmark::UBitmapCheckBox*, kTabCount> m_tabButtons {};
    Quillmark::OPtr<ListBoxPopupChannel> m_channelPopup;
    // Held by the page's view tree.
    OutputLevelSlider* m_levelSlider = nullptr;
};
