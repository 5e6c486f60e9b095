/*
 * Writes an attribute tree to a stream as nested binary records and reads it back. A tree is a
 * count followed by entries of name, kind and value; an object value starts with a subkind that
 * says whether a tree, a list, a block of bytes or an object follows. Writing and reading recurse
 * through matching methods, so a change to the order of fields on one side must be made on the
 * other. Both use m_objects: the writer to replace a repeated object by its id, the reader to find
 * the object an id stands for. The reader checks counts against the bytes left and limits the
 * nesting.
 */
#include "base/objects/attributes/AttrBinaryDocument.h"

#include "base/core/string/String.h"
#include "base/objects/attributes/AttributeErrorReporter.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/streams/StringStreamForm.h"
#include "base/objects/containers/CmBuffer.h"
#include "base/objects/attributes/FAttrBuffer.h"
#include "base/objects/attributes/FFloatList.h"
#include "base/objects/attributes/FIntList.h"
#include "base/objects/attributes/FObjectList.h"
#include "base/objects/attributes/FStringList.h"
#include "base/objects/attributes/FSubList.h"
#include "base/objects/attributes/FXmlInstance.h"
#include "base/objects/markup/FXmlReference.h"
#include "platform/locale/TextCodec.h"

#include <limits>

namespace Quillmark {
namespace {

// The value kinds of an entry.
constexpr uint16 kKindInt = 0x1;
constexpr uint16 kKindObject = 0x2;
constexpr uint16 kKindFloat = 0x4;
constexpr uint16 kKindText = 0x8;

// What an object value holds.
enum Subkind : uint16 {
    // These numbers are stored in the stream, so changing one makes existing data unreadable. The
    // writer here does not produce 1, 8, 41, 101 or 108; they are handled in reading only.
    kStreamObjectList = 1,
    kIntList = 2,
    kFloatList = 3,
    kStringList = 4,
    kSubList = 5,
    kTree = 6,
    kBinary = 7,
    kStreamObject = 8,
    kObjectRecord = 20,
    kObjectId = 21,
    kUtf8StringList = 41,
    kNamedObjectList = 101,
    kNamedObject = 108,
    kObjectList = 201,
};

// The smallest encodings, which bound the counts read.
constexpr int64 kMinEntrySize = 4 + 2;
// An empty tree is just its int32 count.
constexpr int64 kMinTreeSize = 4;
constexpr int64 kMinTextSize = 4;
// A list item with an unknown marker has nothing after it, so two bytes is the least an item can
// take.
constexpr int64 kMinMarkerSize = 2;
constexpr int64 kMinStreamObjectSize = 4;
// The class name takes at least four bytes and the count of the state tree another four.
constexpr int64 kMinNamedObjectSize = 4 + 4;

// The error reported for a class that is not registered.
constexpr int32 kUnknownClass = -98;

// The result is null for a null object and for a reference without a target; writeObjectOrId
// accepts null and writes it as an id.
CmObject* followReference(CmObject* object)
{
    if (auto* reference = dynamic_cast<FXmlReference*>(object))
        return reference->getTarget();
    return object;
}

// Appends object under name; the tree takes a reference of its own.
bool appendObject(FAttributes& tree, const char8* name, CmObject* object)
{
    // With kAttributeAdopt the tree takes over one reference. The caller's smart pointer still
    // releases its own, so without this addRef the object would be released once too often.
    object->addRef();
    return tree.entries().setObject(name, object, kAttributeAdopt, kAttributeAppend);
}

// Sets object under name, replacing the entry of the name.
bool setObject(FAttributes& tree, const char8* name, CmObject* object)
{
    object->addRef();
    return tree.entries().setObject(name, object, kAttributeAdopt);
}

} // namespace

AttrBinaryDocument::AttrBinaryDocument(FStream& stream, CmStreamContext* context)
    : m_stream(stream)
    , m_context(context)
    , m_objects(context ? 50 : 256)
{
    // The mode is set before anything is entered: objects go into this table without an addRef by
    // the code that adds them, unlike the items of the lists filled while reading.
    m_objects.setOwnership(CmContainer::kShared);
    // readReference searches with the reference itself as the key, so a reference and an instance
    // with the same id must hash alike.
    m_objects.setHashFunction(FXmlObject::identityHash);
}

// Writing

bool AttrBinaryDocument::write(FAttributes& tree)
{
    return writeTree(tree);
}

// The count goes out before the entries, and the first failure stops the writing with the earlier
// entries already in the stream.
bool AttrBinaryDocument::writeTree(FAttributes& tree)
{
    FAttributeEntries& entries = tree.entries();
    if (!m_stream.writeInt32(entries.count()))
        return false;
    for (int32 i = 0; i < entries.count(); ++i) {
        if (!writeEntry(*entries.at(i)))
            return false;
    }
    return true;
}

bool AttrBinaryDocument::writeEntry(FStringIDAttribute& entry)
{
    // Only the bits for the value kind are stored; other flags of the entry are lost and do not
    // come back on reading.
    uint16 kind = entry.getFlags() & FAttributeValue::kKinds;
    if (!writeText(entry.getName()) || !m_stream.writeInt16u(kind))
        return false;
    switch (kind) {
    case kKindInt:
        return m_stream.writeInt64(entry.getInt());
    case kKindFloat:
        return m_stream.writeDouble(entry.getFloat());
    case kKindText:
        // The value is a bare pointer with no length at hand, so -1 stands where writeText passes
        // a known length.
        if (entry.isWideString())
            return writeText16ToStreamer(m_stream, entry.getString16(), -1);
        return writeText8ToStreamer(m_stream, entry.getString8(), -1);
    case kKindObject:
        return writeObjectValue(entry.getObject());
    default:
        // An entry of another kind is only a name and a kind. readEntry expects no value there
        // either, so the next entry is still found in its place.
        return true;
    }
}

// Picks the encoding by the class of the object. What is neither a tree, a list nor a holder of
// bytes is written as an object, and a reference is replaced by its target first.
bool AttrBinaryDocument::writeObjectValue(CmObject* object)
{
    if (auto* tree = dynamic_cast<FAttributes*>(object))
        return m_stream.writeInt16u(kTree) && writeTree(*tree);
    if (auto* list = dynamic_cast<FAttrList*>(object)) {
        // The list's position is set to the start before and after, even if writing fails, so the
        // place where the caller had left it is not kept.
        list->position = 0;
        bool written = writeList(*list);
        list->position = 0;
        return written;
    }
    // The three holders of bytes share one encoding, so each of them comes back as an
    // FMemoryStream.
    if (auto* buffer = dynamic_cast<CmBuffer*>(object))
        return writeBinary(buffer->getData(), buffer->getFillSize());
    if (auto* borrowed = dynamic_cast<FAttrBuffer*>(object))
        return writeBinary(borrowed->data(), borrowed->size());
    if (auto* stream = dynamic_cast<FMemoryStream*>(object))
        return writeBinary(stream->getData(), stream->getSize());
    return writeObjectOrId(followReference(object));
}

bool AttrBinaryDocument::writeList(FAttrList& list)
{
    uint16 subkind = dynamic_cast<FObjectList*>(&list) ? kObjectList
        : dynamic_cast<FSubList*>(&list)               ? kSubList
        : dynamic_cast<FIntList*>(&list)               ? kIntList
        : dynamic_cast<FFloatList*>(&list)             ? kFloatList
        : dynamic_cast<FStringList*>(&list)            ? kStringList
                                                       : 0;
    // A list of some other class has no item format here and is stored like an ordinary object,
    // with class name and state.
    if (!subkind)
        return writeObjectOrId(&list);
    return m_stream.writeInt16u(subkind) && m_stream.writeInt32(list.count())
        && writeListItems(list);
}

bool AttrBinaryDocument::writeListItems(FAttrList& list)
{
    if (auto* objects = dynamic_cast<FObjectList*>(&list)) {
        for (int32 i = 0; i < objects->count(); ++i) {
            // An item that is null or whose reference has no target still writes an id, which
            // keeps the number of items equal to the count already stored.
            if (!writeObjectOrId(followReference(objects->items().at(i))))
                return false;
        }
        return true;
    }
    if (auto* trees = dynamic_cast<FSubList*>(&list)) {
        for (int32 i = 0; i < trees->count(); ++i) {
            if (!writeTree(*trees->at(i)))
                return false;
        }
        return true;
    }
    if (auto* integers = dynamic_cast<FIntList*>(&list)) {
        for (int64 value : integers->values()) {
            if (!m_stream.writeInt64(value))
                return false;
        }
        return true;
    }
    if (auto* floats = dynamic_cast<FFloatList*>(&list)) {
        for (double value : floats->values()) {
            if (!m_stream.writeDouble(value))
                return false;
        }
        return true;
    }
    // The other four classes that writeList lets through have returned above, so the cast holds. A
    // new list class needs its own branch before this line.
    auto& texts = static_cast<FStringList&>(list);
    for (int32 i = 0; i < texts.count(); ++i) {
        if (!writeText16ToStreamer(m_stream, texts.textAt(i), -1))
            return false;
    }
    return true;
}

// Writes an object in full the first time and as an id after that. If two entries hold the same
// object, the first gets a record with its state and the second just 10 bytes: a two-byte marker
// and an eight-byte id.
bool AttrBinaryDocument::writeObjectOrId(CmObject* object)
{
    if (!object || m_objects.containsIdentical(object))
        return m_stream.writeInt16u(kObjectId) && m_stream.writeInt64u(FXmlObject::idOf(object));
    return m_stream.writeInt16u(kObjectRecord) && writeObjectRecord(*object);
}

bool AttrBinaryDocument::writeObjectRecord(CmObject& object)
{
    // The object is entered before its state is written. If the state leads back to it, it is
    // found here and written as an id; entered later, it would be written again without end.
    m_objects.add(&object);
    String className;
    IPtr<FAttributes> state = FXmlInstance::storedStateOf(object, className);
    // An object without a stored state fails the whole write, at a point where its marker is
    // already in the stream.
    return state && m_stream.writeStr8(className.narrowText())
        && m_stream.writeInt64u(FXmlObject::idOf(&object)) && writeTree(*state);
}

bool AttrBinaryDocument::writeBinary(const void* data, int64 size)
{
    // The size is stored as an int32, so a larger block is refused before any of it is written.
    if (size < 0 || size > std::numeric_limits<int32>::max())
        return false;
    // An empty block is complete with its size of 0, and writeRaw is not called for it. A short
    // write counts as a failure.
    return m_stream.writeInt16u(kBinary) && m_stream.writeInt32(static_cast<int32>(size))
        && (size == 0 || m_stream.writeRaw(data, size) == size);
}

bool AttrBinaryDocument::writeText(const ConstString& text)
{
    if (text.isWideString())
        return writeText16ToStreamer(m_stream, text.wideText(), text.length());
    return writeText8ToStreamer(m_stream, text.narrowText(), text.length());
}

// Reading

bool AttrBinaryDocument::read(FAttributes& tree)
{
    // Finds the end by seeking there and back, and keeps it only if the stream returned to where
    // it was. A stream that can't do this is still read, with m_end left as it was.
    int64 position = m_stream.tell();
    int64 end = m_stream.seek(0, FStreamer::kSeekEnd);
    if (position >= 0 && end >= position && m_stream.seek(position, FStreamer::kSeekSet) == position)
        m_end = end;
    return readTree(tree);
}

int64 AttrBinaryDocument::bytesLeft()
{
    // A negative end means that it is not known; the huge result then lets any count through, and
    // reading stops when the data runs out.
    if (m_end < 0)
        return std::numeric_limits<int64>::max();
    int64 position = m_stream.tell();
    // A position that can't be told or lies past the end leaves 0 bytes, so the only count
    // accepted is 0.
    return position < 0 || position > m_end ? 0 : m_end - position;
}

bool AttrBinaryDocument::readCount(int32& count, int64 itemSize)
{
    // The bytes left are measured after the count itself has been read. With 60 left and entries
    // of at least 6, a count of 10 passes and 11 fails before any item is read. Dividing instead
    // of multiplying avoids an overflow.
    return m_stream.readInt32(count) && count >= 0 && count <= bytesLeft() / itemSize;
}

bool AttrBinaryDocument::readText(String& text)
{
    return text.readFromStream(m_stream);
}

bool AttrBinaryDocument::readTree(FAttributes& tree)
{
    // Nested trees, sublists and the states of objects come back through this method, so this one
    // check limits the depth for all of them.
    if (m_depth >= kMaxDepth)
        return false;
    int32 count = 0;
    if (!readCount(count, kMinEntrySize))
        return false;
    ++m_depth;
    bool read = true;
    // The loop ends through a flag instead of a return, so the depth is lowered again after a
    // failure too.
    for (int32 i = 0; read && i < count; ++i)
        read = readEntry(tree);
    --m_depth;
    return read;
}

// A tree that can't be read to its end is dropped whole. By contrast, read fills the caller's tree
// directly, and entries read before a failure stay in it.
OPtr<FAttributes> AttrBinaryDocument::readNewTree()
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    if (!readTree(*tree))
        return nullptr;
    return tree;
}

