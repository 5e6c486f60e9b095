#pragma once

#include "extension/panel/base/TouchPanelView.h"
#include "extension/panel/widgets/ScrollBar.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IProjectNotification.h"

#include <vector>

class KIV_Marker;
class KIV_MarkerTrack;
class KIV_Track;
class ListBoxPopupDouble;
class ListBoxPopupSingle;

namespace Quillmark {
class IHostProjectRegistry;
class IHostServiceDirectory;
class IHostTransport;
class URadioGroup;
class USwitch;
class UTimer;
class UIntValue;
} // namespace Quillmark

// Tab 1 of the transport page: the markers of the project's active marker track as a grid of
// cells, four to a row and three rows at a time, under a timeline strip with a flag for every
// listed marker and a tool row (the host's marker window, the marker track, type and sort
// pull-downs, the marker functions and the scroll buttons). A touch on a cell selects markers
// (select mode) or locates the transport to one (locate mode, which can set the cycle too);
// with the unit's first modifier held, a finger scrolls the grid, and a fling scrolls it on.
// The knobs carry the two modes and the "Invert Sort" and "Auto Scroll" switches.
//
// The list is rebuilt from the host at every project change (any number of markers); a
// project of length 0 or less places no flag, no bar and no locate mark. The tab holds no
// project and no markers while hidden.
//
// Rules of use: the transport page constructs it, calls createContent once, hides it and
// shows it through activate and deactivate; a finger loop ends when the tab is deactivated,
// the panel hidden or its last client gone. Main thread only.
class TransportMarkerView : public TouchPanelView, public Quillmark::IProjectNotification {
    QM_CLASS(TransportMarkerView, TouchPanelView)
    QM_REFCOUNT_METHODS(TouchPanelView)
public:
    // The functions of the function popup's rows.
    enum FunctionType : Quillmark::int32 {
        kRemoveMarker = 0,
        kMoveToCursor = 1,
        kMoveToTrack = 2,
        kReassignPositionMarkers = 3,
        kReassignCycleMarkers = 4,
    };
    enum TouchMode : Quillmark::int32 { kSelectMode = 0,
        kLocateMode = 1 };
    enum TypeFilter : Quillmark::int32 { kAllTypes = 0,
        kPositionMarkers = 1,
        kCycleMarkers = 2 };
    enum SortKey : Quillmark::int32 { kSortById = 0,
        kSortByPosition = 1,
        kSortByDescription = 2 };

    static constexpr Quillmark::int32 kColumns = 4;
    static constexpr Quillmark::int32 kVisibleRows = 3;
    static constexpr Quillmark::uint32 kDefaultColour = 0xFF919E9E;

    TransportMarkerView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager);
    ~TransportMarkerView() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    void createContent() override;
    void activate() override;
    void deactivate() override;
    void closePopups() override;
    void popupEvent(Quillmark::UView* popup) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    // The animation timer's "Timer" steps the scroll.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    // A changed project length; in select mode a redraw at least every 500 ms.
    void onIdle(const Quillmark::uint32* tick) override;

    // IProjectNotification.
    void projectActivated(Quillmark::FUnknown* project) override;
    void projectDeactivated(Quillmark::FUnknown* project) override;
    void projectChanged(Quillmark::FUnknown*) override { }
    void projectClosed(Quillmark::FUnknown* project) override { projectDeactivated(project); }
    Quillmark::tresult canCloseProject(Quillmark::FUnknown*) override { return Quillmark::kResultOk; }

    // The list and the grid, for the tests and the drawing.
    Quillmark::int32 markerCount() const { return Quillmark::int32(m_markers.size()); }
    KIV_Marker* marker(Quillmark::int32 index) const;
    Quillmark::uint32 markerColour(Quillmark::int32 index) const;
    Quillmark::int32 gridRows() const { return (markerCount() + kColumns - 1) / kColumns; }
    Quillmark::int32 highestFirstRow() const;
    Quillmark::int32 topRow() const { return m_topRow; }
    double scrollPosition() const { return m_scrollPosition; }
    bool isAnimating() const { return m_animating; }
    Quillmark::int32 currentMarker() const { return m_currentMarker; }
    Quillmark::int32 touchedMarker() const { return m_touchedMarker; }
    Quillmark::int32 locateBarOffset() const { return m_locateBarOffset; }
    double projectLength() const { return m_projectLength; }
    Quillmark::UIntValue* touchMode() const { return m_touchMode.get(); }
    Quillmark::IValue* knobFlag(Quillmark::int32 index) const;
    Quillmark::USwitch* scrollUpButton() const { return m_scrollUp.get(); }
    Quillmark::USwitch* scrollDownButton() const { return m_scrollDown.get(); }
    Quillmark::USwitch* functionButton() const { return m_functionButton.get(); }
    Quillmark::USwitch* trackButton() const { return m_trackButton.get(); }
    ListBoxPopupSingle* typePopup() const { return m_typePopup.get(); }
    ListBoxPopupSingle* sortPopup() const { return m_sortPopup.get(); }
    ListBoxPopupDouble* functionPopup() const { return m_functionPopup.get(); }
    const std::vector<FunctionType>& functions() const { return m_functions; }
    // The list index of the cell under the point, -1 for none.
    Quillmark::int32 cellAt(const Quillmark::Point& point) const;
    // The x in the strip of a time: 0 when the project has no length.
    Quillmark::int32 stripX(double time, Quillmark::int32 width) const;
    void rebuildMarkerList();
    void followPosition();
    // -1 up, 1 down.
    void scrollByButton(Quillmark::int32 direction);

