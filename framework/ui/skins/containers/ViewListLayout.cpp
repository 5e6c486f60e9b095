/*
 * Hands out the difference between the client's extent and the sum of the entries' lengths.
 * distribute collects the entries that may change and runs passes over them: back to preferred
 * lengths, even shares for entries without limits, then whatever the limits allow. The passes
 * share diff, the part not yet placed, and stop mattering once it is 0. What is left goes to the
 * client when it may grow, else to the last candidate.
 */
#include "ui/skins/containers/ViewListLayout.h"

#include "ui/skins/containers/UViewListItem.h"

#include <algorithm>
#include <climits>

namespace Quillmark {

namespace {

// The item goes back towards its preferred length.
bool returnsToPreferred(const ViewListEntry& entry)
{
    const UViewListItem& item = *entry.item;
    return (item.isSizable() || item.maxLength > 0) && entry.length != item.preferredLength;
}

// Walks list from its last entry when reverse, else from its first, until visit answers
// false.
template<class Visit>
void walkViewListEntries(std::vector<ViewListEntry*>& list, bool reverse, Visit visit)
{
    const int32 count = int32(list.size());
    for (int32 i = 0; i < count; i++) {
        if (!visit(*list[size_t(reverse ? count - 1 - i : i)], i == count - 1))
            return;
    }
}

} // namespace

int32 ViewListLayout::sum() const
{
    int32 total = 0;
    for (const ViewListEntry& entry : entries)
        total += entry.length;
    return total;
}

bool ViewListLayout::comesBefore(const UViewListItem& a, const UViewListItem& b)
{
    if (a.isCompressible() && b.isCompressible())
        return a.compressOrder < b.compressOrder;
    if (a.isCompressible() != b.isCompressible())
        return a.isCompressible();
    // Reached when neither is compressible. Compressible entries thus lead the list by
    // compressOrder, and the purely sizable ones follow.
    return !a.isSizable() && b.isSizable();
}

std::vector<ViewListEntry*> ViewListLayout::candidates(const UViewListItem* fixed)
{
    std::vector<ViewListEntry*> list;
    for (ViewListEntry& entry : entries) {
        if (entry.item != fixed && (entry.item->isSizable() || entry.item->isCompressible()))
            list.push_back(&entry);
    }
    // The stable sort keeps entries of equal rank in their given order. The pointers lead into
    // entries, which must not gain or lose elements while the list is used.
    std::stable_sort(list.begin(), list.end(),
        [](const ViewListEntry* a, const ViewListEntry* b) { return comesBefore(*a->item, *b->item); });
    return list;
}

void ViewListLayout::backToPreferred(std::vector<ViewListEntry*>& list, int32& diff, bool& reverse)
{
    int32 total = 0;
    for (ViewListEntry* entry : list) {
        if (returnsToPreferred(*entry))
            total += entry->length - entry->item->preferredLength;
    }
    // Entries that together exceed their preferred lengths turn the direction round, and the
    // caller keeps the new direction for the next passes.
    if (total > 0)
        reverse = !reverse;
    walkViewListEntries(list, reverse, [&](ViewListEntry& entry, bool) {
        if (!returnsToPreferred(entry))
            return true;
        const int32 d = entry.item->preferredLength - entry.length;
        int32 step = 0;
        // Only a step that also brings diff nearer to 0 is made: length 80, preferred 100 and diff
        // 15 give 95 and diff 0, while diff -15 leaves the entry alone.
        if (d < 0 && diff < 0)
            step = std::max(d, diff);
        else if (d > 0 && diff > 0)
            step = std::min(d, diff);
        entry.length += step;
        diff -= step;
        return diff != 0;
    });
}

void ViewListLayout::shareFree(std::vector<ViewListEntry*>& list, int32& diff, bool reverse)
{
    std::vector<ViewListEntry*> free;
    for (ViewListEntry* entry : list) {
        const UViewListItem& item = *entry->item;
        if (!item.isSizable() && item.minLength <= 0 && item.maxLength <= 0)
            free.push_back(entry);
    }
    if (free.empty())
        return;
    // The division drops the remainder, so the last entry gets all that is left: 10 over three
    // entries gives 3, 3 and 4. What an entry cannot give up because it stops at 0 falls to the
    // last one too.
    const int32 share = diff / int32(free.size());
    walkViewListEntries(free, reverse, [&](ViewListEntry& entry, bool last) {
        const int32 wanted = entry.length + (last ? diff : share);
        const int32 next = wanted > 0 ? wanted : 0;
        diff -= next - entry.length;
        entry.length = next;
        return true;
    });
}

void ViewListLayout::takeWithinLimits(std::vector<ViewListEntry*>& list, int32& diff, bool reverse)
{
    walkViewListEntries(list, reverse, [&](ViewListEntry& entry, bool) {
        const UViewListItem& item = *entry.item;
        // A compressible entry may shrink to 0 whatever its minLength. A merely sizable one of
        // length 50 with minLength 40 and diff -30 stops at 40 and passes on -20.
        const int32 lower = item.isCompressible() ? 0 : (item.minLength > 0 ? item.minLength : 0);
        const int32 upper = item.maxLength > 0 ? item.maxLength : INT_MAX;
        const int32 next = std::clamp(entry.length + diff, lower, upper);
        diff -= next - entry.length;
        entry.length = next;
        return diff != 0;
    });
}

void ViewListLayout::distribute(Rect& client, bool grow, const UViewListItem* fixed)
{
    // Positive when there is room to fill: an extent of 300 and a sum of 260 give 40.
    int32 diff = extentOf(client) - sum();
    if (diff == 0)
        return;
    std::vector<ViewListEntry*> list = candidates(fixed);
    bool reverse = false;
    if (!fixed) {
        reverse = diff > 0;
        backToPreferred(list, diff, reverse);
    }
    if (diff != 0 && !grow) {
        shareFree(list, diff, reverse);
        if (diff != 0)
            takeWithinLimits(list, diff, reverse);
    }
    if (diff == 0)
        return;
    // The client gives way instead of the children, so its extent ends equal to their sum: 300
    // with 40 left over becomes 260.
    if (grow) {
        if (m_horizontal)
            client.right -= diff;
        else
            client.bottom -= diff;
        return;
    }
    // The children keep their lengths when no candidate can take the rest: it stays
    // empty.
    if (!list.empty())
        list.back()->length += diff;
}

} // namespace Quillmark
