/*
 * Turns the parser's tags into attribute trees, typed lists and object instances. Each element
 * arrives with the Context of what surrounds it; its value is filed there, and an element with
 * content is read by a nested readChildren call with a Context of its own, so the recursion
 * follows the nesting of the document. Objects and references are also recorded with the instance
 * around them. When the whole text has been parsed, the references get their targets, except those
 * that would close a cycle.
 */
#include "base/xml/attributes/AttrXmlReader.h"

#include "base/core/string/CharClasses.h"
#include "base/core/object/OPtr.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/attributes/FFloatList.h"
#include "base/objects/attributes/FIntList.h"
#include "base/objects/attributes/FObjectList.h"
#include "base/objects/attributes/FStringList.h"
#include "base/objects/attributes/FSubList.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "base/objects/attributes/FXmlInstance.h"
#include "base/objects/markup/FXmlReference.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quillmark {
namespace {

// Whether an attribute's name of that length is name; the parser's names are 8-bit text,
// compared directly.
bool hasName(const String& text, int32 length, std::string_view name)
{
    // This comparison takes a terminated string, so name must view a whole literal, as the names
    // in kFields do.
    if (text.isWideString())
        return text == name.data();
    return size_t(length) == name.size() && std::memcmp(text.narrowText(), name.data(), name.size()) == 0;
}

const char8* textOf(const String* name)
{
    // Null for a missing attribute, which the callers take as an element without a name.
    return name ? name->narrowText() : nullptr;
}

int64 integerOf(const String* text)
{
    // A missing attribute reads as 0.
    int64 value = 0;
    if (text)
        text->scanInt64(value, 0, true);
    return value;
}

double floatOf(const String* text)
{
    double value = 0;
    if (text)
        text->scanFloat(value, 0, false);
    return value;
}

// An ID in unsigned decimal; one that begins with '-' is a 32-bit number taken as unsigned.
uint64 idOf(const String* text)
{
    // Callers treat 0 as having no ID.
    if (!text)
        return 0;
    if (text->testChar8(0, '-')) {
        int32 value = 0;
        text->scanInt32(value, 0, true);
        // Going through 32 bits avoids sign extension: "-1" gives 4294967295, not the largest
        // 64-bit number.
        return static_cast<uint32>(value);
    }
    uint64 value = 0;
    text->scanUInt64(value, 0, true);
    return value;
}

// The elements of the tree's XML form.
enum class Element { Item,
    Object,
    RootObjects,
    Root,
    Int,
    Float,
    String,
    List,
    Member,
    Binary,
    Other };

// Found by the name's first character, then compared in full.
Element elementOf(const char8* name)
{
    auto is = [name](const char8* text) { return std::strcmp(name, text) == 0; };
    switch (name[0]) {
    case 'i':
        return is("item") ? Element::Item : is("int") ? Element::Int
                                                      : Element::Other;
    case 'o':
        return is("obj") ? Element::Object : Element::Other;
    case 'r':
        return is("root") ? Element::Root : is("rootObjects") ? Element::RootObjects
                                                              : Element::Other;
    case 'f':
        return is("float") ? Element::Float : Element::Other;
    case 's':
        return is("string") ? Element::String : Element::Other;
    case 'l':
        return is("list") ? Element::List : Element::Other;
    case 'm':
        return is("member") ? Element::Member : Element::Other;
    case 'b':
        return is("bin") ? Element::Binary : Element::Other;
    default:
        // The document element's own name usually ends here too; startElement compares it
        // separately.
        return Element::Other;
    }
}

// The strongly connected component of every node of a directed graph, given as the nodes
// each node points to: two nodes share one exactly when each reaches the other. Tarjan's
// algorithm with a stack of its own in place of recursion, so that a deep graph cannot
// exhaust the thread's stack.
std::vector<int32> attrXmlComponentsOf(const std::vector<std::vector<int32>>& edges)
{
    const size_t count = edges.size();
    // order numbers the nodes as they are entered, with -1 for one not yet reached. lowest is the
    // smallest such number of an open node found from there so far. A node is open from its entry
    // until its component is known.
    std::vector<int32> order(count, -1);
    std::vector<int32> lowest(count, 0);
    std::vector<int32> component(count, -1);
    std::vector<bool> open(count, false);
    std::vector<int32> openNodes;
    std::vector<std::pair<int32, size_t>> walk; // a node and its next edge
    int32 nextOrder = 0;
    int32 nextComponent = 0;
    auto enter = [&](int32 node) {
        order[size_t(node)] = lowest[size_t(node)] = nextOrder++;
        openNodes.push_back(node);
        open[size_t(node)] = true;
        walk.emplace_back(node, 0);
    };
    for (size_t root = 0; root < count; ++root) {
        if (order[root] >= 0)
            continue;
        enter(int32(root));
        while (!walk.empty()) {
            const auto node = size_t(walk.back().first);
            if (walk.back().second < edges[node].size()) {
                // The edge index moves on before enter adds to walk, so that the node continues
                // with its next edge when the walk returns to it.
                const int32 next = edges[node][walk.back().second++];
                // An unreached node is walked first, and an open one lowers this node's number. A
                // reached node that is no longer open belongs to a finished component and must not
                // count, since it cannot lead back here.
                if (order[size_t(next)] < 0)
                    enter(next);
                else if (open[size_t(next)])
                    lowest[node] = std::min(lowest[node], order[size_t(next)]);
                continue;
            }
            // All edges are done. The result is passed to the node this one was entered from, as a
            // return from recursion would do.
            walk.pop_back();
            if (!walk.empty()) {
                const auto outer = size_t(walk.back().first);
                lowest[outer] = std::min(lowest[outer], lowest[node]);
            }
            // A node that kept its own number was the first entered of its component, and the rest
            // of the component lies above it in openNodes. With the edges 0 to 1, 1 to 0 and 1 to
            // 2, node 2 closes first as component 0; node 1 has been lowered to 0 and waits, then
            // node 0 closes both as component 1, giving 1, 1, 0.
            if (lowest[node] != order[node])
                continue;
            int32 member;
            do {
                member = openNodes.back();
                openNodes.pop_back();
                open[size_t(member)] = false;
                component[size_t(member)] = nextComponent;
            } while (size_t(member) != node);
            ++nextComponent;
        }
    }
    return component;
}

bool isTrue(const String* text)
{
    // A missing attribute counts as false.
    return text && (*text == "true" || *text == "1");
}

} // namespace

