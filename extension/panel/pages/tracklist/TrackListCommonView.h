#pragma once

#include "extension/panel/base/TouchPanelView.h"
#include "extension/panel/widgets/DragSamples.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IProjectNotification.h"
#include "base/modules/trackmixer/ITrackVisibility.h"

#include <map>
#include <vector>

class ITrackListTabOwner;
class KIV_Track;

namespace Quillmark {
class IHostProjectRegistry;
class IHostServiceDirectory;
class IHostTransport;
class USwitch;
class UTimer;
} // namespace Quillmark

// The common base of the track-list page's tabs: it holds, while the tab is active, the
// host's active project and that project's track visibility with two cached per-track
// answers, the function mode the page writes, the listen mode of "SoloListen", the
// transport's "record", the two scroll buttons with an eased scroll animation on a 20 ms
// timer, and a rebuild mark: a change of the project or a vanished track marks the tab's rows
// stale, and the next draw or idle pass rebuilds them with rebuildTrackList.
//
// Rules of use: a tab derives from it, implements clearTrackList and rebuildTrackList, ends
// its createContent with this class's, and handles the scroll buttons in its notify (setting
// the scroll target and starting the scroll timer). The page (or the tab value) activates and
// deactivates it. The visibility answers are asked of the host once per track until the
// visibility object reports a change or the tab is hidden. Main thread only.
class TrackListCommonView : public TouchPanelView,
                            public Quillmark::IProjectNotification,
                            public Quillmark::TrackMixer::ITrackVisibilityListener {
    QM_CLASS(TrackListCommonView, TouchPanelView)
    QM_REFCOUNT_METHODS(TouchPanelView)
public:
    // The function modes the page writes.
    enum FunctionMode : Quillmark::int32 { kSelectMode,
        kMuteMode,
        kSoloMode,
        kRecordArmMode,
        kVisibilityMode };
    static constexpr Quillmark::int32 kScrollStepMs = 20;
    // The share of the remaining distance each scroll tick closes, and where it stops.
    static constexpr double kScrollEase = 0.25;
    static constexpr double kScrollStop = 0.01;
    // How far back the pointer readings that give a fling reach.
    static constexpr Quillmark::int32 kFlingWindowMs = 300;
    // How far a drag may pull the grid beyond its first or highest row, in rows.
    static constexpr double kDragOvershoot = 0.25;
    static const Quillmark::URect kScrollUpRect;
    static const Quillmark::URect kScrollDownRect;

    // owner is the track-list page that holds the tab (not counted; null in a tab of its own).
    TrackListCommonView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, ITrackListTabOwner* owner);
    ~TrackListCommonView() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // "SoloListen", "record", the scroll buttons and the scroll timer.
    void createContent() override;
    void activate() override;
    void deactivate() override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    // Rebuilds the rows first when they are stale.
    bool draw(const Quillmark::URect& update) override;
    void onIdle(const Quillmark::uint32* milliseconds) override;

    // Stops observing the tab's track objects and values.
    virtual void clearTrackList() = 0;
    // Rebuilds the tab's rows from the host.
    virtual void rebuildTrackList() = 0;

    // The visibility object's answers for the track (cached); false for a null track, without
    // a visibility object, or for a host track that answers no ITrackNode.
    bool isTrackFiltered(KIV_Track* track);
    bool isTrackHidden(KIV_Track* track);
    // Hides or shows the track, a folder with everything inside it.
    void setTrackHidden(KIV_Track* track, bool hide);
    // Appends the track and, for a folder, every track inside it, depth first.
    static void collectFolderTracks(
        std::vector<Quillmark::TrackMixer::ITrackNode*>& list, Quillmark::TrackMixer::ITrackNode* track);
    // Re-reads the project's visibility object (TrackVisibilityLink::follow).
    void refreshTrackVisibility();

    // IProjectNotification
    void projectActivated(Quillmark::FUnknown* project) override;
    void projectDeactivated(Quillmark::FUnknown* project) override;
    void projectChanged(Quillmark::FUnknown*) override { }
    void projectClosed(Quillmark::FUnknown* project) override;
    Quillmark::tresult canCloseProject(Quillmark::FUnknown*) override { return Quillmark::kResultOk; }
    // ITrackVisibilityListener
    void visibilityChanged(Quillmark::TrackMixer::ITrackVisibility* sender, Quillmark::int32 code) override;

    Quillmark::int32 functionMode() const { return m_functionMode; }
    void setFunctionMode(Quillmark::int32 mode) { m_functionMode = mode; }
    ITrackListTabOwner* owner() const { return m_owner; }
    Quillmark::FUnknown* project() const { return m_project; }
    Quillmark::TrackMixer::ITrackVisibility* visibility() const { return m_visibility; }
    bool listenMode() const { return m_listenMode; }
    Quillmark::FUnknown* recordValue() const { return m_recordValue; }
    bool rebuildNeeded() const { return m_rebuildNeeded; }
    size_t cachedAnswers() const { return m_filteredCache.size() + m_hiddenCache.size(); }
    Quillmark::USwitch* scrollUpButton() const { return m_scrollUp.get(); }
    Quillmark::USwitch* scrollDownButton() const { return m_scrollDown.get(); }
    Quillmark::UTimer* scrollTimer() const { return m_scrollTimer.get(); }
    bool isScrolling() const { return m_scrolling; }
    double scrollPosition() const { return m_scrollPosition; }
    Quillmark::int32 scrollTarget() const { return m_scrollTarget; }
    // The tab's rows: the first shown at rest, and the highest that can come first.
    Quillmark::int32 firstRow() const { return scrollTarget(); }
    virtual Quillmark::int32 highestFirstRow() const = 0;
    // The rows of the tab's grid.
    virtual Quillmark::int32 gridRows() const = 0;
    bool isDragging() const { return m_dragging; }

