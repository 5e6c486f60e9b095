/*
 * Implements a tree of named values on top of an entry list: numbers and texts sit in the entries
 * directly, while lists, binary blocks and sub-trees are objects stored under a name. Number
 * getters convert between kinds; list readers advance a position kept in the list itself, so
 * readers of one name share it until a rewind. Other objects save themselves into a new sub-tree
 * and restore from it, and attribute lists go in and out as group trees. The variant-based methods
 * at the end translate values and reference ownership onto these same operations.
 */
#include "base/objects/attributes/FAttributes.h"

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/core/object/VariantValue.h"
#include "base/objects/object/CmDelegatingUnknown.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/text/CmString.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/containers/CmBuffer.h"
#include "base/objects/attributes/AttrBinaryDocument.h"
#include "base/objects/attributes/AttributeDetacher.h"
#include "base/objects/attributes/AttributePath.h"
#include "base/objects/attributes/FAttrBuffer.h"
#include "base/objects/attributes/FFloatList.h"
#include "base/objects/attributes/FIntList.h"
#include "base/objects/attributes/FObjectList.h"
#include "base/objects/attributes/FStringList.h"
#include "base/objects/attributes/FSubList.h"
#include "base/objects/markup/FXmlObject.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>

namespace Quillmark {

QM_REGISTER_CLASS(FAttributes, &CmObject::metaClassRecord);

namespace {

// Objects of the class are written under the alias.
MetaClass aliasRecord(FAttributes::metaClassRecord, "Attributes");

// The cast picks the IAttributeTree base, so the FUnknown handed out is that interface's and not
// the one of CmObject.
FUnknown* createTreeInterface()
{
    return static_cast<IAttributeTree*>(new FAttributes);
}

MetaClass interfaceRecord(nullptr, createTreeInterface, &IAttributeTree::iid);
MetaClass interfaceRecord2(nullptr, createTreeInterface, &IAttributeTree::iid2);

constexpr char8 kDefaultGroup[] = "Additional Attributes";
// intIdOf() skips this prefix by a literal 6, its length, so the two have to change together.
constexpr char8 kIntIdPrefix[] = "IntID:";

// Unlike FAttributeValue::kind() this returns all kind bits, so a word with two of them matches no
// single-kind case and ends in the default branch.
uint16 kindOf(const FAttributeValue& value)
{
    return value.getFlags() & FAttributeValue::kKinds;
}

// A view of a text value in its own width.
ConstString textOf(FAttributeValue& value)
{
    // Asking in the width the text already has avoids an in-place conversion. The view points into
    // the value and is good only until the value changes.
    if (value.isWideString())
        return ConstString(value.getString16());
    return ConstString(value.getString8());
}

// Toward zero, held within the range of int64 (NaN gives 0).
int64 truncateToInt64(double value)
{
    // This is 2^63, which a double holds exactly, while the int64 maximum does not fit one. Hence
    // the test is >= at the top and < at the bottom, where -2^63 itself is valid. The checks must
    // precede the cast, which is undefined out of range. 1e19 gives 9223372036854775807 and -2.9
    // gives -2.
    constexpr double kLimit = 9223372036854775808.0;
    if (std::isnan(value))
        return 0;
    if (value >= kLimit)
        return std::numeric_limits<int64>::max();
    if (value < -kLimit)
        return std::numeric_limits<int64>::min();
    return static_cast<int64>(value);
}

// Unlike FAttributeValue::getInt() this also accepts doubles, and it reports failure rather than
// giving 0. Objects, interfaces and pointers fail and leave out untouched.
bool readInteger(FAttributeValue& value, int64& out)
{
    switch (kindOf(value)) {
    case FAttributeValue::kInt:
        out = value.getInt();
        return true;
    case FAttributeValue::kFloat:
        out = truncateToInt64(value.getFloat());
        return true;
    case FAttributeValue::kText:
        return textOf(value).scanInt64(out, 0, true);
    default:
        return false;
    }
}

bool readFloat(FAttributeValue& value, double& out)
{
    switch (kindOf(value)) {
    case FAttributeValue::kInt:
        out = static_cast<double>(value.getInt());
        return true;
    case FAttributeValue::kFloat:
        out = value.getFloat();
        return true;
    case FAttributeValue::kText:
        return textOf(value).scanFloat(out, 0, true);
    default:
        return false;
    }
}

// The bytes of a binary value.
struct Bytes {
    // Borrowed from the object that bytesOf() was given; valid only while that object lives and
    // keeps its data.
    const void* data = nullptr;
    uint32 size = 0;
};

// Null is accepted: each dynamic_cast then gives null and the result is false, which lets callers
// pass objectOf(name) unchecked.
bool bytesOf(CmObject* object, Bytes& bytes)
{
    if (auto* stream = dynamic_cast<FMemoryStream*>(object)) {
        bytes = { stream->getData(), static_cast<uint32>(stream->getSize()) };
        return true;
    }
    if (auto* buffer = dynamic_cast<CmBuffer*>(object)) {
        bytes = { buffer->getData(), buffer->getFillSize() };
        return true;
    }
    if (auto* borrowed = dynamic_cast<FAttrBuffer*>(object)) {
        bytes = { borrowed->data(), static_cast<uint32>(borrowed->size()) };
        return true;
    }
    return false;
}

// The CmObject behind an interface pointer, with a reference for the caller; null for any
// other interface.
OPtr<CmObject> cmObjectOf(FUnknown* face)
{
    // A successful query adds a reference. It either passes to the returned OPtr or is released
    // below.
    FObject* object = nullptr;
    if (!face || face->queryInterface(FObject::iid, reinterpret_cast<void**>(&object)) != kResultOk)
        return nullptr;
    if (object->isTypeOf("CmObject", true))
        return adoptRef(static_cast<CmObject*>(object));
    object->release();
    return nullptr;
}

// The name of an id in an attribute group: its four bytes, lowest first, up to the first
// zero, when all are ASCII; otherwise "IntID:" and the id in decimal.
String intIdName(int32 id)
{
    // Id 0x00434241 gives ABC; id 200 has a first byte above 127 and gives IntID:200. Negative ids
    // print as unsigned, -1 as IntID:4294967295. The fifth byte of the buffer stays zero to end
    // the string.
    auto bits = static_cast<uint32>(id);
    char8 bytes[5] = {};
    for (int32 i = 0; i < 4; ++i) {
        auto byte = static_cast<uint8>(bits >> (8 * i));
        if (byte > 127)
            return String().printf("%s%u", kIntIdPrefix, bits);
        bytes[i] = static_cast<char8>(byte);
    }
    return String(bytes);
}

// The reverse of intIdName; false for an "IntID:" name without a number.
bool intIdOf(const String& name, int32& id)
{
    // IntID:200 is scanned from position 6 and gives 200; 4294967295 casts back to -1. ABC packs
    // to 0x434241, and characters after the fourth are ignored.
    int32 prefix = name.findNext(0, ConstString(kIntIdPrefix));
    if (prefix >= 0) {
        uint32 bits = 0;
        if (!name.scanUInt32(bits, static_cast<uint32>(prefix) + 6, false))
            return false;
        id = static_cast<int32>(bits);
        return true;
    }
    uint32 bits = 0;
    for (int32 i = 0; i < 4 && i < name.length(); ++i) {
        auto byte = static_cast<uint8>(name.getChar8(static_cast<uint32>(i)));
        bits |= static_cast<uint32>(byte) << (8 * i);
    }
    id = static_cast<int32>(bits);
    return true;
}

// Appends a copy of entry's value to tree under name; false for a kind a group does not
// carry.
bool appendToGroup(FAttributes& tree, const char8* name, FAttributeValue& entry)
{
    FAttributeEntries& entries = tree.entries();
    switch (kindOf(entry)) {
    case FAttributeValue::kInt:
        return entries.setInt(name, entry.getInt(), kAttributeAppend);
    case FAttributeValue::kFloat:
        return entries.setFloat(name, entry.getFloat(), kAttributeAppend);
    case FAttributeValue::kText:
        if (entry.isWideString())
            return entries.setWideString(name, entry.getString16(), false, kAttributeAppend);
        return entries.setString(name, entry.getString8(), false, kAttributeAppend);
    default:
        CmObject* object = FAttributes::resolveObject(entry);
        return object && entries.setObject(name, object, kAttributePlain, kAttributeAppend);
    }
}

// Copies the entries of a named list into a group tree under group.
template<class List, class NameOf>
bool storeGroup(FAttributes& tree, List& list, const char8* group, NameOf nameOf)
{
    OPtr<FAttributes> groupTree = adoptRef(new FAttributes);
    for (int32 i = 0; i < list.count(); ++i) {
        auto* entry = list.at(i);
        // A raw pointer means nothing outside this process, so it is skipped. An entry that
        // appendToGroup() refuses is left out without failing the whole store.
        bool pointer = kindOf(*entry) == FAttributeValue::kPointer;
        if ((entry->getFlags() & FAttributeValue::kNotStreamed) || pointer)
            continue;
        appendToGroup(*groupTree, String(nameOf(*entry)).narrowText(), *entry);
    }
    // An empty group is not stored. kAttributeShare gives the entry its own reference, as
    // groupTree drops the first one on return.
    if (groupTree->countAttributes() > 0)
        tree.entries().setObject(group ? group : kDefaultGroup, groupTree.get(), kAttributeShare);
    return true;
}

// Copies the entries of a group tree back into a named list.
template<class List, class KeyOf>
bool restoreGroup(FAttributes& tree, List& list, const char8* group, bool onlyMissing, KeyOf keyOf)
{
    FAttributes* groupTree = tree.getAttributes(group ? group : kDefaultGroup);
    if (!groupTree)
        return false;
    // Append is chosen only for a list that starts empty with every entry wanted. In the other
    // cases the options are 0, and the list may already have an entry under the key.
    uint32 options = list.count() == 0 && !onlyMissing ? uint32(kAttributeAppend) : 0u;
    FAttributeEntries& entries = groupTree->entries();
    for (int32 i = 0; i < entries.count(); ++i) {
        FStringIDAttribute* entry = entries.at(i);
        auto key = keyOf(entry->getName());
        // keyOf gives no key for a name that cannot be turned into an id; such entries are passed
        // over and the rest still restored.
        if (!key || (onlyMissing && list.find(*key)))
            continue;
        switch (kindOf(*entry)) {
        case FAttributeValue::kInt:
            list.setInt(*key, entry->getInt(), options);
            break;
        case FAttributeValue::kFloat:
            list.setFloat(*key, entry->getFloat(), options);
            break;
        case FAttributeValue::kText:
            if (entry->isWideString())
                list.setWideString(*key, entry->getString16(), false, options);
            else
                list.setString(*key, entry->getString8(), false, options);
            break;
        default:
            if (CmObject* object = FAttributes::resolveObject(*entry))
                list.setObject(*key, object, kAttributeShare, options);
            break;
        }
    }
    return true;
}

} // namespace

FAttributes::~FAttributes() = default;

tresult FAttributes::queryInterface(const FUID& iid, void** obj)
{
    if (obj && (iid == IAttributeTree::iid || iid == IAttributeTree::iid2)) {
        // The caller receives a counted reference. The cast matters because the raw void pointer
        // must hold the address of the IAttributeTree part; both ids lead to that same part.
        addRef();
        *obj = static_cast<IAttributeTree*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(iid, obj);
}

bool FAttributes::storeAttributes(FAttributes& other)
{
    // The trees end up on one container and no entry is cloned, unlike clone();
    // restoreAttributes() does the same in the other direction.
    other.m_entries.shareContainer(m_entries);
    return true;
}

bool FAttributes::restoreAttributes(FAttributes& other)
{
    m_entries.shareContainer(other.m_entries);
    return true;
}

bool FAttributes::readFromStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    return stream && AttrBinaryDocument(*stream, &context).read(*this);
}

bool FAttributes::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    return stream && AttrBinaryDocument(*stream, nullptr).write(*this);
}

