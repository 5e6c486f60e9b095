#pragma once

#include "base/core/object/Types.h"

#include <algorithm>
#include <string>
#include <vector>

namespace JMU_HardwareSetup {

// The entries of a menu of host titles (an Entry has a UTF-16 `title`): appended in the
// order they come until the list is sorted once, then each added one goes after every entry
// whose title is not greater, so equal titles keep the order they came in. Titles compare
// case-sensitively, ascending. A position outside the list gives an empty entry. Grows with
// what the host lists.
template<class Entry>
class TitleSortedList {
public:
    void clear()
    {
        m_entries.clear();
        m_sorted = false;
    }

    void add(Entry entry)
    {
        if (!m_sorted) {
            m_entries.push_back(std::move(entry));
            return;
        }
        auto place = std::upper_bound(m_entries.begin(), m_entries.end(), entry, titleLess);
        m_entries.insert(place, std::move(entry));
    }

    // Sorts the entries by title, keeping the order of equal ones, and keeps them sorted.
    void sort()
    {
        std::stable_sort(m_entries.begin(), m_entries.end(), titleLess);
        m_sorted = true;
    }

    bool isSorted() const { return m_sorted; }
    Quillmark::int32 count() const { return static_cast<Quillmark::int32>(m_entries.size()); }

    const Entry& at(Quillmark::int32 position) const
    {
        static const Entry kEmpty {};
        if (position < 0 || position >= count())
            return kEmpty;
        return m_entries[static_cast<std::size_t>(position)];
    }

    // The position of the first entry with that title, or -1.
    Quillmark::int32 findTitle(const std::u16string& title) const
    {
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].title == title)
                return static_cast<Quillmark::int32>(i);
        }
        return -1;
    }

    const std::vector<Entry>& entries() const { return m_entries; }

private:
    static bool titleLess(const Entry& left, const Entry& right) { return left.title < right.title; }

    std::vector<Entry> m_entries;
    bool m_sorted = false;
};

} // namespace JMU_HardwareSetup
