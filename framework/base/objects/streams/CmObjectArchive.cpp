/*
 * Writes object trees as records that carry the length of their data, and reads them back with
 * limits on classes, sizes and depth. Writing runs from writeObjectShared through writeClassPart
 * to the object's writeToStream, which may call back in for nested objects; reading mirrors this
 * with readObjectRecord, readClassPart and readData. A class is identified by the offset of its
 * tag, an object by that of its length field. allowClass has to be called before objects are read,
 * since an empty list admits none.
 */
#include "base/objects/streams/CmObjectArchive.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/MetaClass.h"
#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"
#include "base/objects/streams/FStream.h"

#include <cstring>

namespace Quillmark {

namespace {

constexpr int32 kBaseClassTag = -2;
// Set in a tag that names an earlier class entry: offset 20 is stored as 0x80000014, which is
// negative as an int32, while object references are positive.
constexpr uint32 kClassReferenceBit = 0x80000000u;
// Offsets must stay clear of the class reference bit.
constexpr int64 kMaxOffset = 0x7FFFFFFF;

} // namespace

CmObjectArchive::CmObjectArchive(FStream* stream, bool writing, IStreamErrorHandler* errorHandler)
    : CmStreamContext(stream, writing ? 1 : 0, errorHandler)
{
    if (!stream)
        return;
    m_start = stream->tell();
    if (writing)
        return;
    // The end is measured once, for fits; the position must then be put back, or the first read
    // would start at the end.
    m_end = stream->seek(0, FStreamer::kSeekEnd);
    stream->seek(m_start, FStreamer::kSeekSet);
}

void CmObjectArchive::allowClass(const char8* name)
{
    if (name)
        m_allowed.emplace_back(name);
}

bool CmObjectArchive::writeObject(CmObject* object, bool share)
{
    return writeObjectShared(object, share);
}

CmObject* CmObjectArchive::readObject(const char8* expectedClass, bool)
{
    // The flag is ignored: objects are entered by offset whether or not they were written as
    // shared.
    return readObjectRecord(expectedClass);
}

int64 CmObjectArchive::offsetHere()
{
    return stream()->tell() - m_start;
}

int64 CmObjectArchive::getObjectOffset(const void* object) const
{
    auto found = m_written.find(object);
    return found == m_written.end() ? -1 : found->second;
}

void CmObjectArchive::registerObject(const void* object, int64 offset)
{
    // emplace keeps the first offset of an address entered twice. Only the address is stored,
    // without a reference, so a shared object has to stay alive while writing goes on, or another
    // at the same address would pass for it.
    m_written.emplace(object, offset);
}

bool CmObjectArchive::writeObjectShared(CmObject* object, bool share)
{
    if (!stream() || !isWriting() || checkError() != 0)
        return false;
    if (!object)
        return stream()->writeInt32(CmStreamContext::kNullTag) || (setError(kStreamError, nullptr), false);
    // Without sharing, -1 forces a full record. An object's offset is above 0, because at least a
    // class tag precedes its length field, so it cannot be mistaken for the null tag.
    int64 offset = share ? getObjectOffset(object) : -1;
    if (offset > 0)
        return stream()->writeInt32(static_cast<int32>(offset)) || (setError(kStreamError, nullptr), false);
    const char8* className = object->getClassName();
    if (!writeClassPart(*object->metaClass()))
        return false;
    int64 lengthField = stream()->tell();
    if (!stream()->writeInt32(0) || lengthField - m_start > kMaxOffset) {
        setError(kStreamError, className);
        return false;
    }
    // Registered before the data is written, so that an object reached again from its own members
    // becomes a reference and the recursion ends; readReference refuses such a reference.
    if (share)
        registerObject(object, lengthField - m_start);
    int64 dataStart = lengthField + 4;
    if (!object->writeToStream(*this) || checkError() != 0) {
        setError(kStreamError, className);
        return false;
    }
    int64 end = stream()->tell();
    // Goes back to fill in the length, then returns to the end for the next record. With the
    // length field at position 14 and 10 bytes of data, dataStart is 18, end is 28 and 10 is
    // stored.
    if (end - dataStart > kMaxOffset || stream()->seek(lengthField, FStreamer::kSeekSet) != lengthField
        || !stream()->writeInt32(static_cast<int32>(end - dataStart))
        || stream()->seek(end, FStreamer::kSeekSet) != end) {
        setError(kStreamError, className);
        return false;
    }
    return true;
}

bool CmObjectArchive::writeClass(const MetaClass& record)
{
    return writeClassPart(record) && stream()->writeInt32(0);
}

bool CmObjectArchive::writeClassPart(const MetaClass& record)
{
    int64 known = getObjectOffset(&record);
    // 0 is a valid class offset, that of an entry at m_start, hence >= here where objects are
    // tested with > 0.
    if (known >= 0) {
        if (stream()->writeInt32(static_cast<int32>(kClassReferenceBit | static_cast<uint32>(known))))
            return true;
        setError(kStreamError, record.name());
        return false;
    }
    std::vector<const MetaClass*> bases;
    // Stops at the first base already written, as the bases above it were entered with it or
    // earlier.
    for (const MetaClass* base = record.baseClass(); base && getObjectOffset(base) < 0;
         base = base->baseClass())
        bases.push_back(base);
    for (const MetaClass* base : bases) {
        if (!writeClassEntry(kBaseClassTag, *base))
            return false;
    }
    return writeClassEntry(CmStreamContext::kNewClassTag, record);
}

bool CmObjectArchive::writeClassEntry(int32 tag, const MetaClass& record)
{
    int64 offset = offsetHere();
    if (offset > kMaxOffset) {
        setError(kStreamError, record.name());
        return false;
    }
    registerObject(&record, offset);
    if (stream()->writeInt32(tag) && stream()->writeStr8(record.persistentName())
        && stream()->writeInt16(static_cast<int16>(record.classVersion())))
        return true;
    setError(kStreamError, record.name());
    return false;
}

bool CmObjectArchive::fits(int64 length)
{
    return length >= 0 && stream()->tell() + length <= m_end;
}

bool CmObjectArchive::skipData(int32 length)
{
    if (!fits(length)) {
        setError(kStreamError, nullptr);
        return false;
    }
    int64 target = stream()->tell() + length;
    if (stream()->seek(target, FStreamer::kSeekSet) != target) {
        setError(kStreamError, nullptr);
        return false;
    }
    return true;
}

bool CmObjectArchive::readName(std::string& name)
{
    int32 size = 0;
    if (!stream()->readInt32(size)) {
        setError(kStreamError, nullptr);
        return false;
    }
    // The size counts the terminator, so 2 allows a name of one character and 256 is the most that
    // text can hold; the check must precede readRaw.
    if (size < 2 || size > kMaxClassNameSize || !fits(size)) {
        setError(kObjectReadError, nullptr);
        return false;
    }
    char8 text[kMaxClassNameSize];
    if (stream()->readRaw(text, size) != size) {
        setError(kStreamError, nullptr);
        return false;
    }
    if (text[size - 1] != 0 || std::strlen(text) != static_cast<size_t>(size - 1)) {
        setError(kObjectReadError, nullptr);
        return false;
    }
    name.assign(text);
    return true;
}

bool CmObjectArchive::readClassEntry(int64 offset, ClassPart& part)
{
    if (!readName(part.name) || !stream()->readInt16(part.version)) {
        if (errorCode() == 0)
            setError(kStreamError, nullptr);
        return false;
    }
    if (m_readClasses.size() >= static_cast<size_t>(kMaxTableEntries)) {
        setError(kObjectReadError, part.name.c_str());
        return false;
    }
    ClassFactory* factory = ClassFactory::instance();
    part.record = factory ? factory->findClass(part.name.c_str()) : nullptr;
    // An unregistered class is entered too, with a null record, so that a later reference to it
    // still resolves and its object can be skipped by length.
    m_readClasses[offset] = { part.record, part.record ? part.version : int16(-1) };
    return true;
}

bool CmObjectArchive::readClassPart(ClassPart& part)
{
    for (;;) {
        int64 offset = offsetHere();
        if (!stream()->readInt32(part.tag)) {
            setError(kStreamError, nullptr);
            return false;
        }
        if (part.tag == kBaseClassTag) {
            ClassPart base;
            if (!readClassEntry(offset, base))
                return false;
            continue;
        }
        if (part.tag == CmStreamContext::kNewClassTag)
            return readClassEntry(offset, part);
        if (part.tag >= CmStreamContext::kNullTag)
            return true;
        // A class written before: only an entry already read may be named, so a stream
        // cannot send the reader back or ahead.
        auto found = m_readClasses.find(static_cast<int64>(static_cast<uint32>(part.tag) & ~kClassReferenceBit));
        if (found == m_readClasses.end()) {
            setError(kObjectReadError, nullptr);
            return false;
        }
        part.record = found->second.record;
        part.version = found->second.version;
        return true;
    }
}

const MetaClass* CmObjectArchive::readClass()
{
    ClassPart part;
    if (!stream() || isWriting() || !readClassPart(part))
        return nullptr;
    if (part.record)
        m_version = part.version;
    return part.record;
}

int32 CmObjectArchive::getClassVersion(const char8* name) const
{
    // Entries are visited by ascending offset, so the earliest in the stream wins when a class
    // name occurs twice.
    for (const auto& [offset, entry] : m_readClasses) {
        if (entry.record && name && std::strcmp(entry.record->name(), name) == 0)
            return entry.version;
    }
    return 0;
}

bool CmObjectArchive::retainObject(CmObject* object)
{
    for (auto& [offset, entry] : m_readObjects) {
        if (entry.object == object) {
            entry.retained.emplace_back(object);
            return true;
        }
    }
    return false;
}

bool CmObjectArchive::isAllowed(const MetaClass* record) const
{
    for (const std::string& name : m_allowed) {
        if (record->isKindOf(name.c_str()))
            return true;
    }
    return false;
}

CmObject* CmObjectArchive::readReference(int32 offset, const char8* expectedClass)
{
    auto found = m_readObjects.find(offset);
    // An object still being read would come to hold itself.
    if (found == m_readObjects.end() || !found->second.complete) {
        setError(kObjectReadError, expectedClass);
        return nullptr;
    }
    CmObject* object = found->second.object.get();
    if (expectedClass && !object->isTypeOf(expectedClass, true)) {
        setError(kObjectReadError, expectedClass);
        return nullptr;
    }
    object->addRef();
    return object;
}

CmObject* CmObjectArchive::readObjectRecord(const char8* expectedClass)
{
    if (!stream() || isWriting())
        return nullptr;
    // An error from an earlier record does not stop this one, except a stream error, which stays;
    // errorCodes() still lists the forgotten code.
    if (errorCode() != kStreamError)
        resetError();
    if (checkError() != 0)
        return nullptr;
    ClassPart part;
    if (!readClassPart(part))
        return nullptr;
    if (part.tag == CmStreamContext::kNullTag)
        return nullptr;
    if (part.tag > 0)
        return readReference(part.tag, expectedClass);
    int32 length = 0;
    if (!stream()->readInt32(length)) {
        setError(kStreamError, part.name.c_str());
        return nullptr;
    }
    if (length < 0) {
        setError(kBadLengthError, part.name.c_str());
        return nullptr;
    }
    if (!fits(length)) {
        setError(kStreamError, part.name.c_str());
        return nullptr;
    }
    if (!part.record || !part.record->createFunction() || !isAllowed(part.record)) {
        const char8* name = part.record ? part.record->name() : part.name.c_str();
        setError(kUnknownClassError, name);
        skipData(length);
        return nullptr;
    }
    return readData(part, length, expectedClass);
}

CmObject* CmObjectArchive::readData(const ClassPart& part, int32 length, const char8* expectedClass)
{
    const char8* className = part.record->name();
    // The length has just been read, so its field starts 4 bytes back; the writer registers the
    // object under the same position.
    int64 lengthField = stream()->tell() - 4;
    int64 dataEnd = stream()->tell() + length;
    OPtr<CmObject> object = adoptRef(CmObject::takeOver(part.record->createFunction()()));
    // Objects nest when readFromStream calls readObject. The outermost is read at depth 0, so 64
    // levels may be open at once; the 65th is refused and its data skipped.
    if (!object || (expectedClass && !object->isTypeOf(expectedClass, true)) || m_depth >= kMaxDepth) {
        setError(kObjectReadError, expectedClass ? expectedClass : className);
        skipData(length);
        return nullptr;
    }
    int64 offset = lengthField - m_start;
    if (m_readObjects.size() >= static_cast<size_t>(kMaxTableEntries)) {
        setError(kObjectReadError, className);
        return nullptr;
    }
    // Entered before the data is read and marked incomplete, so that a reference from inside the
    // object is found but refused.
    m_readObjects[offset] = { IPtr<CmObject>(object), {}, false };

    // Nested objects set their own version, so the outer one is put back for the fields that
    // follow them.
    int32 previousVersion = m_version;
    m_version = part.version;
    ++m_depth;
    bool read = object->readFromStream(*this);
    --m_depth;
    m_version = previousVersion;

    // An error in a nested object, such as a class that was skipped, does not fail this one as
    // long as readFromStream returns true; only a stream error does.
    if (!read || errorCode() == kStreamError) {
        m_readObjects.erase(offset);
        if (errorCode() != kStreamError)
            setError(kObjectReadError, className);
        stream()->seek(dataEnd, FStreamer::kSeekSet);
        return nullptr;
    }
    m_readObjects[offset].complete = true;
    // An object may leave part of its data unread; the next record starts at dataEnd in either
    // case.
    if (stream()->tell() != dataEnd)
        stream()->seek(dataEnd, FStreamer::kSeekSet);
    return object.take();
}

} // namespace Quillmark