bool AttrBinaryDocument::readEntry(FAttributes& tree)
{
    String name;
    uint16 kind = 0;
    if (!readText(name) || !m_stream.readInt16u(kind))
        return false;
    // The key points into name, so name must live until the entry has been set.
    const char8* key = name.narrowText();
    switch (kind) {
    case kKindInt: {
        int64 value = 0;
        // Values are appended and not set, so entries that share a name are all kept.
        return m_stream.readInt64(value) && tree.entries().setInt(key, value, kAttributeAppend);
    }
    case kKindFloat: {
        double value = 0;
        return m_stream.readDouble(value)
            && tree.entries().setFloat(key, value, kAttributeAppend);
    }
    case kKindText: {
        String text;
        if (!readText(text))
            return false;
        // An empty text has been read in full but makes no entry, so an empty text that was
        // written is missing after reading.
        if (text.isEmpty())
            return true;
        if (text.isWideString())
            return tree.entries().setWideString(key, text.wideText(), false, kAttributeAppend);
        return tree.entries().setString(key, text.narrowText(), false, kAttributeAppend);
    }
    case kKindObject:
        return readObjectValue(tree, key);
    default:
        return true;
    }
}

// False means that the data could not be read and ends the whole reading; a value that is merely
// left out returns true.
bool AttrBinaryDocument::readObjectValue(FAttributes& tree, const char8* name)
{
    uint16 subkind = 0;
    if (!m_stream.readInt16u(subkind))
        return false;
    switch (subkind) {
    case kTree: {
        OPtr<FAttributes> subtree = readNewTree();
        // A nested tree replaces an entry of the same name, as does a single streamed object; the
        // other object values are appended.
        return subtree && setObject(tree, name, subtree);
    }
    case kObjectList:
        return readObjectList(tree, name);
    case kSubList:
        return readSubList(tree, name);
    case kIntList:
        return readIntList(tree, name);
    case kFloatList:
        return readFloatList(tree, name);
    case kStringList:
        // The code page matters only for narrow texts; the two subkinds differ in nothing else.
        return readStringList(tree, name, platform::kCodePageAnsi);
    case kUtf8StringList:
        return readStringList(tree, name, platform::kCodePageUtf8);
    case kBinary:
        return readBinary(tree, name);
    case kObjectRecord: {
        OPtr<FXmlInstance> instance = readObjectRecord();
        return instance && appendObject(tree, name, instance);
    }
    case kObjectId: {
        OPtr<FXmlReference> reference = readReference();
        return reference && appendObject(tree, name, reference);
    }
    case kStreamObjectList:
        // Streamed objects need the context to read them, so without one the value fails before
        // its count is read.
        return m_context
            && readObjects(tree, name, kMinStreamObjectSize, &AttrBinaryDocument::readStreamedObject);
    case kStreamObject:
        return readStreamObject(tree, name);
    case kNamedObjectList:
        return readObjects(tree, name, kMinNamedObjectSize, &AttrBinaryDocument::readRestoredObject);
    case kNamedObject:
        return readNamedObject(tree, name);
    default:
        // A kind of value this reader does not know carries nothing it could read.
        return true;
    }
}