CmObject* FAttributes::clone() const
{
    auto* copy = new FAttributes;
    // A tree that has no container yet is copied as one without a container.
    if (!m_entries.getContainer())
        return copy;
    CmArray* entries = copy->m_entries.makeContainer();
    for (int32 i = 0; i < m_entries.count(); ++i) {
        FStringIDAttribute* entry = m_entries.at(i);
        if (!(entry->getFlags() & FAttributeValue::kNotCopied))
            entries->add(entry->clone());
    }
    return copy;
}

const char8* FAttributes::getAttributeName(int32 index)
{
    FStringIDAttribute* entry = m_entries.at(index);
    return entry ? entry->getName().narrowText() : nullptr;
}

// Looks through an FXmlObject to the object it stands for; the result may be null and carries no
// new reference. objectOf() returns the wrapper itself, which getObjectAttributes() needs.
CmObject* FAttributes::resolveObject(const FAttributeValue& value)
{
    CmObject* object = attributeObject(value);
    if (object && object->isTypeOf("FXmlObject", true))
        return static_cast<FXmlObject*>(object)->getObject();
    return object;
}

CmObject* FAttributes::objectOf(const char8* name) const
{
    FStringIDAttribute* found = entry(name);
    return found ? attributeObject(*found) : nullptr;
}

