#pragma once

#include "extension/panel/pages/tracklist/TrackListCommonView.h"
#include "extension/panel/widgets/ScrollBar.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

#include <array>
#include <set>
#include <vector>

namespace Quillmark {
class UBitmap;
class UDrawDevice;
} // namespace Quillmark

// The overview tab of the track-list page: every track a small cell showing the page's
// function as an icon, 32 cells to a labelled block, four blocks to a grid row of 128 tracks
// and three grid rows at a time. The scroll buttons and, with modifier bit 1, a drag with a
// fling move the grid by whole grid rows; a tap on a block switches the page to its track tab
// at the block's first track.
//
// Rules of use: the page makes it as its tab 0; the cells follow the host through the base's
// rebuild mark. The drag and tap loops end when the pointer is released, the tab is
// deactivated or the panel hidden. Main thread only.
class TrackListOverviewView : public TrackListCommonView {
    QM_CLASS(TrackListOverviewView, TrackListCommonView)
public:
    static constexpr Quillmark::int32 kBlockTracks = 32;
    static constexpr Quillmark::int32 kBlockColumns = 4;
    static constexpr Quillmark::int32 kRowTracks = kBlockTracks * kBlockColumns;
    static constexpr Quillmark::int32 kVisibleRows = 3;
    static constexpr Quillmark::int32 kBlockPitch = 198;
    static constexpr Quillmark::int32 kRowPitch = 101;
    static constexpr Quillmark::int32 kBlockWidth = 190;
    static constexpr Quillmark::int32 kBlockHeight = 95;
    static const Quillmark::URect kOverviewArea;
    static const Quillmark::URect kScrollBarRect;

    TrackListOverviewView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, ITrackListTabOwner* owner);
    ~TrackListOverviewView() override;

    void createContent() override;
    void deactivate() override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    void clearTrackList() override;
    void rebuildTrackList() override;

    // A copy of source the size of it: opaque RGB(30, 29, 29) with source over it at 32/255.
    [[nodiscard]] static Quillmark::UBitmap* makeFadedBitmap(Quillmark::UBitmap* source);

    Quillmark::int32 countTracks() const { return Quillmark::int32(m_tracks.size()); }
    KIV_Track* track(Quillmark::int32 index) const;
    Quillmark::int32 gridRows() const override { return (countTracks() + kRowTracks - 1) / kRowTracks; }
    Quillmark::int32 highestFirstRow() const override;
    Quillmark::int32 pressedBlock() const { return m_pressedBlock; }
    // The label of the block starting at first ("Tr 5-7", "Tr 12"); empty without numbers.
    std::u16string blockLabel(Quillmark::int32 first) const;

private:
    enum Icon : Quillmark::int32 { kSelectIcon,
        kMuteIcon,
        kSoloIcon,
        kArmedIcon,
        kNotArmedIcon,
        kRecordingIcon,
        kVisibleIcon,
        kHiddenIcon,
        kIconCount };
    struct Block {
        Quillmark::int32 first;
        Quillmark::Point origin;
    };

    // The blocks in drawing order, at rest or at the animated position.
    std::vector<Block> visibleBlocks(bool atRest) const;
    void drawBlock(Quillmark::UDrawDevice& port, Quillmark::int32 first, const Quillmark::Point& origin);
    void drawCell(Quillmark::UDrawDevice& port, Quillmark::int32 index, const Quillmark::Point& at);
    // The icon a cell shows in the current mode, or none.
    bool cellIcon(KIV_Track* track, Icon& icon, bool& faded);
    void tap(const Block& block);

    std::array<Quillmark::IPtr<Quillmark::UBitmap>, 2> m_blocks;
    std::array<Quillmark::IPtr<Quillmark::UBitmap>, kIconCount> m_icons;
    std::array<Quillmark::OPtr<Quillmark::UBitmap>, kIconCount> m_fadedIcons;
    Quillmark::IPtr<Quillmark::UBitmap> m_scrollArrow;
    ScrollBar m_scrollBar;
    std::vector<Quillmark::IPtr<KIV_Track>> m_tracks;
    std::set<Quillmark::FUnknown*> m_observedTracks;
    std::set<Quillmark::FUnknown*> m_observedValues;
    Quillmark::int32 m_pressedBlock = -1;
};
