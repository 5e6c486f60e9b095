/*
 * Writes and reads object trees with no length before an object's data, so the position is right
 * only while both sides take the same steps. Writing goes from writeObject through writeClass to
 * writeToStream; reading goes from readObject through readClassTag to readNewObject or
 * readBackReference. Both number entries as they appear: the first shared object of a new class
 * makes the class 1 and the object 2, and a second shared object of that class is 3. The caller
 * has to read each object with the shared flag it was written with.
 */
#include "base/objects/streams/CmObjectStreamContext.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/MetaClass.h"
#include "base/core/object/OPtr.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/object/FIndex.h"
#include "base/objects/object/FPointer.h"

#include <cstring>

namespace Quillmark {
namespace {

// Turns an index into a class tag: index 3 becomes 0x80000003, negative as an int32, while object
// indices stay positive.
constexpr uint32 kClassIndexBit = 0x80000000u;
constexpr size_t kReadTableStep = 4096;

} // namespace

CmObjectStreamContext::CmObjectStreamContext(FStream* stream, int32 mode)
    : CmStreamContext(stream, static_cast<uint8>(mode & 0xFF))
{
    // The dictionary frees the FPointer keys and FIndex values that enter allocates.
    m_writeTable.setOwnership(CmContainer::kOwned);
    if (isWriting())
        return;
    m_readTable.reserve(kReadTableStep);
    // Slot 0 is a filler, because written indices begin at 1; it has no record and is no object,
    // so a class tag with index 0 is refused.
    m_readTable.emplace_back();
}

CmObjectStreamContext::~CmObjectStreamContext() = default;

// Writing

bool CmObjectStreamContext::writeObject(CmObject* object, bool shared)
{
    FStream* out = stream();
    if (!out || !isWriting())
        return false;
    if (!object)
        return out->writeInt32(CmStreamContext::kNullTag);
    if (shared) {
        if (int32 index = indexOf(object))
            return out->writeInt32(index);
    }
    const MetaClass* record = object->metaClass();
    if (!record || !writeClass(*record))
        return false;
    // Entered after its class and before its data, the order in which readClassTag and
    // readNewObject append. Entering it later would give nested objects the lower indices, and an
    // object that reaches itself would be written without end.
    if (shared)
        enter(object);
    if (!object->writeToStream(*this) || !out->isValid()) {
        setError(kStreamError, object->getClassName());
        return false;
    }
    return true;
}

bool CmObjectStreamContext::writeClass(const MetaClass& record)
{
    FStream* out = stream();
    if (!out || !isWriting())
        return false;
    if (int32 index = indexOfAddress(&record))
        return out->writeInt32(static_cast<int32>(static_cast<uint32>(index) | kClassIndexBit));
    bool written = out->writeInt32(CmStreamContext::kNewClassTag) && out->writeStr8(record.persistentName())
        && out->writeInt16(static_cast<int16>(record.classVersion()));
    enter(&record);
    if (!written)
        setError(kStreamError, record.persistentName());
    return written;
}

int32 CmObjectStreamContext::indexOf(const CmObject* object) const
{
    return indexOfAddress(object);
}

int32 CmObjectStreamContext::indexOfAddress(const void* address) const
{
    FPointer key(address);
    auto* index = static_cast<FIndex*>(m_writeTable.getValue(&key));
    return index ? index->index() : 0;
}

void CmObjectStreamContext::enter(const void* address)
{
    // Stores the address without taking a reference, so a shared object has to stay alive until
    // the writing ends.
    m_writeTable.put(new FPointer(address), new FIndex(m_nextIndex++));
}

// Reading

CmObject* CmObjectStreamContext::readObject(const char8* expectedClass, bool shared)
{
    if (isWriting() || !stream() || errorCode() != 0)
        return nullptr;
    ClassTag tag;
    if (!readClassTag(tag))
        return nullptr;
    // readClassTag fails for a class without a record, so a null record here means a tag of 0 or
    // above.
    if (tag.record)
        return readNewObject(tag, expectedClass, shared);
    if (tag.value == CmStreamContext::kNullTag)
        return nullptr;
    return readBackReference(tag.value, expectedClass);
}

const MetaClass* CmObjectStreamContext::readClass()
{
    if (isWriting() || !stream() || errorCode() != 0)
        return nullptr;
    ClassTag tag;
    if (!readClassTag(tag))
        return nullptr;
    if (tag.value > 0)
        setError(kObjectReadError, nullptr);
    return tag.record;
}

bool CmObjectStreamContext::readClassTag(ClassTag& tag)
{
    if (!stream()->readInt32(tag.value)) {
        setError(kStreamError, nullptr);
        return false;
    }
    if (tag.value >= CmStreamContext::kNullTag)
        return true;
    if (tag.value == CmStreamContext::kNewClassTag) {
        char8 name[kMaxClassNameSize];
        if (!readClassName(name))
            return false;
        if (!stream()->readInt16(tag.version)) {
            setError(kStreamError, name);
            return false;
        }
        ClassFactory* factory = ClassFactory::instance();
        tag.record = factory ? factory->findClass(name) : nullptr;
        ReadEntry entry;
        entry.record = tag.record;
        entry.version = tag.version;
        if (!appendEntry(entry))
            return false;
        if (!tag.record || !tag.record->createFunction()) {
            // The data of an object of an unknown class cannot be passed over.
            setError(kObjectReadError, name);
            return false;
        }
        return true;
    }
    uint32 index = static_cast<uint32>(tag.value) & ~kClassIndexBit;
    // Other negative tags land here as well: -2 gives index 0x7FFFFFFE, beyond the table.
    if (index >= m_readTable.size() || m_readTable[index].isObject || !m_readTable[index].record) {
        setError(kObjectReadError, nullptr);
        return false;
    }
    tag.record = m_readTable[index].record;
    tag.version = m_readTable[index].version;
    return true;
}

bool CmObjectStreamContext::readClassName(char8 (&name)[kMaxClassNameSize])
{
    int32 size = 0;
    if (!stream()->readInt32(size)) {
        setError(kStreamError, nullptr);
        return false;
    }
    if (size < 2 || size > kMaxClassNameSize) {
        setError(kObjectReadError, nullptr);
        return false;
    }
    if (stream()->readRaw(name, size) != size) {
        setError(kStreamError, nullptr);
        return false;
    }
    // The last byte is tested first so that strlen stays inside name. A zero further forward also
    // fails: for size 4 the string must have exactly 3 characters.
    if (name[size - 1] != 0 || std::strlen(name) != static_cast<size_t>(size - 1)) {
        setError(kObjectReadError, nullptr);
        return false;
    }
    return true;
}

bool CmObjectStreamContext::appendEntry(const ReadEntry& entry)
{
    if (m_readTable.size() >= static_cast<size_t>(kMaxTableEntries)) {
        setError(kObjectReadError, nullptr);
        return false;
    }
    // Growing moves the entries, so readNewObject holds an index across nested reads rather than a
    // reference into the table.
    if (m_readTable.size() == m_readTable.capacity())
        m_readTable.reserve(m_readTable.size() + kReadTableStep);
    m_readTable.push_back(entry);
    return true;
}

CmObject* CmObjectStreamContext::readBackReference(int32 index, const char8* expectedClass)
{
    if (static_cast<size_t>(index) >= m_readTable.size()) {
        setError(kObjectReadError, nullptr);
        return nullptr;
    }
    const ReadEntry& entry = m_readTable[static_cast<size_t>(index)];
    // An object still being read would come to hold itself.
    if (!entry.isObject || !entry.complete || !entry.object) {
        setError(kObjectReadError, nullptr);
        return nullptr;
    }
    if (expectedClass && !entry.object->isTypeOf(expectedClass, true)) {
        setError(kObjectReadError, expectedClass);
        return nullptr;
    }
    return IPtr<CmObject>(entry.object).take();
}

CmObject* CmObjectStreamContext::readNewObject(const ClassTag& tag, const char8* expectedClass,
    bool shared)
{
    const char8* className = tag.record->name();
    OPtr<CmObject> object = adoptRef(CmObject::takeOver(tag.record->createFunction()()));
    if (!object || (expectedClass && !object->isTypeOf(expectedClass, true))) {
        setError(kObjectReadError, className);
        return nullptr;
    }
    if (m_depth >= kMaxDepth) {
        setError(kObjectReadError, className);
        return nullptr;
    }
    size_t index = m_readTable.size();
    // The flag is not in the stream. If an object written as index 2 is read unshared, it takes no
    // slot, and the next class lands on 2 where the writer counted 3.
    if (shared) {
        ReadEntry entry;
        entry.object = object;
        entry.isObject = true;
        if (!appendEntry(entry))
            return nullptr;
    }

    int32 previousVersion = m_version;
    m_version = tag.version;
    ++m_depth;
    bool read = object->readFromStream(*this);
    --m_depth;
    m_version = previousVersion;

    // Without a length the position after a nested error is unknown, so any recorded error fails
    // the outer object too, even if readFromStream returned true.
    if (!read || errorCode() != 0) {
        // Drops the table's reference but keeps the slot, as nested entries may follow it.
        if (shared)
            m_readTable[index].object = nullptr;
        // readFromStream returned false without recording anything; kStreamError, which resetError
        // leaves in place, ends the pass.
        if (errorCode() == 0)
            setError(kStreamError, className);
        return nullptr;
    }
    if (shared)
        m_readTable[index].complete = true;
    return object.take();
}

} // namespace Quillmark
