#pragma once

#include "base/core/string/String.h"

#include <vector>

namespace Quillmark {

class UFileSelector;

// The type filters of a file dialog, made from a selector's file types: one entry per
// file type (its description with its first and a differing second extension), for the
// open kinds an "All Types: (" entry with every distinct extension when there is more
// than one, then "Any Type (*.*)". A save dialog offers the file types only.
class FileDialogFilters {
public:
    // At most this many distinct extensions go into the combined entry.
    static constexpr size_t kMaxDistinctExtensions = 100;

    struct Entry {
        String description;
        // The extensions the entry lists, without "*."; empty for "Any Type (*.*)".
        std::vector<String> extensions;
        // The pattern text, "*.wav;*.aif" or "*.*".
        String pattern() const;
        // A name that the entry shows: any name for "Any Type", else one ending in "." and
        // one of the extensions, letter case ignored.
        bool accepts(const ConstString& name) const;
    };

    explicit FileDialogFilters(UFileSelector& selector);

    const std::vector<Entry>& entries() const { return m_entries; }
    // The entry preselected for the selector's selected type: its index, or for an open
    // kind with -1 the entry after the file types.
    int32 initialIndex() const { return m_initialIndex; }

private:
    std::vector<Entry> m_entries;
    int32 m_initialIndex = 0;
};

} // namespace Quillmark