// Numbers

bool FAttributes::getInt64(const char8* name, int64& value) const
{
    FStringIDAttribute* found = entry(name);
    return found && readInteger(*found, value);
}

bool FAttributes::getBool(const char8* name, bool& value) const
{
    // Goes through the integer reading, so negatives are false and 0.5, cut to 0, is false too.
    int64 number = 0;
    if (!getInt64(name, number))
        return false;
    value = number > 0;
    return true;
}

bool FAttributes::getFloat(const char8* name, double& value) const
{
    FStringIDAttribute* found = entry(name);
    return found && readFloat(*found, value);
}

bool FAttributes::getFloat(const char8* name, float& value) const
{
    double number = 0;
    if (!getFloat(name, number))
        return false;
    value = static_cast<float>(number);
    return true;
}

int64 FAttributes::getInt64Value(const char8* name) const
{
    // A missing entry and a stored 0 look the same here; getInt64() tells them apart.
    int64 value = 0;
    getInt64(name, value);
    return value;
}

double FAttributes::getFloatValue(const char8* name) const
{
    double value = 0;
    getFloat(name, value);
    return value;
}

// Texts

bool FAttributes::setString(const char8* name, const String& value, bool copy)
{
    // With copy off the entry keeps a pointer into value, which must then outlive the entry
    // unchanged.
    if (value.isWideString())
        return setWideString(name, value.wideText(), copy);
    return setCString(name, value.narrowText(), copy);
}

