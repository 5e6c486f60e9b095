#pragma once

#include "extension/rfb/URegion.h"

#include "base/core/geometry/Rect.h"
#include "base/core/object/Types.h"

#include <vector>

namespace Quillmark::RFB {

class FramebufferBitmap;

// The framebuffer's pixels as its server's clients were told of them, kept to leave out of
// their updates what a redraw did not change: compare takes a redrawn rectangle, compares it
// with the copy in square blocks on a grid from the framebuffer's origin, brings the copy up
// to date there and answers the parts of the rectangle in the blocks whose pixels differ. A
// page that draws the same picture again (an idle graph) then sends nothing.
//
// Rules of use:
// - Every change of the framebuffer's pixels is compared under the framebuffer's lock, in
//   the same hold as its drawing. The copy is then the framebuffer wherever no comparison is
//   under way, so whatever a client is sent under the lock is what the copy holds, and one
//   tracker serves every client of the framebuffer: each is told of the same changes.
// - Without a copy (the first comparison, the first after clear or after the framebuffer's
//   size changed) the framebuffer is copied whole and the rectangle answered whole; the rest
//   of it is taken as the clients were told of it, as every earlier change was compared.
// - clear comes before the first comparison of a framebuffer made anew: the copy of the old
//   one is not what its clients are sent.
// - compare locks the framebuffer's pixels (FramebufferBitmap::lockPixels) while it reads
//   them: no reader holds them then.
// The framebuffer's lock guards the tracker.
class ComparingTracker {
public:
    // The side of a block. A changed block goes whole (within the redrawn rectangle): larger
    // blocks send more unchanged pixels with a change, smaller ones take longer to compare
    // and make more rectangles. The EQ tab's analyser curves, which move at each redraw, take
    // 53 KB raw per redraw in blocks of 8, 77 KB in 16 and 214 KB in 64, and the comparison
    // takes 4.2 % of the redraw's time in 8, 3.1 % in 16 and 7.2 % in 4, which sends 32 KB
    // (bench/Panel/EqCompare.cpp): the panel's link is short of bytes, not its processor.
    static constexpr int32 kBlockSize = 8;

    // blockSize is at least 1.
    explicit ComparingTracker(int32 blockSize = kBlockSize);

    // The parts of rect, cut to the framebuffer, in blocks whose pixels changed since they
    // were last compared; rect's pixels are in the copy afterwards. A framebuffer that is
    // null or whose pixels cannot be read answers rect whole and clears the copy.
    URegion compare(FramebufferBitmap* framebuffer, const Rect& rect);
    // Forgets the copy and frees its memory.
    void clear();

private:
    // Compares area (inside the copy's frame) with the copy.
    URegion compareBlocks(const uint32* pixels, const Rect& area);
    // Marks the blocks of the band of rows [top, bottom) of area whose pixels differ.
    void findChangedBlocks(const uint32* pixels, const Rect& area, int32 top, int32 bottom);
    // Brings the runs of changed blocks of the band into the copy and changed.
    void takeChangedBlocks(const uint32* pixels, const Rect& area, int32 top, int32 bottom, URegion& changed);
    // The edges, within area, of a column of its blocks (counted from its first).
    int32 columnLeft(const Rect& area, int32 column) const;
    int32 columnRight(const Rect& area, int32 column) const;

    int32 m_blockSize;
    int32 m_width = 0;
    int32 m_height = 0;
    std::vector<uint32> m_copy;
    // Per block of the band being compared: whether its pixels differ.
    std::vector<bool> m_changed;
};

} // namespace Quillmark::RFB
