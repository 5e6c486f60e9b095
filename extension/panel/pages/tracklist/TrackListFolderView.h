#pragma once

#include "extension/panel/pages/tracklist/TrackListTrackView.h"

#include <array>

class KIV_FolderTrack;

// The folder tab of the track-list page: the project as a tree of folders. At the top level
// it shows the project's top-level tracks and folders as tiles; a tap on a folder tile's tab
// (its top 25 pixels) opens the folder, which shows its direct children under a header row of
// the folder's own tile and an up button. The tiles, strokes, drag-scroll and scroll buttons
// are the track tab's, over the layout of the current level (4 grid rows at the top level, 3
// inside a folder); opening and leaving a folder zoom for 250 ms on the scroll timer.
//
// Rules of use: the page makes it as its folder tab. The path of open folders survives the
// page's deactivation; a project change empties it and a rebuild drops the folders that no
// longer exist. The pointer loops end when the pointer is released, the tab is deactivated or
// the panel hidden. Main thread only.
class TrackListFolderView : public TrackListTrackView {
    QM_CLASS(TrackListFolderView, TrackListTrackView)
public:
    static constexpr Quillmark::int32 kFolderVisibleRows = 3;
    static constexpr Quillmark::int32 kTabHeight = 25;
    static const Quillmark::URect kFolderListArea;
    static const Quillmark::URect kFolderScrollBarRect;
    static const Quillmark::URect kHeaderRect;
    static const Quillmark::URect kUpRect;

    TrackListFolderView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, ITrackListTabOwner* owner);
    ~TrackListFolderView() override;

    void createContent() override;
    void deactivate() override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    // Back to the top level, then the track tab's.
    void clearTrackList() override;
    void rebuildTrackList() override;

    // The tile under the point (-1 for none), whether the point is on a folder tile's tab,
    // and the tile's rectangle.
    Quillmark::int32 hitTest(const Quillmark::Point& point, bool& onTab, Quillmark::URect& rect) const;
    // A point on a folder's tab counts as no tile.
    Quillmark::int32 hitTest(const Quillmark::Point& point) const override;
    // The track tab's, and an empty folder cannot be armed.
    bool setTrackState(KIV_Track* track, bool state) override;
    // Starts the zoom from the folder list area onto target (the folder just left).
    void startLeaving(const Quillmark::URect& target);

    Quillmark::URect listArea() const override;
    Quillmark::int32 visibleRows() const override;
    // The open folders, outermost first; none at the top level.
    Quillmark::int32 depth() const { return Quillmark::int32(m_path.size()); }
    KIV_FolderTrack* currentFolder() const;
    bool isOpening() const { return m_opening; }
    bool isLeaving() const { return m_leaving; }
    const Quillmark::URect& openingFrom() const { return m_openingFrom; }
    const Quillmark::URect& leavingTo() const { return m_leavingTo; }
    Quillmark::int32 pressedTab() const { return m_pressedTab; }

protected:
    void drawTile(Quillmark::UDrawDevice& port, Quillmark::int32 index, const Quillmark::Point& origin) override;

private:
    enum FolderBitmap : Quillmark::int32 { kFolderOff,
        kFolderOn,
        kFolderTabOn,
        kOffFolderOff,
        kOffFolderOn,
        kOffFolderTabOn,
        kUpOff,
        kUpOn,
        kFolderClosed,
        kFolderOpen,
        kFolderBitmapCount };

    void resolvePath();
    void drawHeader(Quillmark::UDrawDevice& port);
    void drawOpening(Quillmark::UDrawDevice& port);
    void drawLeaving(Quillmark::UDrawDevice& port);
    // Follows the finger while it is down; true when it was lifted inside rect.
    bool trackPress(const Quillmark::URect& rect, bool& pressed);
    void toggleCurrentFolder();
    void leaveFolder();
    void openFolder(Quillmark::int32 index, const Quillmark::URect& rect);
    void tabPress(Quillmark::int32 index, const Quillmark::URect& rect);
    bool anyZoom() const { return m_opening || m_leaving; }

    std::array<Quillmark::IPtr<Quillmark::UBitmap>, kFolderBitmapCount> m_bitmaps;
    ScrollBar m_folderScrollBar;
    std::vector<Quillmark::IPtr<KIV_FolderTrack>> m_path;
    bool m_headerPressed = false;
    bool m_upPressed = false;
    Quillmark::int32 m_pressedTab = -1;
    bool m_opening = false;
    Quillmark::uint32 m_openingStart = 0;
    double m_openingProgress = 0;
    Quillmark::URect m_openingFrom;
    bool m_leaving = false;
    Quillmark::uint32 m_leavingStart = 0;
    double m_leavingProgress = 0;
    Quillmark::URect m_leavingTo;
};