private:
    Quillmark::IValue* transportValue(const Quillmark::char8* name);
    void createButtons();
    void createLabelPane();
    Quillmark::USwitch* addSwitch(const Quillmark::URect& rect, const Quillmark::char8* bitmap, Quillmark::int32 style);
    void attachPopups(bool attach);
    void watchProject(Quillmark::FUnknown* project);
    void collectMarkerTracks();
    void collectMarkers();
    void sortMarkers();
    void takeColours();
    void watchActiveTrackObject();
    bool trackLocked(KIV_Track* track) const;
    static bool objectLocked(Quillmark::FUnknown* object);
    void enableScrollButtons();
    void startAnimation(double from);
    void stopAnimation();
    void stepAnimation();
    void openTrackPopup();
    void openFunctionPopup();
    void chooseFunction();
    void chooseMoveTarget();
    // Runs the function on the touched marker alone in locate mode, on the host's selection
    // in select mode, keeping the other markers' selection.
    void runOnMarkers(FunctionType function, KIV_MarkerTrack* target);
    bool runFunction(FunctionType function, KIV_MarkerTrack* target);
    void modeChanged();
    bool isSelected(Quillmark::int32 index) const;
    void touchMarker(Quillmark::int32 index, bool selectTo, bool exclusive);
    void locate(Quillmark::int32 index);
    bool modifierHeld(Quillmark::int32 bit) const;
    void dragScroll(Quillmark::int32 y0);
    void stroke(const Quillmark::UPoint& start);
    void renderStrip();
    void drawToolTexts(Quillmark::UDrawDevice& port, const Quillmark::URect& update);
    void drawCells(Quillmark::UDrawDevice& port);
    void drawCell(Quillmark::UDrawDevice& port, Quillmark::int32 index, Quillmark::int32 column, Quillmark::int32 y);
    Quillmark::UBitmap* cellBitmap(Quillmark::int32 index) const;
    void markStripDirty() { m_stripDirty = true; }

    Quillmark::OPtr<Quillmark::IHostServiceDirectory> m_directory;
    Quillmark::OPtr<Quillmark::IHostTransport> m_transport;
    Quillmark::OPtr<Quillmark::IHostProjectRegistry> m_projectAccess;
    bool m_projectListening = false;
    Quillmark::OPtr<Quillmark::UIntValue> m_touchMode;
    Quillmark::int32 m_typeFilter = kAllTypes;
    Quillmark::int32 m_sortKey = kSortByPosition;
    Quillmark::int32 m_currentMarker = -1;
    Quillmark::int32 m_touchedMarker = -1;
    Quillmark::int32 m_topRow = 0;
    double m_scrollPosition = 0;
    // Observed while the tab is shown.
    Quillmark::IPtr<Quillmark::FUnknown> m_project;
    double m_projectLength = 0;
    std::vector<Quillmark::IPtr<KIV_Track>> m_markerTracks;
    KIV_MarkerTrack* m_activeMarkerTrack = nullptr;
    // The host's object of the active marker track, observed; forgotten when it goes.
    Quillmark::FUnknown* m_activeTrackObject = nullptr;
    // The listed markers in display order (index = cell number), and their colours.
    std::vector<Quillmark::IPtr<KIV_Marker>> m_markers;
    std::vector<Quillmark::uint32> m_colours;
    std::vector<FunctionType> m_functions;
    std::vector<KIV_MarkerTrack*> m_moveTargets;
    Quillmark::IPtr<Quillmark::IValue> m_time;
    Quillmark::IPtr<Quillmark::IValue> m_cycleStart;
    Quillmark::IPtr<Quillmark::IValue> m_cycleEnd;
    Quillmark::IPtr<Quillmark::IValue> m_timeFormat;
    Quillmark::IPtr<Quillmark::IValue> m_cycleOnLocate;
    Quillmark::int32 m_locateBarOffset = 0;
    std::vector<Quillmark::IPtr<Quillmark::UBitmap>> m_bitmaps;
    Quillmark::OPtr<Quillmark::IValue> m_knobFlags[4];
    Quillmark::IPtr<Quillmark::USwitch> m_markButton;
    Quillmark::IPtr<Quillmark::USwitch> m_trackButton;
    Quillmark::IPtr<Quillmark::USwitch> m_typeButton;
    Quillmark::IPtr<Quillmark::USwitch> m_sortButton;
    Quillmark::IPtr<Quillmark::USwitch> m_functionButton;
    Quillmark::IPtr<Quillmark::USwitch> m_scrollUp;
    Quillmark::IPtr<Quillmark::USwitch> m_scrollDown;
    Quillmark::OPtr<ScrollBar> m_scrollBar;
    Quillmark::OPtr<ListBoxPopupSingle> m_trackPopup;
    Quillmark::OPtr<ListBoxPopupSingle> m_typePopup;
    Quillmark::OPtr<ListBoxPopupSingle> m_sortPopup;
    Quillmark::OPtr<ListBoxPopupDouble> m_functionPopup;
    bool m_stripDirty = false;
    Quillmark::OPtr<Quillmark::UBitmap> m_strip;
    bool m_animating = false;
    Quillmark::OPtr<Quillmark::UTimer> m_timer;
    bool m_dragging = false;
    Quillmark::uint32 m_lastBlinkRedraw = 0;
};
