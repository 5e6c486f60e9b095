#pragma once

#include "base/core/object/FObject.h"
#include "base/core/templates/TArray.h"
#include "ui/skins/attributes/UTagEntry.h"

namespace Quillmark {

class UStringListValue;

// The built form of a list of skin "item" elements: entries of name, title and data in the
// items' order. The entry array starts empty with capacity 0 and grows by 10; an index out
// of range or a name that is missing answers the empty entry.
class UTagList : public FObject {
    QM_CLASS(UTagList, FObject)
public:
    static constexpr int32 kGrowthStep = 10;

    UTagList();
    UTagList(const UTagList&) = delete;
    UTagList& operator=(const UTagList&) = delete;

    // Count, capacity, removal at an index or of all, iteration.
    TArray<UTagEntry>& entries() { return m_entries; }
    const TArray<UTagEntry>& entries() const { return m_entries; }

    // Adds an entry at the end; false when the array cannot grow.
    bool addEntry(const char8* name, const char16* title, const char8* data);
    UTagEntry& entryAt(int32 index) { return m_entries.at(index); }
    // The first entry of name, or the empty entry.
    UTagEntry& findEntry(const char8* name) { return m_entries.find(probe(name)); }
    bool hasEntry(const char8* name) const { return m_entries.contains(probe(name)); }
    int32 countEntries(const char8* name) const { return m_entries.countEqual(probe(name)); }
    // The index of the first entry of name, or -1.
    int32 indexOf(const char8* name) const { return m_entries.indexOf(probe(name)); }
    // Removes the first entry of name.
    bool removeEntry(const char8* name) { return m_entries.remove(probe(name)); }
    // Empties list and appends the title of every entry in order, with the list's
    // notifications off meanwhile.
    void fillStringList(UStringListValue& list) const;

private:
    static UTagEntry probe(const char8* name);

    TArray<UTagEntry> m_entries;
};

} // namespace Quillmark
