#pragma once

#include "base/objects/attributes/FAttributeList.h"

namespace Quillmark {

class FAttributes;
class FStream;

// One attribute-tree XML document on an open stream, made for one write or one read. A
// tree document holds one tree under its document element (settings files); an object
// document holds a rootObjects element with named roots (presets): root objects written
// by reference, with their objects after the roots, and root trees written inline.
//
// The document neither owns nor closes the stream. Its root lists are released with it,
// so a caller takes what it needs (getRootObject, restoreRootTree) before dropping it.
class AttrXmlDocument {
public:
    AttrXmlDocument(FStream* stream, bool writeMode);
    AttrXmlDocument(const AttrXmlDocument&) = delete;
    AttrXmlDocument& operator=(const AttrXmlDocument&) = delete;
    // Empties the buffer pool that the writer's line memory came from.
    ~AttrXmlDocument();

    // Adds a named object to be written by reference, or with its stored state inline. The
    // caller keeps the object alive until the document is written.
    bool setRootObject(const char8* name, CmObject* object);
    bool setRootTree(const char8* name, CmObject* object);

    // False when an object refuses to store itself, a stored object cannot be made, a root
    // is no object, or the stream fails; what was written stays in the stream.
    bool writeTreeDocument(const char8* element, FAttributes& tree);
    bool writeObjectDocument(const char8* element);

    // False when the text is malformed, holds an element out of place, or its document
    // element is not element; what was read before stays.
    bool readTreeDocument(const char8* element, FAttributes& tree);
    // With rootName, only that root reference and its object are read. macRomanEntities
    // decodes named entities to Mac OS Roman codes.
    bool readObjectDocument(const char8* element, const char8* rootName, bool macRomanEntities);

    // After reading: the object of the named root, made from its stored state, when it
    // passes the type test for className (null: any class). The caller owns a reference.
    [[nodiscard]] CmObject* getRootObject(const char8* name, const char8* className);
    // After reading: gives object the named root tree; false when there is none.
    bool restoreRootTree(const char8* name, CmObject& object);

private:
    FStream* m_stream;
    bool m_writeMode;
    FAttributeEntries m_rootObjects;
    FAttributeEntries m_rootTrees;
};

} // namespace Quillmark
