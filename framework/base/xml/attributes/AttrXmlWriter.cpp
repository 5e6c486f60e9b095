/*
 * Writes attribute trees and the objects they reach as indented XML text, line by line. The pieces
 * of a tag gather in m_line until endLine sends them to the stream and empties it. A tree goes out
 * entry by entry, with nested trees, lists and binary data in place; an object reached through an
 * entry is written in full once and named by its ID elsewhere, as m_written decides. Root objects
 * and those met too deep wait in m_queue until endDocument writes them. A refused object or an
 * overlong text ends the writing at once, while a failed stream write sets m_failed, which
 * endDocument checks last.
 */
#include "base/xml/attributes/AttrXmlWriter.h"

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/containers/CmBuffer.h"
#include "base/objects/containers/CmBufferPool.h"
#include "base/objects/attributes/FAttrBuffer.h"
#include "base/objects/attributes/FFloatList.h"
#include "base/objects/attributes/FIntList.h"
#include "base/objects/attributes/FObjectList.h"
#include "base/objects/attributes/FStringList.h"
#include "base/objects/attributes/FSubList.h"
#include "base/objects/attributes/FXmlInstance.h"
#include "base/objects/attributes/AttributeErrorReporter.h"
#include "base/objects/markup/FXmlReference.h"
#include "base/xml/parser/FXmlTagParser.h"
#include "base/xml/writer/XmlEscaping.h"

namespace Quillmark {
namespace {

constexpr uint32 kLineBufferSize = 1024;
// Objects nested this deep are written after the document's tree.
constexpr int32 kMaxInlineDepth = 8;
// Must be even: each byte adds two digits and the line break tests for this exact count. 64 digits
// hold 32 bytes.
constexpr int32 kHexDigitsPerLine = 64;
constexpr char8 kLineEnd[] = "\r\n";
// Reported for a text value the reader would refuse, with the entry's name.
constexpr int32 kValueTooLong = -97;

// An FXmlReference stands for its target.
CmObject* followReference(CmObject* object)
{
    // The result is null for a reference without a target, so callers test it before they mark the
    // object or write it in full.
    if (auto* reference = dynamic_cast<FXmlReference*>(object))
        return reference->getTarget();
    return object;
}

// A new tree that object stored itself into; null when it refused.
OPtr<FAttributes> storedStateOf(CmObject& object)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    if (!object.storeAttributes(*tree))
        return nullptr;
    return tree;
}

} // namespace

AttrXmlWriter::AttrXmlWriter(FStream& stream)
    : m_stream(stream)
{
    CmBufferPool::acquire(m_line, kLineBufferSize);
    m_line.setFillSize(0);
    m_written.setOwnership(CmContainer::kShared);
    // Hashing by identity matches the containsIdentical lookup in markWritten: two distinct
    // objects with equal content are each written.
    m_written.setHashFunction(FXmlObject::identityHash);
    m_queue.setOwnership(CmContainer::kShared);
}

AttrXmlWriter::~AttrXmlWriter()
{
    CmBufferPool::recycle(m_line);
}

// Documents

bool AttrXmlWriter::writeTreeDocument(const char8* element, FAttributes& tree)
{
    beginDocument(element);
    return writeTree(tree, 1) && endDocument(element);
}

// Root references come first, so their objects are already marked when the root trees are written;
// a tree that reaches one of them names it by ID only. The objects themselves follow after the
// closing rootObjects tag, from the queue. A null array writes nothing.
bool AttrXmlWriter::writeObjectDocument(const char8* element, CmArray* rootObjects,
    CmArray* rootTrees)
{
    beginDocument(element);
    put("<rootObjects>");
    endLine(1);
    if (rootObjects && !writeRootReferences(*rootObjects))
        return false;
    if (rootTrees && !writeRootTrees(*rootTrees))
        return false;
    put("</rootObjects>");
    endLine(1);
    return endDocument(element);
}

