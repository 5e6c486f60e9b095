#pragma once

#include "base/core/templates/TArray.h"

namespace Quillmark {

// Visits the entries of a list of handlers in order until visit answers true (then true),
// re-reading the list after each call: an entry added meanwhile is visited in the same
// round, and one that removed itself or an earlier one leaves the next at its place, which
// is visited rather than skipped.
template<class Entry, class Visit>
bool visitEntries(TArray<Entry*>& entries, Visit visit)
{
    for (int32 i = 0; i < entries.count();) {
        Entry* entry = entries.at(i);
        if (visit(*entry))
            return true;
        if (i < entries.count() && entries.at(i) == entry)
            ++i;
    }
    return false;
}

} // namespace Quillmark