AttrXmlReader::AttrXmlReader(FStream* stream)
    : FXmlTagParser(stream, true)
{
    // The records in m_readInstances and m_readReferences are plain pointers, so these containers
    // must keep the objects alive until resolveReferences has run.
    m_instances.setOwnership(CmContainer::kShared);
    // Instances are looked up by passing a reference object, so both kinds have to hash alike for
    // the same ID.
    m_instances.setHashFunction(FXmlObject::identityHash);
    m_references.setOwnership(CmContainer::kShared);
}

bool AttrXmlReader::readTreeDocument(const char8* element, FAttributes& tree)
{
    m_target = &tree;
    return readDocument(element);
}

bool AttrXmlReader::readObjectDocument(const char8* element, FAttributeEntries& rootObjects,
    FAttributeEntries& rootTrees, const char8* rootName)
{
    m_rootObjects = &rootObjects;
    m_rootTrees = &rootTrees;
    m_rootName = rootName;
    return readDocument(element);
}

bool AttrXmlReader::readDocument(const char8* element)
{
    Context document { Kind::Document };
    document.element = element;
    // Well-formed text with a different document element fails as well. References are resolved
    // after a complete parse, because one may name an object that comes later in the text.
    if (!parse(&document) || !m_documentSeen)
        return false;
    resolveReferences();
    return true;
}