bool AttrBinaryDocument::readObjectList(FAttributes& tree, const char8* name)
{
    int32 count = 0;
    if (!readCount(count, kMinMarkerSize))
        return false;
    OPtr<FObjectList> list = adoptRef(new FObjectList(true));
    for (int32 i = 0; i < count; ++i) {
        uint16 marker = 0;
        // For a marker other than the two below, the item is passed over, so the list may hold
        // fewer items than its count.
        if (!m_stream.readInt16u(marker))
            return false;
        IPtr<CmObject> item;
        if (marker == kObjectRecord)
            item = readObjectRecord();
        else if (marker == kObjectId)
            item = readReference();
        else
            continue;
        // Null means that reading failed. An id without a known object is no failure: it gives a
        // reference without a target.
        if (!item)
            return false;
        item->addRef();
        list->items().add(item);
    }
    return appendObject(tree, name, list);
}

bool AttrBinaryDocument::readSubList(FAttributes& tree, const char8* name)
{
    int32 count = 0;
    if (!readCount(count, kMinTreeSize))
        return false;
    OPtr<FSubList> list = adoptRef(new FSubList);
    for (int32 i = 0; i < count; ++i) {
        OPtr<FAttributes> subtree = readNewTree();
        if (!subtree)
            return false;
        // The list keeps this reference while the smart pointer releases its own at the end of the
        // pass.
        subtree->addRef();
        list->add(subtree);
    }
    return appendObject(tree, name, list);
}