bool FAttributes::setCString(const char8* name, const char8* text, bool copy)
{
    // Null text means removal: the entry goes and the result is false, so false does not mean the
    // tree is unchanged.
    if (!text) {
        removeAttribute(name);
        return false;
    }
    return m_entries.setString(name, text, !copy);
}

bool FAttributes::setWideString(const char8* name, const char16* text, bool copy)
{
    if (!text) {
        removeAttribute(name);
        return false;
    }
    return m_entries.setWideString(name, text, !copy);
}

bool FAttributes::getString(const char8* name, String& value) const
{
    // Only real text entries count. A stored CmString object is refused here, although the getters
    // of FAttributeValue would read it.
    FStringIDAttribute* found = entry(name);
    if (!found || kindOf(*found) != FAttributeValue::kText)
        return false;
    value.assign(textOf(*found));
    return true;
}

const char8* FAttributes::getCString(const char8* name) const
{
    FStringIDAttribute* found = entry(name);
    if (!found || kindOf(*found) != FAttributeValue::kText)
        return nullptr;
    // Points into the entry. A later getWideString() on the same name may convert the text in
    // place and invalidate this pointer.
    return found->getString8();
}

const char16* FAttributes::getWideString(const char8* name) const
{
    FStringIDAttribute* found = entry(name);
    if (!found || kindOf(*found) != FAttributeValue::kText)
        return nullptr;
    return found->getString16();
}

// Binary data

bool FAttributes::setBinary(const char8* name, const void* data, uint32 size, bool copy)
{
    // Without copy, the block only refers to data, so the caller must keep it alive as long as the
    // entry. The new block's first reference passes to the entry through adopt.
    CmObject* block = copy ? static_cast<CmObject*>(new CmBuffer(data, size))
                           : new FAttrBuffer(data, static_cast<int32>(size));
    return setObject(name, block, true);
}

const void* FAttributes::getBinaryData(const char8* name) const
{
    Bytes bytes;
    return bytesOf(objectOf(name), bytes) ? bytes.data : nullptr;
}

uint32 FAttributes::getBinarySize(const char8* name) const
{
    Bytes bytes;
    return bytesOf(objectOf(name), bytes) ? bytes.size : 0;
}

bool FAttributes::getBinary(const char8* name, void* data, uint32 size) const
{
    Bytes bytes;
    // Asking for less than is stored copies the front part: of 16 bytes, size 4 copies the first
    // 4, while size 20 fails with data untouched. A null data fails even for size 0.
    if (!data || !bytesOf(objectOf(name), bytes) || bytes.size < size)
        return false;
    if (size > 0)
        std::memcpy(data, bytes.data, size);
    return true;
}

