#include "ui/skins/model/UIElementKinds.h"

#include "base/core/runtime/Assert.h"
#include "ui/skins/model/UIElementFamilies.h"

#include <array>

namespace Quillmark {

namespace {

const UIElementKinds::Family* const kFamilies[] = {
    &UIElementFamilies::kModel,
    &UIElementFamilies::kDocument,
    &UIElementFamilies::kResources,
    &UIElementFamilies::kStyles,
    &UIElementFamilies::kStructure,
    &UIElementFamilies::kLayout,
    &UIElementFamilies::kButtons,
    &UIElementFamilies::kValueControls,
    &UIElementFamilies::kPads,
    &UIElementFamilies::kGenericControls,
    &UIElementFamilies::kTexts,
    &UIElementFamilies::kImages,
    &UIElementFamilies::kLists,
};

// The rows by kind, gathered from the families.
class KindTable {
public:
    KindTable()
    {
        int32 given = 0;
        for (const UIElementKinds::Family* family : kFamilies) {
            for (int32 index = 0; index < family->count; ++index)
                given += add(family->rows[index]);
        }
        QM_ASSERT(given == UIElementKinds::kCount, "the families give every kind");
    }

    // The row of a kind, or null outside the table.
    const UIElementKinds::Row* find(int32 kind) const
    {
        return kind >= 0 && kind < UIElementKinds::kCount ? &m_rows[size_t(kind)] : nullptr;
    }

private:
    // Files the row; false for one outside the table or of a kind given before.
    bool add(const UIElementKinds::Row& row)
    {
        const bool fresh = row.kind >= 0 && row.kind < UIElementKinds::kCount && !m_rows[size_t(row.kind)].tag;
        QM_ASSERT(fresh, "a family gives a kind of the table that no other family gives");
        if (fresh)
            m_rows[size_t(row.kind)] = row;
        return fresh;
    }

    std::array<UIElementKinds::Row, UIElementKinds::kCount> m_rows {};
};

const KindTable& kindTable()
{
    static const KindTable table;
    return table;
}

// The kind of each tag, found by hashing into an open table: the reader asks for the kind of
// every tag it reads, so that a lookup reads the tag once, for its hash, its length and its
// first eight bytes as one number, and mostly compares one row by those (a longer tag's further
// bytes one by one), without a call. Of equal tags the first row's kind is kept.
class KindsByTag {
public:
    explicit KindsByTag(const KindTable& table)
        : m_table(table)
    {
        m_slots.fill(kEmpty);
        for (int32 kind = 0; kind < UIElementKinds::kCount; ++kind) {
            const char8* tag = table.find(kind)->tag;
            if (!tag)
                continue;
            const Key key = keyOf(tag);
            QM_ASSERT(key.length <= kLongestTag, "a tag's length fits its row");
            size_t slot = findSlot(tag, key);
            if (m_slots[slot] == kEmpty) {
                m_slots[slot] = int16(kind);
                m_lengths[slot] = uint8(key.length);
                m_heads[slot] = key.head;
            }
        }
    }

    int32 find(const char8* tag) const
    {
        const Key key = keyOf(tag);
        return key.length > kLongestTag ? -1 : m_slots[findSlot(tag, key)];
    }

private:
    // A power of two, over four times the rows, so that probes stay short.
    static constexpr size_t kSlotCount = 512;
    static constexpr int16 kEmpty = -1;
    static constexpr size_t kLongestTag = 255;
    static constexpr size_t kHeadBytes = sizeof(uint64);
    static_assert(UIElementKinds::kCount * 4 < int32(kSlotCount), "room for every tag");

    struct Key {
        uint32 hash = 5381;
        size_t length = 0;
        // The first kHeadBytes bytes, the first one lowest, 0 behind the end.
        uint64 head = 0;
    };

    // Bernstein's hash over the tag's bytes (shifts and adds: a short chain per byte), with the
    // length and the head.
    static Key keyOf(const char8* tag)
    {
        // Kept in locals, so that the head is not stored and loaded again at every byte.
        Key key;
        uint32 hash = key.hash;
        size_t length = 0;
        uint64 head = 0;
        // The head's bytes, then the rest (most tags have none) for the hash alone.
        for (; length < kHeadBytes && tag[length]; ++length) {
            hash = (hash << 5) + hash + uint8(tag[length]);
            head |= uint64(uint8(tag[length])) << (8 * length);
        }
        if (length == kHeadBytes) {
            for (; tag[length]; ++length)
                hash = (hash << 5) + hash + uint8(tag[length]);
        }
        key.hash = hash;
        key.length = length;
        key.head = head;
        return key;
    }

    static bool sameBytes(const char8* a, const char8* b, size_t length)
    {
        for (size_t index = 0; index < length; ++index) {
            if (a[index] != b[index])
                return false;
        }
        return true;
    }

    bool matches(size_t slot, const char8* tag, const Key& key) const
    {
        return m_lengths[slot] == key.length && m_heads[slot] == key.head
            && (key.length <= kHeadBytes
                || sameBytes(m_table.find(m_slots[slot])->tag + kHeadBytes, tag + kHeadBytes, key.length - kHeadBytes));
    }

    // The slot of the tag's row, or the empty slot where it would go.
    size_t findSlot(const char8* tag, const Key& key) const
    {
        size_t slot = key.hash & (kSlotCount - 1);
        while (m_slots[slot] != kEmpty && !matches(slot, tag, key))
            slot = (slot + 1) & (kSlotCount - 1);
        return slot;
    }

    const KindTable& m_table;
    std::array<int16, kSlotCount> m_slots;
    std::array<uint8, kSlotCount> m_lengths {};
    std::array<uint64, kSlotCount> m_heads {};
};

} // namespace

int32 UIElementKinds::kindOfTag(const char8* tag)
{
    if (!tag)
        return -1;
    static const KindsByTag kindsByTag(kindTable());
    return kindsByTag.find(tag);
}

const char8* UIElementKinds::tagOf(int32 kind)
{
    const Row* row = kindTable().find(kind);
    return row ? row->tag : nullptr;
}

UIElementKinds::Factory UIElementKinds::factoryOf(int32 kind)
{
    const Row* row = kindTable().find(kind);
    return row ? row->factory : nullptr;
}

UIElementKinds::Builder UIElementKinds::builderOf(int32 kind)
{
    const Row* row = kindTable().find(kind);
    return row ? row->builder : Builder(nullptr);
}

} // namespace Quillmark
