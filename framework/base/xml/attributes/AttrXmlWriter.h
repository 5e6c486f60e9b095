#pragma once

#include "base/core/templates/Buffer.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/containers/CmHashTable.h"

namespace Quillmark {

class CmArray;
class FAttrList;
class FAttributes;
class FStream;
class FStringIDAttribute;

// Writes attribute trees as XML, line by line: 8-bit lines ended by CR LF, indented by
// three spaces a level, values escaped and converted to UTF-8. Every object is written
// once in full (class name, ID and stored state) and elsewhere by its ID only; objects
// nested eight levels deep or more are written after the document's tree. A text value
// longer, as written, than the reader takes (FXmlTagParser::kMaxValueLength bytes) is
// refused: the document fails and the error goes to the attribute error reporter.
class AttrXmlWriter {
public:
    explicit AttrXmlWriter(FStream& stream);
    AttrXmlWriter(const AttrXmlWriter&) = delete;
    AttrXmlWriter& operator=(const AttrXmlWriter&) = delete;
    // Gives the line memory back to the buffer pool.
    ~AttrXmlWriter();

    // One tree directly under the document element.
    bool writeTreeDocument(const char8* element, FAttributes& tree);
    // A rootObjects element with the named objects of rootObjects as references and the
    // named objects of rootTrees with their stored state inline. Both hold
    // FStringIDAttribute entries whose values are objects.
    bool writeObjectDocument(const char8* element, CmArray* rootObjects, CmArray* rootTrees);

private:
    void beginDocument(const char8* element);
    bool endDocument(const char8* element);
    bool writeRootReferences(CmArray& roots);
    bool writeRootTrees(CmArray& roots);

    bool writeTree(FAttributes& tree, int32 depth);
    bool writeEntry(FStringIDAttribute& entry, int32 depth);
    // A sub-tree, list, binary block or object.
    bool writeObjectValue(const char8* name, CmObject& object, int32 depth);
    void writeBinary(const char8* name, const void* data, uint32 size, int32 depth);
    bool writeList(const char8* name, FAttrList& list, int32 depth);
    bool writeListItems(FAttrList& list, int32 depth);
    void writeItem(const char8* value, int32 depth);
    bool writeObjectEntry(const char8* name, CmObject* object, int32 depth);
    // The obj element of object with its class, ID and stored state.
    bool writeObject(CmObject& object, const char8* name, int32 depth);
    bool writeQueued();

    // True when the value put since valueAt fits the reader; else reports it and drops the line.
    bool checkValueLength(uint32 valueAt, const char8* name);
    // Adds object to the written objects; false when it was there already.
    bool markWritten(CmObject* object);

    // The line being composed.
    void put(const char8* text) { m_line.put(text); }
    void putName(const char8* text);
    void putAttribute(const char8* name, const char8* value);
    void putNameAttribute(const char8* name);
    void putId(uint64 id);
    void write(const void* bytes, uint32 count);
    // Writes the line indented by depth levels, then CR LF, and starts a new line.
    void endLine(int32 depth);
    // CR LF alone: the empty line before and after each object written after the tree.
    void blankLine();

    FStream& m_stream;
    Buffer m_line;
    // Every object written or queued, by identity; each holds a reference, so that no
    // address is reused while the document is written.
    CmHashTable m_written { 256 };
    // Objects to be written after the tree, each with a reference.
    CmLinkedList m_queue;
    // A write to the stream fell short.
    bool m_failed = false;
};

} // namespace Quillmark
