#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmHashTable.h"

namespace Quillmark {

class CmStreamContext;
class ConstString;
class FAttrList;
class FAttributes;
class FStream;
class FStringIDAttribute;
class FXmlInstance;
class FXmlReference;
class String;

// The binary form of an attribute tree inside an object stream, for one write or one read:
// a count of entries, then each entry as name, kind and payload, with sub-trees, lists and
// stored objects nested in place. An object is written in full where it first occurs and
// by its ID everywhere after.
//
// Reading trusts nothing it reads: it stops at the first short read or bad value, bounds
// every count by the bytes the stream has left, and limits the nesting depth. A reference
// is bound only to an object whose record was read completely before it, so a stream can
// never make objects that hold each other.
class AttrBinaryDocument {
public:
    // Trees nested deeper than this are refused when reading.
    static constexpr int32 kMaxDepth = 256;

    // context is the object stream of a read, for the older forms that hold whole objects;
    // null when writing.
    AttrBinaryDocument(FStream& stream, CmStreamContext* context);
    AttrBinaryDocument(const AttrBinaryDocument&) = delete;
    AttrBinaryDocument& operator=(const AttrBinaryDocument&) = delete;

    // False when an object refuses to store itself, a stored object cannot be made, or
    // the stream takes fewer bytes; what was written stays in the stream.
    bool write(FAttributes& tree);
    // Appends the entries read to tree. False at the first error; the entries read before
    // it stay in tree.
    bool read(FAttributes& tree);

private:
    bool writeTree(FAttributes& tree);
    bool writeEntry(FStringIDAttribute& entry);
    bool writeObjectValue(CmObject* object);
    bool writeList(FAttrList& list);
    bool writeListItems(FAttrList& list);
    // Marker 20 and the object record, or 21 and the ID of an object written before (or
    // missing).
    bool writeObjectOrId(CmObject* object);
    bool writeObjectRecord(CmObject& object);
    bool writeBinary(const void* data, int64 size);
    bool writeText(const ConstString& text);

    bool readTree(FAttributes& tree);
    bool readEntry(FAttributes& tree);
    bool readObjectValue(FAttributes& tree, const char8* name);
    bool readObjectList(FAttributes& tree, const char8* name);
    bool readSubList(FAttributes& tree, const char8* name);
    bool readIntList(FAttributes& tree, const char8* name);
    bool readFloatList(FAttributes& tree, const char8* name);
    bool readStringList(FAttributes& tree, const char8* name, uint32 codePage);
    bool readBinary(FAttributes& tree, const char8* name);
    using ObjectReader = bool (AttrBinaryDocument::*)(OPtr<CmObject>& object);
    // A counted list of objects of at least itemSize bytes each, each read by readItem;
    // objects that come back null are left out.
    bool readObjects(FAttributes& tree, const char8* name, int64 itemSize, ObjectReader readItem);
    bool readStreamObject(FAttributes& tree, const char8* name);
    bool readNamedObject(FAttributes& tree, const char8* name);
    // A class name and a tree, made into a restored object; null, with true, when the
    // class is unknown or refuses the tree.
    bool readRestoredObject(OPtr<CmObject>& object);
    // The object record after marker 20 as a new instance, or null.
    OPtr<FXmlInstance> readObjectRecord();
    // A reference to the instance of the ID read next, or null.
    OPtr<FXmlReference> readReference();
    // A new tree read recursively, or null.
    OPtr<FAttributes> readNewTree();
    // An object from the object stream; false when the stream recorded an error.
    bool readStreamedObject(OPtr<CmObject>& object);
    // A count of items of at least itemSize bytes each, which the bytes left must hold.
    bool readCount(int32& count, int64 itemSize);
    bool readText(String& text);
    int64 bytesLeft();

    FStream& m_stream;
    CmStreamContext* m_context;
    // The end of the stream when reading, or -1 when the stream cannot tell.
    int64 m_end = -1;
    int32 m_depth = 0;
    // Writing: every object written, by identity, each with a reference so that no
    // address is reused while the tree is written. Reading: every instance read.
    CmHashTable m_objects;
};

} // namespace Quillmark
