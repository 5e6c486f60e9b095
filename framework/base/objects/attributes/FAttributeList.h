#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/containers/CmOrderedArray.h"
#include "base/objects/attributes/FIntIDAttribute.h"
#include "base/objects/attributes/FStringIDAttribute.h"

#include <new>
#include <type_traits>

namespace Quillmark {

// Options of the list setters. The three marks are stored in a new entry as its persistent
// value marks and kept by every later change of the value.
enum AttributeOption : uint32 {
    kAttributeNotStreamed = 0x1,
    kAttributeNotCopied = 0x2,
    // Adds a new entry without looking for one of the name; several entries may then carry
    // one name.
    kAttributeAppend = 0x4,
    kAttributeFullCopy = 0x8,
};

// How an object entry holds its object.
enum AttributeObjectMode : int32 {
    // No reference counting: the caller keeps the object alive.
    kAttributePlain = 0,
    // The entry takes over the caller's reference.
    kAttributeAdopt = 1,
    // The entry adds a reference of its own.
    kAttributeShare = 2,
};

// The persistent value marks for the options of a new entry.
uint16 attributeMarks(uint32 options);
// The value flags for an object mode.
uint16 attributeObjectFlags(int32 mode);
// The CmObject an entry holds: its object, or the CmObject behind its interface. Null for
// other kinds, and for an interface that is no CmObject of this module.
CmObject* attributeObject(const FAttributeValue& value);
// Gives value the object in the mode of flags. Setting the object already held only
// settles the reference the caller passed: an adopted duplicate is dropped, and a value
// that held it plainly takes the reference it is now given.
void assignAttributeObject(FAttributeValue& value, CmObject* object, uint16 flags);

// A temporary key for lookups, made on the stack without copying the name.
inline FStringIDAttribute attributeProbe(const char8* name)
{
    return FStringIDAttribute(FStringIDAttribute::kProbe, ConstString(name));
}
inline FIntIDAttribute attributeProbe(int32 id)
{
    return FIntIDAttribute(id);
}

// A list of named values over a container of attributes that it creates on the first set
// (capacity 0, growth delta 10, owning its entries). Over a CmOrderedArray the entries stay
// sorted by key and lookups search binary; over a CmArray they stay in insertion order and
// lookups compare one by one. Lists that share a container see each other's changes.
//
// Setters replace the value of the first entry of the key, unless kAttributeAppend is given;
// a new entry gets the persistent marks of the options. Nothing here is locked: a list
// belongs to the thread of its owner.
template<class Attribute, class Key, class Container>
class FAttributeList {
public:
    FAttributeList() = default;
    FAttributeList(const FAttributeList&) = delete;
    FAttributeList& operator=(const FAttributeList&) = delete;

    // Null until the first set.
    Container* getContainer() const { return m_container; }
    // The container, made when there is none.
    Container* makeContainer()
    {
        if (m_container)
            return m_container;
        m_container = adoptRef(new (std::nothrow) Container(0, 10));
        if (m_container)
            m_container->setOwnership(CmContainer::kOwned);
        return m_container;
    }
    // Makes this list use the container of other (made when other has none); both see the
    // same entries from then on.
    void shareContainer(FAttributeList& other) { m_container = other.makeContainer(); }
    // Drops this list's reference to its container; it starts anew on the next set.
    void releaseContainer() { m_container = nullptr; }

    int32 count() const { return m_container ? m_container->count() : 0; }
    Attribute* at(int32 index) const
    {
        return m_container ? static_cast<Attribute*>(m_container->at(index)) : nullptr;
    }

    // The first entry of key, or null.
    Attribute* find(Key key) const { return at(indexOf(key)); }
    // The index of the first entry of key (the lowest, in the sorted form), or -1.
    int32 indexOf(Key key) const
    {
        if (!m_container)
            return -1;
        auto probe = attributeProbe(key);
        if constexpr (std::is_same_v<Container, CmOrderedArray>)
            return m_container->search(&probe);
        else
            return m_container->indexOfEqual(&probe);
    }
    bool remove(Key key)
    {
        int32 index = indexOf(key);
        return index >= 0 && m_container->removeAt(index);
    }