void AttrXmlReader::resolveReferences()
{
    // The graph of what holds what: an instance holds the instances read inside it and,
    // through the references read inside it, the instances they name.
    std::unordered_map<const FXmlObject*, int32> placeOf;
    // Nodes are places in m_readInstances; an outer place of -1 means that no instance was open
    // around the record.
    std::vector<std::vector<int32>> holds(m_readInstances.size());
    for (size_t place = 0; place < m_readInstances.size(); ++place) {
        placeOf.emplace(m_readInstances[place].instance, int32(place));
        if (m_readInstances[place].outer >= 0)
            holds[size_t(m_readInstances[place].outer)].push_back(int32(place));
    }
    std::vector<int32> targets;
    targets.reserve(m_readReferences.size());
    for (const ReadReference& read : m_readReferences) {
        auto* target = static_cast<FXmlObject*>(m_instances.find(read.reference));
        auto found = target ? placeOf.find(target) : placeOf.end();
        // A reference whose ID no instance has gets -1 and adds no edge.
        targets.push_back(found == placeOf.end() ? -1 : found->second);
        if (read.outer >= 0 && targets.back() >= 0)
            holds[size_t(read.outer)].push_back(targets.back());
    }
    // A reference lies on a cycle exactly when the instance it names reaches back to the
    // instance around it: both are of one strongly connected component.
    const std::vector<int32> component = attrXmlComponentsOf(holds);
    for (size_t index = 0; index < m_readReferences.size(); ++index) {
        const ReadReference& read = m_readReferences[index];
        const int32 target = targets[index];
        // A reference outside any instance cannot close a cycle. If A at place 0 contains B at
        // place 1 and B refers to A, the edges 0 to 1 and 1 to 0 make one component, and the
        // reference gets null. If A refers to B and nothing in B leads back, the components differ
        // and the target is set. Where two objects refer to each other, both references stay
        // without a target.
        const bool closesCycle = target >= 0 && read.outer >= 0
            && component[size_t(read.outer)] == component[size_t(target)];
        read.reference->setTarget(target < 0 || closesCycle ? nullptr : m_readInstances[size_t(target)].instance);
    }
}

FAttributes* AttrXmlReader::targetTree(const Context& context) const
{
    // Lists and binary data have no tree and give null. startElement rejects a value there, while
    // readObject goes on, since an object may also stand in an object list or at the top of a
    // document.
    if (context.kind == Kind::Tree)
        return context.tree;
    return context.kind == Kind::Document ? m_target : nullptr;
}

bool AttrXmlReader::readTree(FAttributes& tree, bool isEmpty)
{
    // The context lives in this call's frame, which is enough because readChildren handles all
    // nested elements before it returns.
    Context context { Kind::Tree };
    context.tree = &tree;
    return isEmpty || readChildren(context);
}

OPtr<FXmlReference> AttrXmlReader::newReference(uint64 id)
{
    OPtr<FXmlReference> reference = adoptRef(new FXmlReference(id));
    m_references.add(reference);
    // The last place in m_reading is the innermost instance whose content is being read;
    // resolveReferences needs it to find cycles.
    m_readReferences.push_back({ reference.get(), m_reading.empty() ? -1 : m_reading.back() });
    return reference;
}

// A conversion that fails leaves the text as it was, so the fallback needs no copy.
bool AttrXmlReader::toWide(String& text) const
{
    if (getCodePage() == kCodePageUtf8 && text.toWideString(kCodePageUtf8))
        return true;
    return text.toWideString(kCodePageAnsi);
}

AttrXmlReader::Fields AttrXmlReader::fieldsOf(CmArray& attributes)
{
    static constexpr std::pair<std::string_view, String * Fields::*> kFields[] = {
        { "name", &Fields::name },
        { "value", &Fields::value },
        { "wide", &Fields::wide },
        { "type", &Fields::type },
        { "class", &Fields::className },
        { "ID", &Fields::id },
    };
    // The fields point into the attribute array instead of copying, and stay null for attributes
    // that are absent.
    Fields fields;
    // Counts unknown attributes too; readObject uses it to recognise an element without any.
    fields.count = attributes.count();
    for (int32 i = 0; i < fields.count; ++i) {
        auto* attribute = static_cast<FXmlAttribute*>(attributes.at(i));
        int32 length = attribute->name.length();
        for (const auto& [name, field] : kFields) {
            if (hasName(attribute->name, length, name)) {
                // When a name is repeated, its first value counts.
                if (!(fields.*field))
                    fields.*field = &attribute->value;
                break;
            }
        }
    }
    return fields;
}

