#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/containers/CmHashTable.h"
#include "base/objects/attributes/FAttributeList.h"
#include "base/xml/parser/FXmlTagParser.h"

#include <vector>

namespace Quillmark {

class FAttributes;
class FMemoryStream;
class FXmlInstance;
class FXmlReference;

// Reads the XML form of attribute trees through the markup tag parser. Elements append to
// the tree that receives them (so names may repeat); stored objects become FXmlInstance
// values and references to them FXmlReference values, bound to their instances once the
// whole document has been read, so a reference may come before the object it names. A
// bound reference holds its instance, and an instance holds what was read inside it: a
// reference that would close a cycle of them (one inside the object it names, or inside
// an object that the named one reaches through its own references) stays unbound and
// stands for nothing, as one to an ID the document lacks does, so that no object of the
// document is kept alive by itself.
class AttrXmlReader : public FXmlTagParser {
public:
    explicit AttrXmlReader(FStream* stream);

    // One tree directly under the document element, read into tree. What was read before
    // an error stays in tree.
    bool readTreeDocument(const char8* element, FAttributes& tree);
    // The named root references and root trees of an object document. With rootName, only
    // the root reference of that name is read, and the reading stops after its object.
    bool readObjectDocument(const char8* element, FAttributeEntries& rootObjects,
        FAttributeEntries& rootTrees, const char8* rootName);

    bool startElement(const char8* name, CmArray& attributes, bool isEmpty, void* user) override;
    // Every end tag is accepted.
    bool endElement(const char8*, void*) override { return true; }
    void text(const char8* text, int32 length, void* user) override;

private:
    enum class Kind { Document,
        Tree,
        Binary,
        IntList,
        FloatList,
        StringList,
        ObjectList,
        SubList };

    // What receives the elements of one nesting level.
    struct Context {
        Kind kind;
        FAttributes* tree = nullptr;
        CmObject* list = nullptr;
        // Binary: the stream filled, a pending digit and whether there is one.
        FMemoryStream* stream = nullptr;
        int32 carry = 0;
        bool hasCarry = false;
        // Document: the expected name of the document element.
        const char8* element = nullptr;
    };

    // The attributes of the form that a tag carries, gathered in one pass over its list:
    // the value of the first attribute of each name, or null.
    struct Fields {
        String* name = nullptr;
        String* value = nullptr;
        String* wide = nullptr;
        String* type = nullptr;
        String* className = nullptr;
        String* id = nullptr;
        // Every attribute of the tag, known or not.
        int32 count = 0;
    };
    static Fields fieldsOf(CmArray& attributes);

    bool readDocument(const char8* element);
    // Reads the children of the element just started into context.
    bool readChildren(Context context) { return parse(&context); }
    bool readTree(FAttributes& tree, bool isEmpty);
    FAttributes* targetTree(const Context& context) const;

    bool readRoot(const Fields& fields, bool isEmpty);
    bool readString(FAttributes& tree, const Fields& fields);
    bool readList(FAttributes& tree, const Fields& fields, bool isEmpty);
    bool readObject(Context& context, const Fields& fields, bool isEmpty);
    bool readItem(Context& context, const Fields& fields, bool isEmpty);
    // A new reference, kept for binding with the instance being read around it.
    OPtr<FXmlReference> newReference(uint64 id);
    // Binds every reference to the instance of its ID, unless it would close a cycle.
    void resolveReferences();
    // Appends the bytes of the binary text read so far to stream.
    void storeBinary(FMemoryStream& stream);
    // 8-bit text read in the document's code page (falling back to the ANSI code page for
    // older files that escaped their characters), or false.
    bool toWide(String& text) const;

    FAttributes* m_target = nullptr;
    FAttributeEntries* m_rootObjects = nullptr;
    FAttributeEntries* m_rootTrees = nullptr;
    const char8* m_rootName = nullptr;
    uint64 m_rootId = 0;
    bool m_documentSeen = false;
    // Every instance read, each with a reference.
    CmHashTable m_instances { 50 };
    // Every reference made, each with a reference.
    CmLinkedList m_references;
    // Every instance read, in reading order, with the instance it was read inside (its
    // place in this list, -1 for none).
    struct ReadInstance {
        FXmlInstance* instance;
        int32 outer;
    };
    std::vector<ReadInstance> m_readInstances;
    // The instances being read, innermost last, by their place in m_readInstances.
    std::vector<int32> m_reading;
    // Every reference made, with the instance being read around it (-1 for none).
    struct ReadReference {
        FXmlReference* reference;
        int32 outer;
    };
    std::vector<ReadReference> m_readReferences;
    // The bytes of the binary element's text run being read, kept from element to element
    // for their storage.
    std::vector<uint8> m_binary;
};

} // namespace Quillmark
