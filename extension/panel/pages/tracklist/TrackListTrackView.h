#pragma once

#include "extension/panel/pages/tracklist/TrackListCommonView.h"
#include "extension/panel/widgets/ScrollBar.h"

#include "base/core/object/IPtr.h"
#include "base/core/templates/TArray.h"

#include <array>
#include <set>
#include <vector>

namespace Quillmark {
class UBitmap;
class UDrawDevice;
} // namespace Quillmark

// The track tab of the track-list page: the host's mixer tracks as tiles, eight to a grid row
// and four grid rows at a time. A stroke of the finger sets the page's function (selection,
// mute, solo or listen, record arm, visibility) on every tile it crosses, exclusively with
// modifier bit 4; with bit 1 a touch drags the grid, and a fling lands on a whole row. The
// overview tab hands a track over with showTrack, which zooms onto its row.
//
// Rules of use: the page makes it as its track tab; the rows follow the host through the
// base's rebuild mark. The stroke and drag loops end when the pointer is released, the tab
// is deactivated or the panel hidden. Main thread only.
class TrackListTrackView : public TrackListCommonView {
    QM_CLASS(TrackListTrackView, TrackListCommonView)
public:
    static constexpr Quillmark::int32 kColumns = 8;
    static constexpr Quillmark::int32 kVisibleRows = 4;
    static constexpr Quillmark::int32 kColumnPitch = 99;
    static constexpr Quillmark::int32 kRowPitch = 76;
    static constexpr Quillmark::int32 kTileWidth = 91;
    static constexpr Quillmark::int32 kTileHeight = 70;
    static constexpr Quillmark::int32 kStrokeStep = 20;
    static constexpr Quillmark::int32 kZoomMs = 250;
    static const Quillmark::URect kListArea;
    static const Quillmark::URect kScrollBarRect;

    TrackListTrackView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, ITrackListTabOwner* owner);
    ~TrackListTrackView() override;

    void createContent() override;
    void deactivate() override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    void clearTrackList() override;
    void rebuildTrackList() override;

    // Scrolls to the track's grid row and zooms from rect onto it.
    void showTrack(Quillmark::int32 index, const Quillmark::URect& rect);
    // The tile under the point, or -1.
    virtual Quillmark::int32 hitTest(const Quillmark::Point& point) const;
    // The tile's state in the current mode; false when it cannot be changed.
    bool getTrackState(Quillmark::int32 index, bool& state);
    virtual bool setTrackState(KIV_Track* track, bool state);
    // Sets the state on each track and on everything inside its folders.
    void setTrackStates(Quillmark::TArray<Quillmark::IPtr<KIV_Track>>& tracks, bool state);
    // What a touch does to a tile: with exclusive every other track gets the opposite first.
    bool applyState(Quillmark::int32 index, bool state, bool exclusive);

    Quillmark::int32 countTracks() const { return Quillmark::int32(m_rows.size()); }
    KIV_Track* track(Quillmark::int32 index) const;
    // Grid rows of the tracks, and the highest first visible row.
    Quillmark::int32 gridRows() const override { return (countTracks() + kColumns - 1) / kColumns; }
    Quillmark::int32 highestFirstRow() const override;
    // The grid's place and the grid rows it shows at rest.
    virtual Quillmark::URect listArea() const { return kListArea; }
    virtual Quillmark::int32 visibleRows() const { return kVisibleRows; }
    bool isZooming() const { return m_zooming; }
    Quillmark::int32 pressedTile() const { return m_pressed; }
    bool isUnavailable(KIV_Track* track);