// Elements

bool AttrXmlReader::startElement(const char8* name, CmArray& attributes, bool isEmpty, void* user)
{
    // The context that was given to the parse or readChildren call now running.
    auto& context = *static_cast<Context*>(user);
    Element element = elementOf(name);
    Fields fields = fieldsOf(attributes);
    if (element == Element::Item)
        return readItem(context, fields, isEmpty);
    if (element == Element::Object)
        return readObject(context, fields, isEmpty);
    // A mere wrapper: its root elements are taken up by readRoot, which does not look at the
    // context.
    if (element == Element::RootObjects)
        return true;
    if (element == Element::Root)
        return readRoot(fields, isEmpty);
    // The children of the document element are read with the same Document context, which is why
    // targetTree gives m_target for it.
    if (context.kind == Kind::Document && std::strcmp(name, context.element) == 0) {
        m_documentSeen = true;
        return true;
    }
    FAttributes* tree = targetTree(context);
    // The remaining elements are values of a tree, so without one the element is out of place and
    // the read fails.
    if (!tree)
        return false;
    if (element == Element::Int || element == Element::Float) {
        const char8* entryName = textOf(fields.name);
        const String* value = fields.value;
        // A number without a name is passed over; a list or binary block without one fails the
        // read.
        if (!entryName)
            return true;
        if (element == Element::Int)
            return tree->entries().setInt(entryName, integerOf(value), kAttributeAppend);
        return tree->entries().setFloat(entryName, floatOf(value), kAttributeAppend);
    }
    if (element == Element::String)
        return readString(*tree, fields);
    if (element == Element::List)
        return readList(*tree, fields, isEmpty);
    if (element == Element::Member) {
        const char8* entryName = textOf(fields.name);
        if (!entryName)
            return true;
        auto* member = new FAttributes;
        // Filed before its content is read, so that a failure inside leaves the values read so far
        // in the tree.
        tree->setObject(entryName, member, true);
        return readTree(*member, isEmpty);
    }
    if (element == Element::Binary) {
        const char8* entryName = textOf(fields.name);
        if (!entryName)
            return false;
        auto* stream = new FMemoryStream;
        tree->entries().setObject(entryName, stream, kAttributeAdopt, kAttributeAppend);
        Context binary { Kind::Binary };
        binary.stream = stream;
        // On success the closing call of text has already stored the bytes; the line below the
        // condition needs no further work.
        if (isEmpty || readChildren(binary))
            return true;
        // Cut short: what was read so far stays.
        storeBinary(*stream);
        return false;
    }
    return false;
}

bool AttrXmlReader::readRoot(const Fields& fields, bool isEmpty)
{
    const char8* name = textOf(fields.name);
    if (!name)
        return false;
    // A root with content is an inline tree, and an empty one refers to an object by ID.
    if (!isEmpty) {
        if (!m_rootTrees)
            return skipElement();
        auto* tree = new FAttributes;
        m_rootTrees->setObject(name, tree, kAttributeAdopt, kAttributeAppend);
        return readTree(*tree, false);
    }
    uint64 id = idOf(fields.id);
    if (id == 0)
        return false;
    // A tree document has no list for roots.
    if (!m_rootObjects)
        return true;
    // Other roots are passed over without failing the read.
    if (m_rootName && std::strcmp(m_rootName, name) != 0)
        return true;
    // From here on readObject skips the other objects at the top level.
    if (m_rootName)
        m_rootId = id;
    // The root is stored as a reference without a target, as its object may follow later. take
    // hands the reference count over to the entry, which adopts it.
    return m_rootObjects->setObject(name, newReference(id).take(), kAttributeAdopt, kAttributeAppend);
}