// Objects

bool FAttributes::setObject(const char8* name, CmObject* object, bool adopt)
{
    return m_entries.setObject(name, object, adopt ? kAttributeAdopt : kAttributePlain);
}

bool FAttributes::setObjectIfAny(const char8* name, CmObject* object, bool adopt)
{
    // Null is success without a change: an entry already under the name stays.
    return !object || setObject(name, object, adopt);
}

CmObject* FAttributes::getObject(const char8* name, const char8* className) const
{
    FStringIDAttribute* found = entry(name);
    // The class is checked on the unwrapped object, and the reference is added only after the
    // check passes, so a null result leaves nothing to release.
    CmObject* object = found ? resolveObject(*found) : nullptr;
    if (!object || (className && !object->isTypeOf(className, true)))
        return nullptr;
    object->addRef();
    return object;
}

FAttributes* FAttributes::getObjectAttributes(const char8* name) const
{
    CmObject* object = objectOf(name);
    if (!object || !object->isTypeOf("FXmlObject", true))
        return nullptr;
    // No reference is added, here or in getAttributes(); the tree lives only as long as its owner
    // keeps it.
    return static_cast<FXmlObject*>(object)->getStoredState();
}

FAttributes* FAttributes::getAttributes(const char8* name) const
{
    CmObject* object = objectOf(name);
    if (!object || !object->isTypeOf("FAttributes", true))
        return nullptr;
    return static_cast<FAttributes*>(object);
}

bool FAttributes::clear()
{
    // Empties the container in place instead of dropping it, so trees that share it through
    // storeAttributes() become empty too.
    if (CmArray* entries = m_entries.getContainer())
        entries->removeAll();
    return true;
}

// Lists

template<class List>
List* FAttributes::listOf(const char8* name) const
{
    return dynamic_cast<List*>(objectOf(name));
}

template<class List, typename... Args>
List* FAttributes::makeList(const char8* name, Args... args)
{
    // The args shape only a new list; an existing one keeps its mode, which is why the append
    // methods that have a mode compare it first. An entry of another type is replaced by the new
    // list. The list is adopted by the entry and returned without an extra reference.
    if (List* list = listOf<List>(name))
        return list;
    auto* list = new List(args...);
    setObject(name, list, true);
    return list;
}

bool FAttributes::appendToIntList(const char8* name, int64 value)
{
    makeList<FIntList>(name)->add(value);
    return true;
}

bool FAttributes::appendToFloatList(const char8* name, double value)
{
    makeList<FFloatList>(name)->add(value);
    return true;
}

bool FAttributes::appendToStringList(const char8* name, const char8* text)
{
    FStringList* list = listOf<FStringList>(name);
    // Checked before makeList(), so a refused text leaves no empty list behind. The text added
    // below is a local conversion, so the list must keep its own copies.
    if (!text || (list && !list->ownsTexts()))
        return false;
    String wide(text);
    if (!wide.toWideString(kCodePageAnsi))
        return false;
    makeList<FStringList>(name, true)->appendText(wide.wideText(), true, false);
    return true;
}

bool FAttributes::appendToStringList(const char8* name, const char16* text, bool copy)
{
    FStringList* list = listOf<FStringList>(name);
    // One list either copies all its texts or borrows them all; a text of the other sort is
    // refused.
    if (!text || (list && list->ownsTexts() != copy))
        return false;
    makeList<FStringList>(name, copy)->appendText(text, copy, false);
    return true;
}

bool FAttributes::appendToObjectList(const char8* name, CmObject* object, bool owning)
{
    FObjectList* list = listOf<FObjectList>(name);
    if (!object || (list && list->isOwning() != owning))
        return false;
    return makeList<FObjectList>(name, owning)->items().add(object);
}

// No reference is added: the list takes over the one the caller holds, as appendObject() relies
// on.
bool FAttributes::addToSubList(const char8* name, FAttributes* tree)
{
    makeList<FSubList>(name)->add(tree);
    return true;
}

FAttributes* FAttributes::getSubList(const char8* name)
{
    FSubList* list = listOf<FSubList>(name);
    // Each call moves on to the next tree and gives null when there is none. The added reference
    // is the caller's to release, as restoreContainer() does through its OPtr.
    FAttributes* tree = list ? list->next() : nullptr;
    if (tree)
        tree->addRef();
    return tree;
}