    bool setInt(Key key, int64 value, uint32 options = 0)
    {
        return set(key, options, [value](Attribute& entry) { entry.setInt(value); });
    }
    bool setFloat(Key key, double value, uint32 options = 0)
    {
        return set(key, options, [value](Attribute& entry) { entry.setFloat(value); });
    }
    // keepPointer stores the caller's text, which must outlive the entry, instead of a copy.
    bool setString(Key key, const char8* text, bool keepPointer, uint32 options = 0)
    {
        return set(key, options, [=](Attribute& entry) { entry.setString8(text, keepPointer); });
    }
    bool setWideString(Key key, const char16* text, bool keepPointer, uint32 options = 0)
    {
        return set(key, options, [=](Attribute& entry) { entry.setString16(text, keepPointer); });
    }
    // Keeps the buffer of text as the entry's owned text; text is left empty.
    bool takeString(Key key, String& text, uint32 options = 0)
    {
        return set(key, options, [&text](Attribute& entry) { entry.takeString(text); });
    }
    // A null object removes the entry of key (unless kAttributeAppend) and adds none.
    bool setObject(Key key, CmObject* object, int32 mode, uint32 options = 0)
    {
        uint16 flags = attributeObjectFlags(mode);
        return setOrRemove(key, object, options,
            [=](Attribute& entry) { assignAttributeObject(entry, object, flags); });
    }
    bool setInterface(Key key, FUnknown* object, int32 mode, uint32 options = 0)
    {
        uint16 flags = attributeObjectFlags(mode);
        return setOrRemove(key, object, options,
            [=](Attribute& entry) { entry.setInterface(object, flags); });
    }
    // A new pointer entry is never streamed.
    bool setPointer(Key key, void* pointer, uint32 options = 0)
    {
        return set(key, options | kAttributeNotStreamed,
            [pointer](Attribute& entry) { entry.setPointer(pointer); });
    }

    // The entry's value as an integer (text read as a number); false when key is missing.
    bool getInt(Key key, int64& value) const
    {
        Attribute* entry = find(key);
        if (!entry)
            return false;
        value = entry->getInt();
        return true;
    }
    // The entry's object, or the CmObject behind its interface, when it passes the type test
    // for className (null: any class). No reference is added.
    CmObject* getObject(Key key, const char8* className = nullptr) const
    {
        Attribute* entry = find(key);
        CmObject* object = entry ? attributeObject(*entry) : nullptr;
        if (object && className && !object->isTypeOf(className, true))
            return nullptr;
        return object;
    }

    // Adds a copy of each entry of other that lacks kNotCopied, in order (an entry that
    // cannot be made is left out). Used by the copies of the lists' owners.
    void copyEntriesFrom(const FAttributeList& other)
    {
        for (int32 i = 0; i < other.count(); ++i) {
            Attribute* entry = other.at(i);
            if (entry->getFlags() & FAttributeValue::kNotCopied)
                continue;
            Container* container = makeContainer();
            auto* copy = container ? new (std::nothrow) Attribute(*entry) : nullptr;
            if (copy && !container->add(copy))
                copy->release();
        }
    }

    // Adds a new entry of key at the end (or in key order), with the marks of options.
    Attribute* addEntry(Key key, uint32 options)
    {
        Container* container = makeContainer();
        OPtr<Attribute> entry = container ? makeEntry(key) : nullptr;
        if (!entry)
            return nullptr;
        entry->setPersistentMarks(attributeMarks(options));
        if (!container->add(entry))
            return nullptr;
        // The container holds the reference from here on.
        return entry.take();
    }

private:
    // A named entry keeps its name in its own block.
    static OPtr<Attribute> makeEntry(Key key)
    {
        if constexpr (std::is_same_v<Attribute, FStringIDAttribute>)
            return FStringIDAttribute::make(key);
        else
            return adoptRef(new (std::nothrow) Attribute(key));
    }

    template<class SetValue>
    bool set(Key key, uint32 options, SetValue setValue)
    {
        Attribute* entry = (options & kAttributeAppend) ? nullptr : find(key);
        if (!entry)
            entry = addEntry(key, options);
        if (!entry)
            return false;
        setValue(*entry);
        return true;
    }

    template<class SetValue>
    bool setOrRemove(Key key, const void* object, uint32 options, SetValue setValue)
    {
        if (!makeContainer())
            return false;
        if (!object) {
            if (!(options & kAttributeAppend))
                remove(key);
            return true;
        }
        return set(key, options, setValue);
    }

    IPtr<Container> m_container;
};

// The list of messages and views: sorted by name.
using FStringIDAttributeList = FAttributeList<FStringIDAttribute, const char8*, CmOrderedArray>;
// The entries of an attribute tree: in insertion order.
using FAttributeEntries = FAttributeList<FStringIDAttribute, const char8*, CmArray>;
// Values keyed by a 32-bit id, sorted by id.
using FIntIDAttributeList = FAttributeList<FIntIDAttribute, int32, CmOrderedArray>;

} // namespace Quillmark
