#pragma once

#include "extension/panel/base/TouchPanelView.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IProjectNotification.h"
#include "base/modules/trackmixer/ITrackVisibility.h"

#include <array>
#include <vector>

class KIV_Track;

namespace Quillmark {
class IHostProjectRegistry;
class IHostServiceDirectory;
class IHostTimeValue;
class IViewEventController;
class UFloatDefValue;
class UIntValue;
} // namespace Quillmark

// The transport page's overview tab: the active project as one lane per shown track with its
// events as coloured bars, scaled so that the whole project fits the overview area, and over
// it the host's arrangement window (the zoom object's "leftTime" and "rightTime") as a light
// rectangle with the outside shaded. A finger in the touch band moves the window, moves and
// zooms it, or moves its left or right edge (the four mode buttons); the first three knobs
// move it and set its left and right edge. While the finger or, during playback with
// auto-scroll, one of the three knobs is down, the tab suspends the host's auto-scroll.
//
// Rules of use: the transport page constructs it, calls createContent, hides it and registers
// it as its overview tab. The lanes are rebuilt whenever the project, its length, its zoom
// object, the window or the track visibility changes. The touch loops end when the finger is
// up, the tab deactivated or the panel hidden; they leave no suspension of this tab behind.
// Main thread only.
class TransportOverviewView : public TouchPanelView,
                              public Quillmark::IProjectNotification,
                              public Quillmark::TrackMixer::ITrackVisibilityListener {
    QM_CLASS(TransportOverviewView, TouchPanelView)
    QM_REFCOUNT_METHODS(TouchPanelView)
public:
    enum Mode : Quillmark::int32 { kMove,
        kMoveAndZoom,
        kLeftEdge,
        kRightEdge };
    // The knob slots of the label pane.
    enum Knob : Quillmark::uint8 { kMoveKnob,
        kLeftKnob,
        kRightKnob,
        kKnobCount };
    // One interval of a lane, in the time unit of "leftTime"; colour 0xAARRGGBB.
    struct Item {
        double start;
        double end;
        Quillmark::uint32 colour;
    };
    // One lane: its items in the host's event order.
    struct Row {
        std::vector<Item> items;
        void clear() { items = {}; }
    };
    using Rows = std::vector<Row>;

    static const Quillmark::URect kOverviewArea;
    static constexpr Quillmark::int32 kAreaWidth = 736;
    static constexpr Quillmark::int32 kAreaHeight = 300;
    // The flags of a time write: quiet, or telling the value's dependents.
    static constexpr Quillmark::int32 kQuiet = 0;
    static constexpr Quillmark::int32 kNotify = 1;
    static const Quillmark::URect kTouchBand;
    // The colour of a track whose host object gives none.
    static constexpr Quillmark::uint32 kDefaultColour = 0xFF919E9E;
    // The narrowest window, in time units, and the step of an edge approach per pass.
    static constexpr double kMinimumWidth = 0.001;
    static constexpr double kEdgeStep = 4;
    // The smallest time scale.
    static constexpr double kMinimumScale = 20;
    // Move and zoom: the vertical dead zone and the pixels per halving or doubling, the
    // finger movement that keeps a taken zoom and the rest that lets it go.
    static constexpr Quillmark::int32 kZoomDeadZone = 20;
    static constexpr double kZoomOctave = 15;
    static constexpr Quillmark::int32 kZoomKeepMove = 4;
    static constexpr Quillmark::uint32 kZoomReleaseMs = 500;
    // Pixels: the narrowest window and lane, and the half height of the touch band's light.
    static constexpr Quillmark::int32 kMinimumWindowPixels = 4;
    static constexpr Quillmark::int32 kMinimumLanePixels = 4;
    static constexpr Quillmark::int32 kTouchLightHalf = 20;

    TransportOverviewView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager);
    ~TransportOverviewView() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // The knob values, the mode buttons, the label pane, the knobs' touch values and "start".
    void createContent() override;
    void activate() override;
    void deactivate() override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    void onIdle(const Quillmark::uint32* milliseconds) override;

    // Re-reads the project's length, zoom object and lanes, and redraws.
    void refresh();
    // Follows the project's visibility object (TrackVisibilityLink::follow).
    void refreshTrackVisibility();
    // Sets or clears this tab's suspension of the host's auto-scroll.
    void updateAutoScrollSuspension();
    // The time that the area's width shows; 0 while hidden or without a right time.
    double timeScale() const;
    // The width factor of a vertical finger offset f for the window d..e.
    static double zoomFactor(double f, double d, double e);

    // Appends the lanes of tracks to rows (tracks of kinds 0 to 3 and folders, shown by the
    // visibility object when there is one); a track without a colour takes inherited. A
    // folder's lane is the union of what it holds; a collapsed folder drops its children's.
    static void collectRows(KIV_Model& model, Quillmark::FUnknown* project, Quillmark::TrackMixer::ITrackVisibility* visibility,
        Rows& rows, const std::vector<Quillmark::IPtr<KIV_Track>>& tracks, Quillmark::uint32 inherited);
    // The largest end of all items, 0 for none.
    static double latestEnd(const Rows& rows);

    // IProjectNotification
    void projectActivated(Quillmark::FUnknown* project) override;
    void projectDeactivated(Quillmark::FUnknown* project) override;
    void projectChanged(Quillmark::FUnknown*) override { }
    void projectClosed(Quillmark::FUnknown* project) override;
    Quillmark::tresult canCloseProject(Quillmark::FUnknown*) override { return Quillmark::kResultOk; }
    // ITrackVisibilityListener
    void visibilityChanged(Quillmark::TrackMixer::ITrackVisibility* sender, Quillmark::int32 code) override;

    Quillmark::int32 mode() const { return m_mode; }
    Quillmark::UIntValue* modeValue() const { return m_modeValue.get(); }
    const Rows& rows() const { return m_rows; }
    double projectLength() const { return m_projectLength; }
    double lastEnd() const { return m_latestEnd; }
    Quillmark::FUnknown* zoomObject() const { return m_zoom; }
    Quillmark::IValue* knobValue(Knob knob) const;
    bool isTouching() const { return m_touching; }
    bool isStale() const { return m_stale; }
    bool suspendedByThisTab() const { return m_suspendedHere; }
    Quillmark::int32 pivotY() const { return m_pivotY; }