// The values go straight into the tree one by one. A count of 0 therefore leaves no entry, and a
// failure midway leaves the values read so far. With 24 bytes left, at most three values are
// accepted.
bool AttrBinaryDocument::readIntList(FAttributes& tree, const char8* name)
{
    int32 count = 0;
    if (!readCount(count, sizeof(int64)))
        return false;
    for (int32 i = 0; i < count; ++i) {
        int64 value = 0;
        if (!m_stream.readInt64(value) || !tree.appendToIntList(name, value))
            return false;
    }
    return true;
}

bool AttrBinaryDocument::readFloatList(FAttributes& tree, const char8* name)
{
    int32 count = 0;
    if (!readCount(count, sizeof(double)))
        return false;
    for (int32 i = 0; i < count; ++i) {
        double value = 0;
        if (!m_stream.readDouble(value) || !tree.appendToFloatList(name, value))
            return false;
    }
    return true;
}

bool AttrBinaryDocument::readStringList(FAttributes& tree, const char8* name, uint32 codePage)
{
    int32 count = 0;
    if (!readCount(count, kMinTextSize))
        return false;
    OPtr<FStringList> list = adoptRef(new FStringList(true));
    for (int32 i = 0; i < count; ++i) {
        String text;
        // Texts that are already wide stay as they are; a narrow one that can't be converted fails
        // the read.
        if (!readText(text) || (!text.isWideString() && !text.toWideString(codePage)))
            return false;
        // An empty text keeps its place in the list, so the positions of the others do not shift.
        list->appendText(text.isEmpty() ? u"" : text.wideText(), true, true);
    }
    return appendObject(tree, name, list);
}