template<typename T>
bool FAttributes::nextValueFrom(const char8* name, T& value)
{
    using List = std::conditional_t<std::is_same_v<T, double>, FFloatList, FIntList>;
    List* list = listOf<List>(name);
    return list && list->next(value);
}

bool FAttributes::nextFromIntList(const char8* name, int64& value)
{
    return nextValueFrom(name, value);
}

bool FAttributes::nextFromIntList(const char8* name, int32& value)
{
    int64 number = 0;
    if (!nextValueFrom(name, number))
        return false;
    // Only the low 32 bits survive: 4294967297 comes out as 1. The 16-bit overload cuts in the
    // same way, 70000 to 4464.
    value = static_cast<int32>(number);
    return true;
}

bool FAttributes::nextFromIntList(const char8* name, int16& value)
{
    int64 number = 0;
    if (!nextValueFrom(name, number))
        return false;
    value = static_cast<int16>(number);
    return true;
}

bool FAttributes::nextFromFloatList(const char8* name, double& value)
{
    return nextValueFrom(name, value);
}

bool FAttributes::nextFromStringList(const char8* name, String& value)
{
    FStringList* list = listOf<FStringList>(name);
    return list && list->nextString(value);
}

CmObject* FAttributes::nextFromObjectList(const char8* name, const char8* className)
{
    FObjectList* list = listOf<FObjectList>(name);
    CmObject* item = list ? list->next() : nullptr;
    if (item && item->isTypeOf("FXmlObject", true))
        item = static_cast<FXmlObject*>(item)->getObject();
    // An item of the wrong class has still been stepped over, so with className given, null does
    // not prove that the list has ended.
    if (!item || (className && !item->isTypeOf(className, true)))
        return nullptr;
    item->addRef();
    return item;
}

FAttributes* FAttributes::findInObjectList(const char8* name, const char8* className)
{
    FObjectList* list = listOf<FObjectList>(name);
    if (!list)
        return nullptr;
    // Searches from the first item whatever the position was. A match at index 2 sets position 3,
    // so nextFromObjectList() continues with the item after it; a miss rewinds the list.
    for (int32 i = 0; i < list->count(); ++i) {
        CmObject* item = list->items().at(i);
        if (!item->isTypeOf("FXmlObject", true))
            continue;
        auto* stored = static_cast<FXmlObject*>(item);
        if (!className || stored->hasClassName(className)) {
            list->position = i + 1;
            return stored->getStoredState();
        }
    }
    list->position = 0;
    return nullptr;
}

int32 FAttributes::getListCount(const char8* name) const
{
    FAttrList* list = listOf<FAttrList>(name);
    return list ? list->count() : 0;
}

bool FAttributes::rewindList(const char8* name)
{
    FAttrList* list = listOf<FAttrList>(name);
    if (!list)
        return false;
    list->position = 0;
    return true;
}

// Recurses into sub-trees and the trees of sub lists, so a tree must not contain itself. The tests
// are separate rather than chained because one object may need both its own position reset and its
// trees rewound. Items of object lists are not entered.
void FAttributes::rewindAllLists()
{
    for (int32 i = 0; i < m_entries.count(); ++i) {
        CmObject* object = attributeObject(*m_entries.at(i));
        if (auto* list = dynamic_cast<FAttrList*>(object))
            list->position = 0;
        if (auto* trees = dynamic_cast<FSubList*>(object)) {
            for (int32 j = 0; j < trees->count(); ++j)
                trees->at(j)->rewindAllLists();
        }
        if (auto* tree = dynamic_cast<FAttributes*>(object))
            tree->rewindAllLists();
    }
}

// Path lookups

FAttributes* FAttributes::findAttributesByPath(const char8* path)
{
    return AttributePath::findTree(*this, path);
}

bool FAttributes::getValueByPath(const char8* path, VariantValue& value)
{
    return AttributePath::findValue(*this, path, value);
}

// Objects as sub-trees

bool FAttributes::storeObject(const char8* name, CmObject& object)
{
    // Nothing is stored unless the object fills the tree; on failure the new tree is released
    // here, on success its reference passes to the entry.
    auto* tree = new FAttributes;
    if (!object.storeAttributes(*tree)) {
        tree->release();
        return false;
    }
    return setObject(name, tree, true);
}