private:
    // The arrangement window in time units.
    struct Window {
        double left;
        double right;
    };
    // The state of one pointer loop.
    struct Drag {
        Quillmark::IViewEventController* controller;
        Quillmark::UPoint point;
        double t;
    };
    // The state of the Move and zoom gesture's vertical tracking.
    struct ZoomTrack {
        Quillmark::int32 touchY;
        double f = 0;
        bool taken = false;
        Quillmark::uint32 tick = 0;
    };

    void createModeButtons();
    void createLabelPane();
    void setProject(Quillmark::FUnknown* project);
    void takeZoom(Quillmark::FUnknown* zoom);
    void dropZoom();
    void rebuildRows();
    // Re-ranges the three knob values; a slot below threshold is left or, with clear, cleared.
    void rangeKnobs(double threshold, bool clear);
    void applyKnob(Knob knob);
    void clearKnobSlots();
    Quillmark::OPtr<Quillmark::IValue> zoomValue(const Quillmark::char8* name) const;
    bool hasWindow() const { return m_left && m_right; }
    Window window() const;
    void setLeft(double left, Quillmark::int32 flags);
    void setRight(double right, Quillmark::int32 flags);
    void setWindow(double left, double right);
    void moveLeftTo(double left);
    void moveRightTo(double right);
    double timeAt(Quillmark::int32 x) const;
    Quillmark::int32 xOf(double time, double scale) const;
    // One pass of a pointer loop: events processed, pointer read; false when the loop ends.
    bool nextPass(Drag& drag);
    void dragMove(Drag& drag);
    void dragMoveAndZoom(Drag& drag);
    void dragEdge(Drag& drag, bool left);
    void trackZoom(ZoomTrack& zoom, Quillmark::int32 y, Quillmark::uint32 now);
    void drawLanes(double scale);
    void invalidateArea();
    bool knobTouched() const;

    Quillmark::OPtr<Quillmark::IHostServiceDirectory> m_directory;
    Quillmark::OPtr<Quillmark::IHostProjectRegistry> m_projectAccess;
    Quillmark::OPtr<Quillmark::UIntValue> m_modeValue;
    std::array<Quillmark::OPtr<Quillmark::UFloatDefValue>, kKnobCount> m_knobValues;
    // The display manager holds them.
    std::array<Quillmark::IValue*, kKnobCount> m_knobTouches {};
    bool m_hostValueGuard = false;
    bool m_knobGuard = false;
    bool m_suspendedHere = false;
    bool m_touching = false;
    bool m_listening = false;
    Quillmark::int32 m_mode = kMove;
    // The registry keeps it alive while it is active.
    Quillmark::FUnknown* m_project = nullptr;
    // The holder keeps it alive until it reports kVisibilityGone.
    Quillmark::TrackMixer::ITrackVisibility* m_visibility = nullptr;
    bool m_stale = false;
    double m_projectLength = 0;
    double m_latestEnd = 0;
    Quillmark::int32 m_touchBandY = -1;
    Quillmark::int32 m_pivotY = -1;
    Quillmark::OPtr<Quillmark::IValue> m_start;
    // The project keeps the zoom object alive.
    Quillmark::FUnknown* m_zoom = nullptr;
    Quillmark::OPtr<Quillmark::IValue> m_left;
    Quillmark::OPtr<Quillmark::IValue> m_right;
    Quillmark::OPtr<Quillmark::IValue> m_autoScrollButton;
    Quillmark::OPtr<Quillmark::IValue> m_autoScrollSuspended;
    Rows m_rows;
};