bool AttrBinaryDocument::readBinary(FAttributes& tree, const char8* name)
{
    int32 size = 0;
    // The size is checked against the bytes left before anything is copied, so a false size is
    // refused early if the end of the stream is known.
    if (!m_stream.readInt32(size) || size < 0 || size > bytesLeft())
        return false;
    OPtr<FMemoryStream> data = adoptRef(new FMemoryStream);
    if (!data->copyFrom(m_stream, size))
        return false;
    // Copying leaves the position at the end of the data; rewound, the stream gives its first byte
    // to whoever reads the entry.
    data->rewind();
    return appendObject(tree, name, data);
}

OPtr<FXmlInstance> AttrBinaryDocument::readObjectRecord()
{
    String className;
    uint64 id = 0;
    if (!readText(className) || !m_stream.readInt64u(id))
        return nullptr;
    // The state is read as a plain tree and kept with the class name in an instance; no object of
    // the named class is created here, unlike in readRestoredObject.
    OPtr<FAttributes> state = readNewTree();
    if (!state)
        return nullptr;
    state->addRef();
    OPtr<FXmlInstance> instance = adoptRef(new FXmlInstance(id, className.narrowText(), state));
    // Only a complete record can be the target of a reference read after it: the
    // instance is entered now, after its own state, so nothing inside it can name it.
    m_objects.add(instance);
    return instance;
}