bool FAttributes::restoreObject(const char8* name, CmObject& object)
{
    FAttributes* tree = getAttributes(name);
    return tree && object.restoreAttributes(*tree);
}

bool FAttributes::appendObject(const char8* name, CmObject& object, bool detach)
{
    auto* tree = new FAttributes;
    // detachObjects() works on what storeAttributes() has put in, so the order is fixed. If either
    // fails, the list under name is neither made nor changed.
    if (!object.storeAttributes(*tree) || (detach && !tree->detachObjects())) {
        tree->release();
        return false;
    }
    return addToSubList(name, tree);
}

bool FAttributes::restoreContainer(const char8* name, CmObject& object)
{
    // Takes the next tree each time, so objects come back in the order appendObject() added them.
    // Three appends need three calls, and another pass needs rewindList().
    OPtr<FAttributes> tree = adoptRef(getSubList(name));
    return tree && object.restoreAttributes(*tree);
}

// Attribute groups

bool FAttributes::storeStringIDAttributes(FStringIDAttributeList& list, const char8* group)
{
    return storeGroup(*this, list, group,
        [](FStringIDAttribute& entry) -> const ConstString& { return entry.getName(); });
}

bool FAttributes::restoreStringIDAttributes(FStringIDAttributeList& list, const char8* group,
    bool onlyMissing)
{
    return restoreGroup(*this, list, group, onlyMissing,
        [](const ConstString& name) { return std::optional<const char8*>(name.narrowText()); });
}

bool FAttributes::storeIntIDAttributes(FIntIDAttributeList& list, const char8* group)
{
    return storeGroup(*this, list, group,
        [](FIntIDAttribute& entry) { return intIdName(entry.getId()); });
}

bool FAttributes::restoreIntIDAttributes(FIntIDAttributeList& list, const char8* group,
    bool onlyMissing)
{
    return restoreGroup(*this, list, group, onlyMissing, [](const String& name) {
        int32 id = 0;
        return intIdOf(name, id) ? std::optional<int32>(id) : std::nullopt;
    });
}

bool FAttributes::detachObjects()
{
    return AttributeDetacher().detach(*this);
}

// IAttributeTree

tresult FAttributes::setValue(const char8* name, VariantValue& value)
{
    // The owner bit is split off first, because the type with it would match none of the cases.
    bool owned = value.type & VariantValue::kOwner;
    switch (value.type & ~VariantValue::kOwner) {
    case VariantValue::kInteger:
        return setInt64(name, value.intValue) ? kResultOk : kResultFalse;
    case VariantValue::kFloat:
        return setFloat(name, value.floatValue) ? kResultOk : kResultFalse;
    case VariantValue::kString8:
        // A null string removes the entry but reports kResultFalse, whereas a null object below
        // removes it with kResultOk.
        return setCString(name, value.string8) ? kResultOk : kResultFalse;
    case VariantValue::kString16:
        return setWideString(name, value.string16) ? kResultOk : kResultFalse;
    case VariantValue::kObject:
        break;
    default:
        return kResultFalse;
    }
    if (OPtr<CmObject> object = cmObjectOf(value.object)) {
        setObject(name, object, owned);
        // The entry now holds the caller's reference. Clearing the bit keeps the variant from
        // releasing it a second time; the pointer stays as a plain borrow.
        if (owned)
            value.type &= static_cast<uint16>(~VariantValue::kOwner);
        return kResultOk;
    }
    if (!value.object) {
        removeAttribute(name);
        return kResultOk;
    }
    // An interface with no CmObject behind it is wrapped. The owner bit is left as it was, so the
    // variant still accounts for its own reference.
    return setObject(name, new CmDelegatingUnknown(value.object), true) ? kResultOk : kResultFalse;
}

