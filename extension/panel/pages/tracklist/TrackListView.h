#pragma once

#include "extension/panel/base/TouchPanelTabView.h"
#include "extension/panel/pages/tracklist/ITrackListTabOwner.h"

#include "extension/model/CR_Device.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/templates/TArray.h"
#include "base/modules/host/IProjectNotification.h"
#include "base/modules/trackmixer/ITrackVisibility.h"

#include <array>
#include <vector>

class KIV_Track;
class ListBoxPopupWide;
class PanelPopupNarrow;
class TrackListCommonView;
class TrackListTrackView;

namespace Quillmark {
class IHostProjectRegistry;
class IHostServiceDirectory;
class UBitmap;
class UBitmapCheckBox;
class UIntValue;
class USwitch;
} // namespace Quillmark

// Page 1 of the touch panel: the host's tracks in tabs, and above them the function that a
// touch on a track has (select, mute, solo, record arm, visibility), chosen by the mode
// buttons, the bottom row or the first five knobs. In solo mode it shows the Solo / AFL / PFL
// selector over "SoloListen" and the mixer's "listenPos"; in record-arm mode the buttons that
// arm or disarm every track; in visibility mode the check list of the host's track-type
// filters and the list of its visibility actions, with undo and redo.
//
// Rules of use: the view manager constructs it, calls createContent, hides it and shows it
// under page id 1; pressing the page's unit button again does not change the tab. The tabs
// read the function mode from their member, which the page writes on every change, and
// reach the page as their ITrackListTabOwner. The page holds the active project and its
// track visibility only while it is active. Main thread only.
class TrackListView : public TouchPanelTabView,
                      public Quillmark::IProjectNotification,
                      public Quillmark::TrackMixer::ITrackVisibilityListener,
                      public ITrackListTabOwner {
    QM_CLASS(TrackListView, TouchPanelTabView)
    QM_REFCOUNT_METHODS(TouchPanelTabView)
public:
    static constexpr Quillmark::int32 kPageId = 1;
    static constexpr Quillmark::int32 kTabCount = 3;
    // The tab ids: the folder tab's id 1 stays free until it is built.
    static constexpr Quillmark::int32 kOverviewTab = 0;
    static constexpr Quillmark::int32 kFolderTab = 1;
    static constexpr Quillmark::int32 kTrackTab = 2;
    static constexpr Quillmark::int32 kModeCount = 5;
    static constexpr Quillmark::int32 kFilterCount = 9;
    static constexpr Quillmark::int32 kIdleRedrawMs = 500;
    // The lines of the agent list.
    enum AgentType : Quillmark::int32 { kShowAll,
        kShowSelected,
        kHideSelected,
        kShowUsed,
        kShowPlaying,
        kShowCycle,
        kShowMarked,
        kHideMuted,
        kUndoVisibility,
        kRedoVisibility };
    // The solo selector's choices.
    enum SoloChoice : Quillmark::int32 { kSolo,
        kAfl,
        kPfl };

    TrackListView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager);
    ~TrackListView() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    void createContent() override;
    // The page's unit button does not cycle the track-list tabs.
    bool selectNextTab() override { return false; }
    void activate() override;
    void deactivate() override;
    void closePopups() override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    void onIdle(const Quillmark::uint32* milliseconds) override;
    // The mode's background under the tab base's drawing.
    bool draw(const Quillmark::URect& update) override;
    // The agent list's choice.
    void popupEvent(Quillmark::UView* popup) override;

    // Re-reads the project's visibility object and its type filters.
    void refreshTrackVisibility();
    // True when every type filter the host has is on (none counts as all).
    bool allTrackTypesShown() const;
    // Arms (or disarms) the tracks and, inside every folder among them, its tracks; a folder
    // the host hides is itself left as it is.
    void armTracks(Quillmark::TArray<Quillmark::IPtr<KIV_Track>>& tracks, bool arm);

    // IProjectNotification
    void projectActivated(Quillmark::FUnknown* project) override;
    void projectDeactivated(Quillmark::FUnknown* project) override;
    void projectChanged(Quillmark::FUnknown*) override { }
    void projectClosed(Quillmark::FUnknown* project) override;
    Quillmark::tresult canCloseProject(Quillmark::FUnknown*) override { return Quillmark::kResultOk; }
    // ITrackVisibilityListener
    void visibilityChanged(Quillmark::TrackMixer::ITrackVisibility* sender, Quillmark::int32 code) override;

    Quillmark::UIntValue* functionValue() const { return m_functionValue.get(); }
    Quillmark::UValue* soloValue() const;
    Quillmark::IValue* allTypesValue() const { return m_allTypes.get(); }
    Quillmark::IValue* functionSlotValue(Quillmark::int32 slot) const { return m_slotValues[slot].get(); }
    Quillmark::IValue* filter(Quillmark::int32 index) const { return m_filters[index]; }
    Quillmark::TrackMixer::ITrackVisibility* visibility() const { return m_visibility; }
    Quillmark::FUnknown* project() const { return m_project; }
    const std::vector<Quillmark::int32>& agentTypes() const { return m_agentTypes; }
    Quillmark::USwitch* armAllButton() const { return m_armAll.get(); }
    Quillmark::USwitch* disarmAllButton() const { return m_disarmAll.get(); }
    Quillmark::USwitch* typeButton() const { return m_typeButton.get(); }
    Quillmark::USwitch* agentButton() const { return m_agentButton.get(); }
    Quillmark::UView* soloSelector() const { return m_soloGroup; }
    PanelPopupNarrow* typePopup() const { return m_typePopup.get(); }
    ListBoxPopupWide* agentPopup() const { return m_agentPopup.get(); }
    // The background of the current mode.
    Quillmark::UBitmap* background() const;
    const std::vector<TrackListCommonView*>& tabs() const { return m_tabs; }
    TrackListTrackView* trackTab() const { return m_trackTab; }
    // ITrackListTabOwner.
    void showTrackTab(Quillmark::int32 index, const Quillmark::URect& rect) override;