protected:
    struct Tile {
        Quillmark::int32 index;
        Quillmark::Point origin;
    };

    // Whether the tab shows tiles of the kind (the folder kind is not among them).
    static bool isShownKind(Quillmark::int32 kind);
    // The tiles in drawing order, at rest or at the animated position.
    std::vector<Tile> visibleTiles() const;
    // Background and kind icon, then the details.
    virtual void drawTile(Quillmark::UDrawDevice& port, Quillmark::int32 index, const Quillmark::Point& origin);
    // Mixer number (not of a folder), colour bar, name and the mode's marks.
    void drawTileDetails(Quillmark::UDrawDevice& port, KIV_Track* track, const Quillmark::Point& origin);
    // Clipped to the list area: the tiles and, while dragging or with the drag key, the arrow.
    void drawGrid(Quillmark::UDrawDevice& port, const Quillmark::Point& arrowAt);
    void drawScrollBar(Quillmark::UDrawDevice& port, ScrollBar& bar);
    void dragScroll(const Quillmark::UPoint& start);
    void paintStroke(const Quillmark::UPoint& start, Quillmark::int32 tile);
    // Observes the track's host object and tile values, taking them out of the old sets.
    void observeTrack(KIV_Track* track, std::set<Quillmark::FUnknown*>& oldTracks,
        std::set<Quillmark::FUnknown*>& oldValues, std::set<Quillmark::FUnknown*>& newTracks,
        std::set<Quillmark::FUnknown*>& newValues);
    // Stops observing what the old sets still hold; the new sets become the tab's.
    void replaceObservations(std::set<Quillmark::FUnknown*>& oldTracks, std::set<Quillmark::FUnknown*>& oldValues,
        std::set<Quillmark::FUnknown*>& newTracks, std::set<Quillmark::FUnknown*>& newValues);
    // Stops observing every observed track object and value.
    void dropObservations();
    std::vector<Quillmark::IPtr<KIV_Track>>& rows() { return m_rows; }
    std::set<Quillmark::FUnknown*>& observedTracks() { return m_observedTracks; }
    std::set<Quillmark::FUnknown*>& observedValues() { return m_observedValues; }
    ScrollBar& scrollBar() { return m_scrollBar; }
    Quillmark::UBitmap* kindIcon(Quillmark::int32 kind) const;
    // The tick clock of the view events, 0 without a controller.
    static Quillmark::uint32 ticks();
    // The rectangle e (0..1) of the way from from to to, each edge rounded.
    static Quillmark::Rect easedRect(const Quillmark::URect& from, const Quillmark::URect& to, double e);
    // Fills area with colour (0xAARRGGBB's RGB) at opacity and outlines frame with the
    // zooms' white 2-pixel pen.
    static void drawZoomFrame(Quillmark::UDrawDevice& port, const Quillmark::URect& area, Quillmark::uint32 colour,
        double opacity, const Quillmark::Rect& frame);

private:
    enum Indicator : Quillmark::int32 { kSelectOn,
        kSelectOff,
        kMuteOn,
        kMuteOff,
        kSmallSoloOn,
        kSmallSoloOff,
        kSmallListenOn,
        kSmallListenOff,
        kSmallMuteOn,
        kSmallMuteOff,
        kSoloOn,
        kSoloOff,
        kListenOn,
        kListenOff,
        kArmOn,
        kArmOff,
        kArmRecording,
        kVisibleOn,
        kVisibleOff,
        kIndicatorCount };
    void drawIndicator(Quillmark::UDrawDevice& port, KIV_Track* track, const Quillmark::Point& origin);
    void drawMark(Quillmark::UDrawDevice& port, Indicator mark, const Quillmark::Rect& rect, bool faded);
    void drawZoom(Quillmark::UDrawDevice& port);
    Quillmark::uint32 trackColour(KIV_Track* track) const;
    void redrawPanel();

    std::array<Quillmark::IPtr<Quillmark::UBitmap>, 4> m_tiles;
    std::array<Quillmark::IPtr<Quillmark::UBitmap>, 18> m_icons;
    std::array<Quillmark::IPtr<Quillmark::UBitmap>, kIndicatorCount> m_indicators;
    Quillmark::IPtr<Quillmark::UBitmap> m_scrollArrow;
    ScrollBar m_scrollBar;
    std::vector<Quillmark::IPtr<KIV_Track>> m_rows;
    std::set<Quillmark::FUnknown*> m_observedTracks;
    std::set<Quillmark::FUnknown*> m_observedValues;
    Quillmark::int32 m_pressed = -1;
    bool m_zooming = false;
    Quillmark::uint32 m_zoomStart = 0;
    double m_zoomProgress = 0;
    Quillmark::URect m_zoomFrom;
    Quillmark::URect m_zoomTo;
};