protected:
    // Starts the eased scroll from the current position to target; false (and no
    // animation) when the timer cannot start.
    bool startScroll(Quillmark::int32 target);
    void setScrollPosition(double position) { m_scrollPosition = position; }
    // The row the tab shows at rest (and the scroll animation moves to).
    void setScrollTarget(Quillmark::int32 target) { m_scrollTarget = target; }
    void stopScroll();
    // Empties both answer caches.
    void clearVisibilityCaches();
    // The rows are stale: rebuilt at the next draw or idle pass.
    void markRebuildNeeded() { m_rebuildNeeded = true; }
    // A rebuild run at once makes a pending one needless.
    void clearRebuildNeeded() { m_rebuildNeeded = false; }
    // The unit's modifier keys held, 0 without a display manager.
    Quillmark::int32 modifiers() const;
    // A press of a scroll button (sender is its value, on) moves the tab by one row; false for
    // another sender.
    bool scrollByButton(Quillmark::CmObject* sender);
    // Moves the tab by step rows, eased; a step past the first or highest row does nothing.
    void scrollByRow(Quillmark::int32 step);
    // Enables each scroll button while there are rows its way.
    void updateScrollButtons();
    // Where a fling after a drag counts from.
    enum FlingBase { kFromTouchRow,
        kFromRestRow };
    // Drags the grid with the touch from start while it lasts and the grid has more rows than
    // pageRows: the position follows the pointer, a row every rowPitch pixels, up to a quarter
    // row beyond either end. Then the tab scrolls to the row the fling gives by rule, counted
    // from the first row at the touch or from the row nearest where the drag ended.
    void dragGrid(const Quillmark::UPoint& start, Quillmark::int32 pageRows, Quillmark::int32 rowPitch,
        const DragSamples::FlingRule& rule, FlingBase base);

private:
    bool cachedAnswer(std::map<Quillmark::TrackMixer::ITrackNode*, bool>& cache, KIV_Track* track, bool filtered);
    void setProject(Quillmark::FUnknown* project);
    void dropVisibility(bool unregister);
    void readListenMode();
    void scrollStep();

    Quillmark::OPtr<Quillmark::IHostServiceDirectory> m_directory;
    Quillmark::OPtr<Quillmark::IHostTransport> m_transport;
    Quillmark::OPtr<Quillmark::IHostProjectRegistry> m_projects;
    ITrackListTabOwner* m_owner;
    Quillmark::int32 m_functionMode = kSelectMode;
    // The registry keeps the project alive while it is active.
    Quillmark::FUnknown* m_project = nullptr;
    // The holder keeps it alive until it reports kVisibilityGone.
    Quillmark::TrackMixer::ITrackVisibility* m_visibility = nullptr;
    bool m_rebuildNeeded = false;
    std::map<Quillmark::TrackMixer::ITrackNode*, bool> m_filteredCache;
    std::map<Quillmark::TrackMixer::ITrackNode*, bool> m_hiddenCache;
    bool m_listenMode = false;
    bool m_registered = false;
    // The transport keeps it alive.
    Quillmark::FUnknown* m_recordValue = nullptr;
    Quillmark::OPtr<Quillmark::USwitch> m_scrollUp;
    Quillmark::OPtr<Quillmark::USwitch> m_scrollDown;
    Quillmark::int32 m_scrollTarget = 0;
    double m_scrollPosition = 0;
    bool m_scrolling = false;
    bool m_dragging = false;
    Quillmark::OPtr<Quillmark::UTimer> m_scrollTimer;
};