OPtr<FXmlReference> AttrBinaryDocument::readReference()
{
    uint64 id = 0;
    if (!m_stream.readInt64u(id))
        return nullptr;
    OPtr<FXmlReference> reference = adoptRef(new FXmlReference(id));
    // An id that is not in the table leaves the target null, and the reference keeps the id. The
    // cast holds for a table filled by reading; writeObjectRecord enters plain CmObjects, for
    // which it need not.
    reference->setTarget(static_cast<FXmlObject*>(m_objects.find(reference)));
    return reference;
}

// Success is judged by the context's error state and not by the object, so a null object without
// an error is a valid result.
bool AttrBinaryDocument::readStreamedObject(OPtr<CmObject>& object)
{
    object = m_context ? adoptRef(m_context->readObject(nullptr, true)) : nullptr;
    return m_context && m_context->checkError() == 0;
}

bool AttrBinaryDocument::readStreamObject(FAttributes& tree, const char8* name)
{
    OPtr<CmObject> object;
    if (!readStreamedObject(object))
        return false;
    // A null object read without an error makes no entry, and reading goes on.
    return !object || setObject(tree, name, object);
}

bool AttrBinaryDocument::readRestoredObject(OPtr<CmObject>& object)
{
    String className;
    if (!readText(className))
        return false;
    // The state is read before the object is made, so the stream stands after the record even if
    // the class is unknown.
    OPtr<FAttributes> state = readNewTree();
    if (!state)
        return false;
    // An unknown class is reported, and an object that refuses its state is dropped. Both give a
    // null object with a result of true, so one bad object does not end the reading.
    object = adoptRef(FXmlInstance::createCmObject(className.narrowText()));
    if (!object)
        reportAttributeError(kUnknownClass, className.narrowText());
    else if (!object->restoreAttributes(*state))
        object = nullptr;
    return true;
}

// Reads a list whose items differ only in the method given as readItem. itemSize must be no more
// than the smallest encoding of such an item, or valid counts near the end of the stream would be
// refused.
bool AttrBinaryDocument::readObjects(FAttributes& tree, const char8* name, int64 itemSize,
    ObjectReader readItem)
{
    int32 count = 0;
    if (!readCount(count, itemSize))
        return false;
    OPtr<FObjectList> list = adoptRef(new FObjectList(true));
    for (int32 i = 0; i < count; ++i) {
        OPtr<CmObject> object;
        if (!(this->*readItem)(object))
            return false;
        // An item that was read but gave no object is left out, so the list can be shorter than
        // the stored count.
        if (!object)
            continue;
        object->addRef();
        list->items().add(object);
    }
    return appendObject(tree, name, list);
}

bool AttrBinaryDocument::readNamedObject(FAttributes& tree, const char8* name)
{
    OPtr<CmObject> object;
    if (!readRestoredObject(object))
        return false;
    return !object || appendObject(tree, name, object);
}

} // namespace Quillmark
