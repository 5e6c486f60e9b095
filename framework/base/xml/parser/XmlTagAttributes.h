#pragma once

#include "base/core/object/Types.h"
#include "base/core/runtime/Assert.h"

#include <bit>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace Quillmark {

// The attributes of one start tag as the tag parser read them, in document order: names
// and values as views into text the list holds (values decoded, 8-bit, each terminated by
// a NUL), without an object per attribute. A view stays valid until the list is added to
// or cleared; the parser clears a tag's list once its handler has returned, so a handler
// that keeps a value copies it. Duplicate names stay: the first of a name counts for
// readers that look one up.
class XmlTagAttributes {
    static_assert(std::endian::native == std::endian::little, "a head's first byte is its lowest");

public:
    XmlTagAttributes() = default;
    XmlTagAttributes(const XmlTagAttributes&) = delete;
    XmlTagAttributes& operator=(const XmlTagAttributes&) = delete;

    int32 count() const { return int32(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    // Inline: readers ask for each name of each tag.
    std::string_view name(int32 index) const
    {
        const Entry& found = entry(index);
        return std::string_view(m_text.get() + found.nameAt, found.nameLength);
    }
    // The name's first kHeadBytes bytes as a number (the first byte lowest), zeros behind its
    // end: a short name compares with another in one step.
    uint64 nameHead(int32 index) const
    {
        const Entry& found = entry(index);
        uint64 head = 0;
        // The text has room for a head behind every name.
        std::memcpy(&head, m_text.get() + found.nameAt, kHeadBytes);
        return found.nameLength >= kHeadBytes ? head : head & ((uint64(1) << (8 * found.nameLength)) - 1);
    }
    static constexpr size_t kHeadBytes = sizeof(uint64);
    // The value's bytes, NUL-terminated.
    const char8* value(int32 index) const { return m_text.get() + entry(index).valueAt; }
    int32 valueLength(int32 index) const { return int32(entry(index).valueLength); }
    // True when decoding a character reference or entity gave the value a byte of 0x80 or
    // above.
    bool gainedHighChar(int32 index) const { return entry(index).gainedHighChar; }

    // Appends a copy of name and value.
    void add(std::string_view name, std::string_view value, bool gainedHighChar = false);
    // The same for a name and a NUL-terminated value that lie in that order in one text,
    // copied as one run with whatever lies between them.
    void addSpan(std::string_view name, std::string_view value, bool gainedHighChar);
    // Forgets the attributes, keeping the storage for the next tag.
    void clear();

private:
    struct Entry {
        uint32 nameAt;
        uint32 nameLength;
        uint32 valueAt;
        uint32 valueLength;
        bool gainedHighChar;
    };

    const Entry& entry(int32 index) const
    {
        QM_ASSERT(index >= 0 && index < count(), "an index of an attribute in the list");
        return m_entries[size_t(index)];
    }
    // Room for at least size bytes of text, the text kept.
    void reserveText(size_t size);

    // Each name, then its value and a NUL, one attribute after the other: m_used bytes of
    // m_capacity, which leaves kHeadBytes behind them. Grown by hand, so that adding writes
    // each byte once.
    std::unique_ptr<char8[]> m_text;
    size_t m_used = 0;
    size_t m_capacity = 0;
    std::vector<Entry> m_entries;
};

} // namespace Quillmark