bool AttrXmlReader::readString(FAttributes& tree, const Fields& fields)
{
    const char8* name = textOf(fields.name);
    String* value = fields.value;
    if (!name || !value)
        return true;
    FAttributeEntries& entries = tree.entries();
    bool wide = isTrue(fields.wide);
    // Text can be stored as it is when it is already wide, or when it is ASCII and not marked
    // wide. Thus "abc" stays 8-bit, but becomes UTF-16 when wide is "true". Marked text is
    // converted from UTF-8 whatever the document's code page, other text through toWide; a value
    // that cannot be converted is left out without failing the read.
    bool keep = value->isWideString() || (!wide && value->isAsciiString());
    // Empty text needs no conversion, just the choice between an 8-bit and a wide entry.
    if (value->isEmpty())
        return keep && !value->isWideString() ? entries.setString(name, "", false, kAttributeAppend)
                                              : entries.setWideString(name, u"", false, kAttributeAppend);
    // The parsed value is converted in place and handed to the entry: the parser assigns it
    // afresh for the next tag.
    if (!keep && !(wide ? value->toWideString(kCodePageUtf8) : toWide(*value)))
        return true;
    return entries.takeString(name, *value, kAttributeAppend);
}

bool AttrXmlReader::readList(FAttributes& tree, const Fields& fields, bool isEmpty)
{
    const char8* name = textOf(fields.name);
    const String* type = fields.type;
    if (!name || !type)
        return false;
    // The kind and the list class must be chosen together, because readItem casts the list by the
    // kind alone.
    Context items { Kind::Tree };
    if (*type == "obj")
        items = { Kind::ObjectList, nullptr, new FObjectList(true) };
    else if (*type == "list")
        items = { Kind::SubList, nullptr, new FSubList };
    else if (*type == "int")
        items = { Kind::IntList, nullptr, new FIntList };
    else if (*type == "float")
        items = { Kind::FloatList, nullptr, new FFloatList };
    else if (*type == "string")
        items = { Kind::StringList, nullptr, new FStringList(true) };
    else
        return true;
    // Filed before the items are read, so a list that is cut short keeps those it has.
    tree.entries().setObject(name, items.list, kAttributeAdopt, kAttributeAppend);
    return isEmpty || readChildren(items);
}

// An element with a class defines an object with its state, and one without a class refers to an
// object by ID. Depending on the context, either goes into the surrounding tree under its name or
// into the object list.
bool AttrXmlReader::readObject(Context& context, const Fields& fields, bool isEmpty)
{
    if (fields.count == 0)
        return true;
    const char8* name = textOf(fields.name);
    const String* className = fields.className;
    uint64 id = idOf(fields.id);
    FAttributes* tree = targetTree(context);
    auto* objects = context.kind == Kind::ObjectList ? static_cast<FObjectList*>(context.list)
                                                     : nullptr;
    // With a requested root, the other objects of the document's top level are skipped.
    bool otherRoot = context.kind == Kind::Document && m_rootId != 0 && id != m_rootId;
    // An object with a class that has no ID or is not the requested root is skipped with all its
    // content. A reference with ID 0 is accepted without effect.
    if (id == 0 || (className && otherRoot))
        return isEmpty || !className || skipElement();
    if (!className) {
        if (!name)
            return true;
        if (tree)
            return tree->entries().setObject(name, newReference(id).take(), kAttributeAdopt,
                kAttributeAppend);
        // Where there is neither a tree nor an object list, the reference has no place and is
        // dropped without an error.
        return !objects || objects->items().add(newReference(id).take());
    }
    auto* state = new FAttributes;
    OPtr<FXmlInstance> instance = adoptRef(new FXmlInstance(id, className->narrowText(), state));
    m_instances.add(instance);
    // Recorded before the content is read: nested objects and references find this place through
    // m_reading and note it as the instance around them.
    m_readInstances.push_back({ instance.get(), m_reading.empty() ? -1 : m_reading.back() });
    m_reading.push_back(int32(m_readInstances.size() - 1));
    const bool read = readTree(*state, isEmpty);
    // Taken off before the result is tested, so the stack is right on failure as well.
    m_reading.pop_back();
    if (!read)
        return false;
    if (tree && name) {
        // The entry adopts one reference, while the local pointer gives up its own on return;
        // without this the count would be one short.
        instance->addRef();
        tree->entries().setObject(name, instance, kAttributeAdopt, kAttributeAppend);
    } else if (objects) {
        // As above, the list takes over a reference of its own.
        instance->addRef();
        objects->items().add(instance);
    }
    // The requested root's own reference is already counted, so 1 means that no other reference
    // has been read and no further object is needed. Since ID 0 was turned away above, an m_rootId
    // of 0 does not match here.
    if (id == m_rootId && m_references.count() == 1)
        m_stopped = true;
    return true;
}