protected:
    // Adds a track-list tab (taking over the caller's reference) under id; the function mode
    // follows into it.
    void addTrackListTab(Quillmark::int32 id, TrackListCommonView* tab);

private:
    // Adds the two popups to the view manager's subviews, or takes them out.
    void attachPopups(bool attach);
    void createButtons();
    void createPopups();
    void createLabelPane();
    // The overview tab and the track tab under their ids.
    void createTabs();
    void modeChanged();
    void soloChosen(Quillmark::int32 choice);
    void syncSoloSelector(bool compare);
    void armAll(bool arm);
    void openTypePopup();
    void openAgentPopup();
    void runAgent(Quillmark::int32 type);
    void filterChanged(Quillmark::FUnknown* changed);
    void setFilters(bool on);
    void showTypeImage(bool allShown);
    void dropFilters();
    void dropVisibility(bool unregister);
    void setProject(Quillmark::FUnknown* project);
    void enableVisibilityButtons(bool on);
    void closePopupsAnimated();
    bool isFolderHidden(KIV_Track* track) const;

    CR_Device m_mixer;
    Quillmark::OPtr<Quillmark::IHostServiceDirectory> m_directory;
    Quillmark::OPtr<Quillmark::IHostProjectRegistry> m_projects;
    bool m_registered = false;
    // The registry keeps it alive while it is active.
    Quillmark::FUnknown* m_project = nullptr;
    // The holder keeps it and its filters alive until it reports kVisibilityGone.
    Quillmark::TrackMixer::ITrackVisibility* m_visibility = nullptr;
    std::array<Quillmark::IValue*, kFilterCount> m_filters {};
    Quillmark::OPtr<Quillmark::UIntValue> m_functionValue;
    std::vector<TrackListCommonView*> m_tabs;
    // The tab table keeps it.
    TrackListTrackView* m_trackTab = nullptr;
    // The mixer keeps it alive.
    Quillmark::IValue* m_listenPos = nullptr;
    std::vector<Quillmark::int32> m_agentTypes;
    std::array<Quillmark::IPtr<Quillmark::UBitmap>, kModeCount> m_backgrounds;
    Quillmark::IPtr<Quillmark::UBitmap> m_typeOnImage;
    Quillmark::IPtr<Quillmark::UBitmap> m_typeAllImage;
    std::array<Quillmark::IPtr<Quillmark::UBitmap>, 10> m_balls;
    // Held by the page's view tree.
    Quillmark::UView* m_soloGroup = nullptr;
    Quillmark::OPtr<Quillmark::UIntValue> m_soloValue;
    Quillmark::OPtr<Quillmark::USwitch> m_armAll;
    Quillmark::OPtr<Quillmark::USwitch> m_disarmAll;
    Quillmark::OPtr<Quillmark::USwitch> m_typeButton;
    Quillmark::OPtr<Quillmark::USwitch> m_agentButton;
    Quillmark::IPtr<Quillmark::IValue> m_allTypes;
    std::array<Quillmark::IPtr<Quillmark::IValue>, kModeCount> m_slotValues;
    bool m_filterGuard = false;
    Quillmark::int32 m_lastIdleRedraw = 0;
    Quillmark::OPtr<PanelPopupNarrow> m_typePopup;
    Quillmark::OPtr<ListBoxPopupWide> m_agentPopup;
};
