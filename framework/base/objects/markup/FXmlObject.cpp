/*
 * Gives stored objects and live objects a common identity, so that both can share one table. A
 * stored object is identified by its key, a live one by its address. Equality, order and bucket
 * all derive from that number.
 */
#include "base/objects/markup/FXmlObject.h"

#include <cstdint>

namespace Quillmark {

bool FXmlObject::isEqual(const CmObject* other) const
{
    return other && other->isTypeOf("FXmlObject", true)
        && static_cast<const FXmlObject*>(other)->m_key == m_key;
}

int32 FXmlObject::compare(const CmObject* other) const
{
    uint64 otherKey = static_cast<const FXmlObject*>(other)->m_key;
    // The subtraction is unsigned, so it wraps instead of overflowing: keys 0x10 and 0x30 give
    // 0xFFFFFFE0, which becomes -32.
    auto low = static_cast<uint32>(m_key) - static_cast<uint32>(otherKey);
    return static_cast<int32>(low);
}

uint32 FXmlObject::hash(uint32 tableSize) const
{
    return static_cast<uint32>((m_key >> 4) % tableSize);
}

int32 FXmlObject::identityHash(const CmObject* object, int32 bucketCount)
{
    if (object->isTypeOf("FXmlObject", true))
        return static_cast<int32>(object->hash(static_cast<uint32>(bucketCount)));
    auto address = static_cast<uint64>(reinterpret_cast<std::uintptr_t>(object));
    // This must match hash. With 16 buckets, address 0x1230 and key 0x1230 both give 0x123 % 16 =
    // 3. The bucket count must not be zero.
    return static_cast<int32>(address / 16 % static_cast<uint32>(bucketCount));
}

uint64 FXmlObject::idOf(const CmObject* object)
{
    if (!object)
        return 0;
    if (object->isTypeOf("FXmlObject", true))
        return static_cast<const FXmlObject*>(object)->m_key;
    return static_cast<uint64>(reinterpret_cast<std::uintptr_t>(object));
}

const char8* FXmlObject::storedClassName(const CmObject& object)
{
    const MetaClass* record = object.metaClass();
    if (record && record->persistentName())
        return record->persistentName();
    return object.getClassName();
}

} // namespace Quillmark