bool AttrXmlReader::readItem(Context& context, const Fields& fields, bool isEmpty)
{
    const String* value = fields.value;
    switch (context.kind) {
    case Kind::IntList:
        static_cast<FIntList*>(context.list)->add(integerOf(value));
        // An item of a number or text list must have no content; its value has been added by then,
        // but the read fails.
        return isEmpty;
    case Kind::FloatList:
        static_cast<FFloatList*>(context.list)->add(floatOf(value));
        return isEmpty;
    case Kind::StringList: {
        // A copy, because the conversion below changes the text in place.
        String text(value ? *value : String());
        // Text that cannot be converted becomes an empty entry instead of being left out, so the
        // items after it keep their positions.
        if (!text.isWideString() && !text.isAsciiString() && !toWide(text))
            text.assign(u"");
        static_cast<FStringList*>(context.list)->appendText(text.wideText(), true, false);
        return isEmpty;
    }
    case Kind::ObjectList: {
        uint64 id = static_cast<uint64>(integerOf(value));
        // The value is the ID of an object, so 0 or an item with content fails the read.
        if (!isEmpty || id == 0)
            return false;
        return static_cast<FObjectList*>(context.list)->items().add(newReference(id).take());
    }
    case Kind::SubList: {
        // Here the content is the value: each item becomes a tree of its own, and an empty element
        // fails the read.
        if (isEmpty)
            return false;
        auto* tree = new FAttributes;
        static_cast<FSubList*>(context.list)->add(tree);
        return readTree(*tree, false);
    }
    default:
        // An item outside a list is ignored.
        return true;
    }
}

// Binary data

void AttrXmlReader::text(const char8* text, int32 length, void* user)
{
    auto& context = *static_cast<Context*>(user);
    // Text between other elements, such as indentation, carries no data.
    if (context.kind != Kind::Binary)
        return;
    // A length of 0 marks the end of the text. The bytes are stored, the stream is set back to its
    // start for its reader, and a last digit without a partner is dropped.
    if (length == 0) {
        storeBinary(*context.stream);
        context.stream->compact();
        context.stream->rewind();
        context.hasCarry = false;
        return;
    }
    size_t count = m_binary.size();
    // Room for the most bytes this run can complete. With a digit carried over, 3 more digits make
    // 2 bytes, which is 3 / 2 + 1.
    m_binary.resize(count + size_t(length) / 2 + 1);
    for (int32 i = 0; i < length; ++i) {
        int32 digit = hexDigitValue(text[i]);
        // Spaces and line breaks are stepped over, even between the two digits of a byte.
        if (digit < 0)
            continue;
        // The first digit of a pair waits in the context rather than in a local variable, so that
        // a pair split between two text runs still makes one byte.
        if (!context.hasCarry) {
            context.carry = digit;
            context.hasCarry = true;
            continue;
        }
        // The first digit gives the high four bits: "4F" becomes 4 << 4 | 15, which is 79.
        m_binary[count++] = static_cast<uint8>(context.carry << 4 | digit);
        context.hasCarry = false;
    }
    // Cuts the buffer back to the bytes that were completed.
    m_binary.resize(count);
}

// The bytes of a text run go to the stream in one write into a block of their size.
void AttrXmlReader::storeBinary(FMemoryStream& stream)
{
    if (m_binary.empty())
        return;
    auto count = int64(m_binary.size());
    // The size asked for is a total, so the bytes already before the write position are included.
    stream.reserve(stream.tell() + count);
    stream.writeRaw(m_binary.data(), count);
    // Emptied so that a second call does not write the same bytes again and the next binary block
    // starts afresh.
    m_binary.clear();
}

} // namespace Quillmark