tresult FAttributes::appendValue(const char8* name, VariantValue& value)
{
    bool owned = value.type & VariantValue::kOwner;
    bool stored = false;
    switch (value.type & ~VariantValue::kOwner) {
    case VariantValue::kInteger:
        stored = appendToIntList(name, value.intValue);
        break;
    case VariantValue::kFloat:
        stored = appendToFloatList(name, value.floatValue);
        break;
    case VariantValue::kString8:
        stored = appendToStringList(name, value.string8);
        break;
    case VariantValue::kString16:
        stored = appendToStringList(name, value.string16, true);
        break;
    case VariantValue::kObject: {
        OPtr<CmObject> object = cmObjectOf(value.object);
        // Unlike setValue(), an interface without a CmObject is refused rather than wrapped.
        if (!object)
            break;
        // The lists take over a reference: the caller's when the value owns one.
        if (auto* tree = dynamic_cast<FAttributes*>(object.get())) {
            // A borrowed tree needs a reference of its own, since the sub list will take one over.
            if (!owned)
                tree->addRef();
            stored = addToSubList(name, tree);
        } else {
            // The owner bit also sets the list's mode, so owned and borrowed objects cannot be
            // mixed under one name.
            stored = appendToObjectList(name, object, owned);
        }
        // On failure the bit stays and the caller's variant still owns the object.
        if (stored && owned)
            value.type &= static_cast<uint16>(~VariantValue::kOwner);
        break;
    }
    default:
        break;
    }
    return stored ? kResultOk : kResultFalse;
}

tresult FAttributes::setBinaryValue(const char8* name, const void* data, uint32 size, bool copy)
{
    return setBinary(name, data, size, copy) ? kResultOk : kResultFalse;
}

tresult FAttributes::getValue(const char8* name, VariantValue& value)
{
    FStringIDAttribute* found = entry(name);
    if (!found)
        return kResultFalse;
    if (AttributePath::scalarValue(*found, value))
        return kResultOk;
    // Objects go out without kOwner and without a new reference, so they are good only while the
    // entry holds them. nextValue() differs: its objects are owned.
    CmObject* object = resolveObject(*found);
    if (!object)
        return kResultFalse;
    value.clear();
    value.type = VariantValue::kObject;
    value.object = object;
    return kResultOk;
}

tresult FAttributes::nextValue(const char8* name, VariantValue& value)
{
    // The type of list found under name decides the type of the variant. The variant is changed
    // only once an item is there, so at the end of a list it keeps its old content.
    CmObject* object = objectOf(name);
    if (auto* integers = dynamic_cast<FIntList*>(object)) {
        int64 number = 0;
        if (!integers->next(number))
            return kResultFalse;
        value.clear();
        value.type = VariantValue::kInteger;
        value.intValue = number;
        return kResultOk;
    }
    if (auto* floats = dynamic_cast<FFloatList*>(object)) {
        double number = 0;
        if (!floats->next(number))
            return kResultFalse;
        value.clear();
        value.type = VariantValue::kFloat;
        value.floatValue = number;
        return kResultOk;
    }
    if (auto* texts = dynamic_cast<FStringList*>(object)) {
        const char16* text = texts->nextText();
        if (!text)
            return kResultFalse;
        ConstString(text).toVariant(value);
        return kResultOk;
    }
    if (dynamic_cast<FSubList*>(object)) {
        FAttributes* tree = getSubList(name);
        if (!tree)
            return kResultFalse;
        value.clear();
        value.type = VariantValue::kObject | VariantValue::kOwner;
        // getSubList() already added the reference that kOwner passes on. The cast picks one
        // FUnknown base, as the tree reaches FUnknown through both CmObject and IAttributeTree.
        value.object = static_cast<CmObject*>(tree);
        return kResultOk;
    }
    if (!dynamic_cast<FObjectList*>(object))
        return kResultFalse;
    CmObject* item = nextFromObjectList(name, nullptr);
    if (!item)
        return kResultFalse;
    // A string comes out as an owned copy of its text.
    if (item->isTypeOf("CmString", true)) {
        String(*static_cast<CmString*>(item)).passToVariant(value);
        // The variant has its own text by now, so the reference from nextFromObjectList() is no
        // longer needed.
        item->release();
        return kResultOk;
    }
    value.clear();
    value.type = VariantValue::kObject | VariantValue::kOwner;
    value.object = item;
    return kResultOk;
}

tresult FAttributes::rewindValues(const char8* name)
{
    return rewindList(name) ? kResultOk : kResultFalse;
}

tresult FAttributes::rewindAllValues()
{
    // Succeeds even when the tree holds no list.
    rewindAllLists();
    return kResultOk;
}

tresult FAttributes::getBinaryValue(const char8* name, void* data, uint32 size)
{
    return getBinary(name, data, size) ? kResultOk : kResultFalse;
}

} // namespace Quillmark
