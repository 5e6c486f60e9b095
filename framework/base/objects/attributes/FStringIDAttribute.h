#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/attributes/FAttributeValue.h"

#include <new>

namespace Quillmark {

// An attribute value with an 8-bit name. Attributes order and compare by name
// (case-sensitive); a probe attribute carries a borrowed key in place of a name, so that a
// list can look a name up without copying it. An entry that make creates keeps its name in
// its own block, right after itself, so that it costs one allocation.
class FStringIDAttribute : public FAttributeValue {
    QM_CMOBJECT_CLASS(FStringIDAttribute, FAttributeValue)
public:
    enum ProbeTag { kProbe };

    // Unnamed.
    FStringIDAttribute() = default;
    // Keeps a copy of name.
    explicit FStringIDAttribute(const char8* name);
    // A probe whose key borrows the caller's text, which must outlive it.
    FStringIDAttribute(ProbeTag, const ConstString& key);
    // Copies the value, and the name (a probe's key) into a name of its own.
    FStringIDAttribute(const FStringIDAttribute& other);

    // A new attribute of name (null: unnamed) with the name in its block; null without
    // memory.
    static OPtr<FStringIDAttribute> make(const char8* name);

    // Every attribute's block comes from the global heap, so that one deallocation serves
    // blocks of either size.
    static void* operator new(size_t size) { return ::operator new(size); }
    static void* operator new(size_t size, const std::nothrow_t& tag) noexcept
    {
        return ::operator new(size, tag);
    }
    static void operator delete(void* block) { ::operator delete(block); }

    // By name.
    bool isEqual(const CmObject* other) const override;
    int32 compare(const CmObject* other) const override;
    // The name in the string stream form, then the value. The name read replaces the one
    // the attribute had.
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;
    [[nodiscard]] CmObject* clone() const override;

    // The key when it is set, else the name.
    const ConstString& getName() const { return m_key.isEmpty() ? m_name : m_key; }

private:
    // The bytes a block has beyond the attribute: its name and the terminator.
    struct NameRoom {
        size_t bytes;
    };
    static void* operator new(size_t size, NameRoom room) noexcept
    {
        return ::operator new(size + room.bytes, std::nothrow);
    }
    static void operator delete(void* block, NameRoom) { ::operator delete(block); }
    // Copies name (room.bytes - 1 bytes) into the block, after the attribute.
    FStringIDAttribute(NameRoom room, const char8* name);

    // The name a copy, the default constructor or a stream gave.
    String m_name;
    // A probe's borrowed key, or a view of the name in the attribute's own block.
    ConstString m_key;
};

} // namespace Quillmark