void AttrXmlWriter::beginDocument(const char8* element)
{
    put("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    endLine(0);
    put("<");
    put(element);
    put(">");
    endLine(0);
}

bool AttrXmlWriter::endDocument(const char8* element)
{
    // The queued objects have to come before the closing tag to stay inside the document element.
    if (!writeQueued())
        return false;
    put("</");
    put(element);
    put(">");
    endLine(0);
    // Stream failures do not stop the writing where they happen, so this is where they turn into a
    // false result.
    return !m_failed && m_stream.isValid();
}

bool AttrXmlWriter::writeRootReferences(CmArray& roots)
{
    for (int32 i = 0; i < roots.count(); ++i) {
        auto* root = static_cast<FStringIDAttribute*>(roots.at(i));
        if (!(root->getFlags() & FAttributeValue::kObject))
            return false;
        CmObject* object = followReference(root->getObject());
        put("<root");
        putNameAttribute(root->getName().narrowText());
        putId(FXmlObject::idOf(object));
        put("/>");
        endLine(2);
        // Two roots that name the same object each get a root line, but only the first queues it.
        // A null object still gets its line and queues nothing.
        if (object && markWritten(object))
            m_queue.add(object);
    }
    return true;
}

// Stores each root object into a fresh tree and writes that tree's entries straight inside the
// root tag, without class or ID. The object is not marked as written, and one that is null or
// refuses to store itself ends the document.
bool AttrXmlWriter::writeRootTrees(CmArray& roots)
{
    for (int32 i = 0; i < roots.count(); ++i) {
        auto* root = static_cast<FStringIDAttribute*>(roots.at(i));
        bool isObject = root->getFlags() & FAttributeValue::kObject;
        CmObject* object = isObject ? root->getObject() : nullptr;
        OPtr<FAttributes> state = object ? storedStateOf(*object) : nullptr;
        if (!state)
            return false;
        put("<root");
        putNameAttribute(root->getName().narrowText());
        put(">");
        endLine(2);
        if (!writeTree(*state, 3))
            return false;
        put("</root>");
        endLine(2);
    }
    return true;
}

bool AttrXmlWriter::writeQueued()
{
    if (m_queue.isEmpty())
        return true;
    blankLine();
    // Writing an object can queue further ones that lie too deep inside it, so the loop runs until
    // the list is empty. The list's reference passes to the pointer and is dropped once the object
    // is written.
    while (OPtr<CmObject> object = adoptRef(m_queue.removeFirst())) {
        if (!writeObject(*object, nullptr, 1))
            return false;
        blankLine();
    }
    return true;
}

// Trees

bool AttrXmlWriter::writeTree(FAttributes& tree, int32 depth)
{
    FAttributeEntries& entries = tree.entries();
    for (int32 i = 0; i < entries.count(); ++i) {
        if (!writeEntry(*entries.at(i), depth))
            return false;
    }
    return true;
}

// The first matching flag picks the tag: integer, float, wide text, 8-bit text, then object. An
// entry that matches none is left out without an error, and nothing has been put on the line by
// then.
bool AttrXmlWriter::writeEntry(FStringIDAttribute& entry, int32 depth)
{
    const char8* name = entry.getName().narrowText();
    uint16 flags = entry.getFlags();
    if (flags & FAttributeValue::kInt) {
        put("<int");
        putNameAttribute(name);
        putAttribute("value", String().printf("%I64d", entry.getInt()).narrowText());
    } else if (flags & FAttributeValue::kFloat) {
        put("<float");
        putNameAttribute(name);
        // A double needs at most 17 significant digits to be read back exactly, so 50 lose
        // nothing.
        putAttribute("value", String().printf("%.50g", entry.getFloat()).narrowText());
    } else if ((flags & FAttributeValue::kText) && entry.isWideString()) {
        put("<string");
        putNameAttribute(name);
        put(" value=\"");
        // Taken after the opening quote, so the length check counts the escaped value alone and
        // not the tag before it.
        uint32 valueAt = m_line.getFillSize();
        appendXmlText16(m_line, entry.getString16());
        if (!checkValueLength(valueAt, name))
            return false;
        put("\" wide=\"true\"");
    } else if (flags & FAttributeValue::kText) {
        put("<string");
        putNameAttribute(name);
        put(" value=\"");
        uint32 valueAt = m_line.getFillSize();
        appendXmlText8(m_line, entry.getString8(), false);
        if (!checkValueLength(valueAt, name))
            return false;
        put("\"");
    } else if (CmObject* object = entry.getObject()) {
        return writeObjectValue(name, *object, depth);
    } else {
        return true;
    }
    put("/>");
    endLine(depth);
    return true;
}

// Trees, lists and binary data are values: they are written in place, with no ID and no mark, so
// one held by two entries appears twice. What matches none of these types is written as an object
// with an identity.
bool AttrXmlWriter::writeObjectValue(const char8* name, CmObject& object, int32 depth)
{
    if (auto* tree = dynamic_cast<FAttributes*>(&object)) {
        put("<member");
        putNameAttribute(name);
        put(">");
        endLine(depth);
        if (!writeTree(*tree, depth + 1))
            return false;
        put("</member>");
        endLine(depth);
        return true;
    }
    if (auto* list = dynamic_cast<FAttrList*>(&object))
        return writeList(name, *list, depth);
    if (auto* stream = dynamic_cast<FMemoryStream*>(&object)) {
        writeBinary(name, stream->getData(), static_cast<uint32>(stream->getSize()), depth);
        return true;
    }
    if (auto* buffer = dynamic_cast<CmBuffer*>(&object)) {
        writeBinary(name, buffer->getData(), buffer->getFillSize(), depth);
        return true;
    }
    if (auto* borrowed = dynamic_cast<FAttrBuffer*>(&object)) {
        writeBinary(name, borrowed->data(), static_cast<uint32>(borrowed->size()), depth);
        return true;
    }
    return writeObjectEntry(name, &object, depth);
}

void AttrXmlWriter::writeBinary(const char8* name, const void* data, uint32 size, int32 depth)
{
    static constexpr char8 kDigits[] = "0123456789ABCDEF";
    put("<bin");
    putNameAttribute(name);
    put(">");
    endLine(depth);
    const auto* bytes = static_cast<const uint8*>(data);
    for (uint32 i = 0; i < size; ++i) {
        m_line.put(kDigits[bytes[i] >> 4]);
        m_line.put(kDigits[bytes[i] & 0xF]);
        // Ends a line when it is full or the data is: 40 bytes give one line of 64 digits and one
        // of 16. The count starts from zero because endLine has just emptied m_line. With size 0
        // only the two tags are written.
        if (m_line.getFillSize() == kHexDigitsPerLine || i + 1 == size) {
            for (int32 tab = 0; tab <= depth; ++tab)
                write("\t", 1);
            write(m_line.getData(), m_line.getFillSize());
            write(kLineEnd, 2);
            m_line.setFillSize(0);
        }
    }
    put("</bin>");
    endLine(depth);
}

// Lists

bool AttrXmlWriter::writeList(const char8* name, FAttrList& list, int32 depth)
{
    const char8* type = dynamic_cast<FObjectList*>(&list) ? "obj"
        : dynamic_cast<FSubList*>(&list)                  ? "list"
        : dynamic_cast<FIntList*>(&list)                  ? "int"
        : dynamic_cast<FFloatList*>(&list)                ? "float"
        : dynamic_cast<FStringList*>(&list)               ? "string"
                                                          : nullptr;
    // An empty list or one of another type leaves no trace in the document, and that counts as
    // success.
    if (!type || list.count() == 0)
        return true;
    put("<list");
    putNameAttribute(name);
    putAttribute("type", type);
    put(">");
    endLine(depth);
    list.position = 0;
    bool written = writeListItems(list, depth + 1);
    // Reset before the result is tested, so the list is left at its start after a failure too.
    list.position = 0;
    if (!written)
        return false;
    put("</list>");
    endLine(depth);
    return true;
}

bool AttrXmlWriter::writeListItems(FAttrList& list, int32 depth)
{
    if (auto* objects = dynamic_cast<FObjectList*>(&list)) {
        for (int32 i = 0; i < objects->count(); ++i) {
            CmObject* object = followReference(objects->items().at(i));
            // An object's first appearance is written in full as the list item, whatever the
            // depth. Later appearances, and null objects, become an item that holds just the ID.
            if (object && markWritten(object)) {
                if (!writeObject(*object, nullptr, depth))
                    return false;
                continue;
            }
            put("<item");
            putAttribute("value", String().printf("%I64u", FXmlObject::idOf(object)).narrowText());
            put("/>");
            endLine(depth);
        }
        return true;
    }
    if (auto* trees = dynamic_cast<FSubList*>(&list)) {
        for (int32 i = 0; i < trees->count(); ++i) {
            put("<item>");
            endLine(depth);
            if (!writeTree(*trees->at(i), depth + 1))
                return false;
            put("</item>");
            endLine(depth);
        }
        return true;
    }
    if (auto* integers = dynamic_cast<FIntList*>(&list)) {
        for (int64 value : integers->values())
            writeItem(String().printf("%I64d", value).narrowText(), depth);
    } else if (auto* floats = dynamic_cast<FFloatList*>(&list)) {
        for (double value : floats->values())
            writeItem(String().printf("%.50g", value).narrowText(), depth);
    } else if (auto* texts = dynamic_cast<FStringList*>(&list)) {
        for (int32 i = 0; i < texts->count(); ++i) {
            put("<item value=\"");
            uint32 valueAt = m_line.getFillSize();
            appendXmlText16(m_line, texts->textAt(i));
            if (!checkValueLength(valueAt, "item"))
                return false;
            put("\"/>");
            endLine(depth);
        }
    }
    return true;
}

void AttrXmlWriter::writeItem(const char8* value, int32 depth)
{
    put("<item");
    putAttribute("value", value);
    put("/>");
    endLine(depth);
}

// Objects

bool AttrXmlWriter::writeObjectEntry(const char8* name, CmObject* object, int32 depth)
{
    object = followReference(object);
    if (object && markWritten(object)) {
        // Entries of a tree document's top tree are at depth 1, and each object nested directly in
        // another adds one. An object at depth 7 is still written in place; one in its own
        // entries, at depth 8, is queued and leaves only its ID here. Queued objects start again
        // at depth 1.
        if (depth < kMaxInlineDepth)
            return writeObject(*object, name, depth);
        m_queue.add(object);
    }
    put("<obj");
    putNameAttribute(name);
    putId(FXmlObject::idOf(object));
    put("/>");
    endLine(depth);
    return true;
}

// The object must be marked before this call: its state may lead back to it, and the mark turns
// that inner appearance into an ID instead of an endless descent. Objects from lists and the queue
// pass a null name.
bool AttrXmlWriter::writeObject(CmObject& object, const char8* name, int32 depth)
{
    String className;
    IPtr<FAttributes> state = FXmlInstance::storedStateOf(object, className);
    if (!state)
        return false;
    put("<obj");
    putAttribute("class", className.narrowText());
    if (name)
        putNameAttribute(name);
    putId(FXmlObject::idOf(&object));
    put(">");
    endLine(depth);
    if (!writeTree(*state, depth + 1))
        return false;
    put("</obj>");
    endLine(depth);
    return true;
}

bool AttrXmlWriter::checkValueLength(uint32 valueAt, const char8* name)
{
    // A value of exactly the maximum length still passes. The size is that of the escaped bytes,
    // which can exceed the length of the original text.
    if (m_line.getFillSize() - valueAt <= uint32(FXmlTagParser::kMaxValueLength))
        return true;
    String text;
    text.printf("The text value of \"%s\" is longer than %d bytes as written and cannot be read back", name,
        FXmlTagParser::kMaxValueLength);
    reportAttributeError(kValueTooLong, text.narrowText());
    // Drops the half-built tag; lines sent earlier stay in the stream.
    m_line.setFillSize(0);
    return false;
}

// True only on the first call for an object, which obliges the caller to write it in full or queue
// it.
bool AttrXmlWriter::markWritten(CmObject* object)
{
    if (m_written.containsIdentical(object))
        return false;
    m_written.add(object);
    return true;
}

// Lines

void AttrXmlWriter::putAttribute(const char8* name, const char8* value)
{
    put(" ");
    put(name);
    put("=\"");
    // Goes in as it stands, without the escaping that putNameAttribute applies; callers pass
    // numbers, type words and class names.
    put(value);
    put("\"");
}

void AttrXmlWriter::putNameAttribute(const char8* name)
{
    put(" name=\"");
    appendXmlText8(m_line, name, false);
    put("\"");
}

void AttrXmlWriter::putId(uint64 id)
{
    putAttribute("ID", String().printf("%I64u", id).narrowText());
}

// A short write counts as a failure, and m_failed stays set from then on. A count of zero does not
// touch the stream.
void AttrXmlWriter::write(const void* bytes, uint32 count)
{
    if (count > 0 && m_stream.writeRaw(bytes, count) != count)
        m_failed = true;
}

// Bypasses m_line, so it has to follow an endLine; text still gathered there would come out after
// the blank line.
void AttrXmlWriter::blankLine()
{
    write(kLineEnd, 2);
}

void AttrXmlWriter::endLine(int32 depth)
{
    if (!m_stream.writeIndentedLine(m_line, depth))
        m_failed = true;
    // Emptied even after a failed write, so that the next line starts clean.
    m_line.setFillSize(0);
}

} // namespace Quillmark
