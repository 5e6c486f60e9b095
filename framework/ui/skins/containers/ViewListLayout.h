#pragma once

#include "base/core/geometry/Rect.h"
#include "base/core/object/Types.h"

#include <vector>

namespace Quillmark {

class UViewListItem;

// One child of a view list as the layout sees it: its item and its length along the axis.
struct ViewListEntry {
    UViewListItem* item = nullptr;
    int32 length = 0;
};

// The lengths of a view list's shown children and the rules that hand out the difference
// between the available length and their sum: back towards the preferred lengths, then
// free shares, then as much as each candidate takes within its limits, the rest to the
// last candidate (or, when the view may grow, to the view).
class ViewListLayout {
public:
    explicit ViewListLayout(bool horizontal)
        : m_horizontal(horizontal)
    {
    }

    void add(UViewListItem* item, int32 length) { entries.push_back({ item, length }); }
    // client is changed only with grow: its extent becomes the entries' sum.
    void distribute(Rect& client, bool grow, const UViewListItem* fixed);
    int32 sum() const;
    // Candidates come first in this order: compressible ones by compress order, then the
    // others that are not sizable, then the sizable ones; true when a goes before b.
    static bool comesBefore(const UViewListItem& a, const UViewListItem& b);

    std::vector<ViewListEntry> entries;

private:
    int32 extentOf(const Rect& r) const { return m_horizontal ? r.right - r.left : r.bottom - r.top; }
    std::vector<ViewListEntry*> candidates(const UViewListItem* fixed);
    void backToPreferred(std::vector<ViewListEntry*>& list, int32& diff, bool& reverse);
    void shareFree(std::vector<ViewListEntry*>& list, int32& diff, bool reverse);
    void takeWithinLimits(std::vector<ViewListEntry*>& list, int32& diff, bool reverse);

    bool m_horizontal;
};

} // namespace Quillmark
