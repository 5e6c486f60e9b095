#pragma once

#include "base/objects/object/CmObject.h"
#include "base/objects/attributes/FAttributeList.h"
#include "base/objects/attributes/IAttributeTree.h"

namespace Quillmark {

class FAttrList;
class String;

// The attribute tree: the framework's container of persistent state, named values in
// insertion order. An object saves itself by filling a tree (storeAttributes) and loads
// itself from one (restoreAttributes); trees nest through sub-trees, lists of sub-trees
// and stored objects, and are written as XML.
//
// Names are 8-bit text compared case-sensitively; lookups take the first entry of a name
// (trees read from files may hold several). Setters replace that entry in place or append
// a new one. A value is an int64, a double, a text (8-bit or UTF-16, owned or borrowed),
// an object (plain, shared or adopted) or an interface; lists, binary blocks, sub-trees
// and stored objects are object values the tree knows by their class.
//
// Getters never create entries; they answer false or null, leaving their out value
// untouched, when the name is missing or of another kind. Objects handed out carry a
// reference for the caller unless said otherwise. A tree has no lock and sends no change
// notices.
class FAttributes : public CmObject, public IAttributeTree {
    QM_CMOBJECT_CLASS(FAttributes, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    FAttributes() = default;
    ~FAttributes() override;
    FAttributes(const FAttributes&) = delete;
    FAttributes& operator=(const FAttributes&) = delete;

    // Answers IAttributeTree under both of its ids.
    tresult queryInterface(const FUID& iid, void** obj) override;

    // Makes other use this tree's entries (created when there are none): changes through
    // either tree are seen by both. True.
    bool storeAttributes(FAttributes& other) override;
    // Makes this tree use other's entries. True.
    bool restoreAttributes(FAttributes& other) override;
    // A new tree with copies of the entries, except those marked not to be copied.
    [[nodiscard]] CmObject* clone() const override;
    // The binary form inside object streams. Reading appends the entries read; it stops
    // at the first error, keeping the entries read before it.
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;

    // The entries themselves, for code that finds or makes a named value directly.
    FAttributeEntries& entries() { return m_entries; }
    int32 countAttributes() override { return m_entries.count(); }
    const char8* getAttributeName(int32 index) override;

    // Numbers. An int64 converts to the asked width by its low bits, a double truncated
    // toward zero, a text by the first decimal number in it.
    bool getInt64(const char8* name, int64& value) const;
    bool getInt8(const char8* name, int8& value) const { return getInteger(name, value); }
    bool getUInt8(const char8* name, uint8& value) const { return getInteger(name, value); }
    bool getInt16(const char8* name, int16& value) const { return getInteger(name, value); }
    bool getUInt16(const char8* name, uint16& value) const { return getInteger(name, value); }
    bool getInt32(const char8* name, int32& value) const { return getInteger(name, value); }
    bool getUInt32(const char8* name, uint32& value) const { return getInteger(name, value); }
    bool getLong(const char8* name, int32& value) const { return getInt32(name, value); }
    bool getULong(const char8* name, uint32& value) const { return getUInt32(name, value); }
    // Above 0.
    bool getBool(const char8* name, bool& value) const;
    // A text is read with a decimal comma taken as a point.
    bool getFloat(const char8* name, double& value) const;
    bool getFloat(const char8* name, float& value) const;
    // 0 when missing or not convertible.
    int64 getInt64Value(const char8* name) const;
    double getFloatValue(const char8* name) const;

    bool setInt64(const char8* name, int64 value) { return m_entries.setInt(name, value); }
    bool setFloat(const char8* name, double value) { return m_entries.setFloat(name, value); }

    // Texts. With copy false the tree borrows the caller's text, which must stay alive
    // while the tree holds it. A null text removes the name and answers false.
    bool setString(const char8* name, const String& value, bool copy);
    bool setCString(const char8* name, const char8* text, bool copy = true);
    bool setWideString(const char8* name, const char16* text, bool copy = true);
    bool setWString(const char8* name, const char16* text, bool copy = true)
    {
        return setWideString(name, text, copy);
    }
    // The text in its stored width; false unless the name holds text.
    bool getString(const char8* name, String& value) const;
    // The text in the asked width; a text of the other width is converted in place.
    const char8* getCString(const char8* name) const;
    const char16* getWideString(const char8* name) const;
    const char16* getWString(const char8* name) const { return getWideString(name); }

    // Binary data: a copy of the bytes, or with copy false a borrowed block that the
    // caller keeps alive. Replaces the name. True.
    bool setBinary(const char8* name, const void* data, uint32 size, bool copy);
    // The bytes and size of a binary value; null and 0 for anything else.
    const void* getBinaryData(const char8* name) const;
    uint32 getBinarySize(const char8* name) const;
    // Copies exactly size bytes when the value holds at least that many.
    bool getBinary(const char8* name, void* data, uint32 size) const;

    // Objects. adopt takes over the caller's reference; otherwise the object is held
    // plainly and the caller keeps it alive. A null object removes the name (setObject) or
    // changes nothing (setObjectIfAny). True.
    bool setObject(const char8* name, CmObject* object, bool adopt);
    bool setObjectIfAny(const char8* name, CmObject* object, bool adopt);
    // The object of the name (a stored object is made from its stored state), when it
    // passes the type test for className (null: any class).
    [[nodiscard]] CmObject* getObject(const char8* name, const char8* className) const;
    // The stored state of a stored object; no reference added.
    FAttributes* getObjectAttributes(const char8* name) const;
    // The sub-tree of the name; no reference added.
    FAttributes* getAttributes(const char8* name) const;
    bool removeAttribute(const char8* name) { return m_entries.remove(name); }
    bool hasAttribute(const char8* name) const { return m_entries.indexOf(name) >= 0; }
    // Removes every entry. True.
    bool clear();

    // Lists. An append replaces an entry of another kind by a new list. The next-item
    // operations take the item at the list's read position and advance it; at the end
    // they fail once and set it back to the first item.
    bool appendToIntList(const char8* name, int64 value);
    bool appendToFloatList(const char8* name, double value);
    // Appends a UTF-16 copy of 8-bit text in the ANSI code page; false for a null text or
    // when the list of the name borrows its texts.
    bool appendToStringList(const char8* name, const char8* text);
    // A new list owns its texts when copy is set; false for a null text or a list of the
    // other mode.
    bool appendToStringList(const char8* name, const char16* text, bool copy);
    // An owning list takes over the caller's reference. False when the list of the name
    // has the other ownership, or for a null object.
    bool appendToObjectList(const char8* name, CmObject* object, bool owning);
    // Takes over the caller's reference to tree. True.
    bool addToSubList(const char8* name, FAttributes* tree);
    [[nodiscard]] FAttributes* getSubList(const char8* name);
    bool nextFromIntList(const char8* name, int64& value);
    bool nextFromIntList(const char8* name, int32& value);
    bool nextFromIntList(const char8* name, int16& value);
    bool nextFromFloatList(const char8* name, double& value);
    bool nextFromStringList(const char8* name, String& value);
    // The next object (a stored object made from its stored state). An object failing the
    // type test for className gives null, the position still advancing.
    [[nodiscard]] CmObject* nextFromObjectList(const char8* name, const char8* className);
    // The stored state of the first stored object of the class (null: any) in the list,
    // searched from its start; the position stays after it. No reference added.
    FAttributes* findInObjectList(const char8* name, const char8* className);
    int32 getListCount(const char8* name) const;
    bool rewindList(const char8* name);
    // Rewinds every list of the tree and of its sub-trees.
    void rewindAllLists();

    // Objects as sub-trees. storeObject sets the object's stored state under the name;
    // appendObject appends it to the sub-tree list of the name (detached from live objects
    // when asked); restoreObject and restoreContainer give the object its state back.
    bool storeObject(const char8* name, CmObject& object);
    bool restoreObject(const char8* name, CmObject& object);
    bool appendObject(const char8* name, CmObject& object, bool detach);
    bool restoreContainer(const char8* name, CmObject& object);

    // Attribute groups: copies the entries of a named attribute list into a sub-tree under
    // group (null: "Additional Attributes"), leaving out entries not to be streamed and
    // raw pointers; and back, with onlyMissing keeping the names the list already holds.
    bool storeStringIDAttributes(FStringIDAttributeList& list, const char8* group);
    bool restoreStringIDAttributes(FStringIDAttributeList& list, const char8* group,
        bool onlyMissing);
    bool storeIntIDAttributes(FIntIDAttributeList& list, const char8* group);
    bool restoreIntIDAttributes(FIntIDAttributeList& list, const char8* group, bool onlyMissing);

    // Paths of entry names joined by "|", searched through sub-trees, stored objects and
    // the trees of lists (see AttributePath): the sub-tree reached (no reference added),
    // and the number or text reached (text borrowed from the tree).
    FAttributes* findAttributesByPath(const char8* path);
    bool getValueByPath(const char8* path, VariantValue& value);

    // Turns every live object in the tree into its stored form, and borrowed texts and
    // bytes into owned copies, so that the tree outlives what filled it. False when an
    // object refuses to store itself.
    bool detachObjects();

    // IAttributeTree.
    tresult setValue(const char8* name, VariantValue& value) override;
    tresult appendValue(const char8* name, VariantValue& value) override;
    tresult setBinaryValue(const char8* name, const void* data, uint32 size, bool copy) override;
    tresult getValue(const char8* name, VariantValue& value) override;
    tresult nextValue(const char8* name, VariantValue& value) override;
    int32 countValues(const char8* name) override { return getListCount(name); }
    tresult rewindValues(const char8* name) override;
    tresult rewindAllValues() override;
    tresult getBinaryValue(const char8* name, void* data, uint32 size) override;
    uint32 getBinaryValueSize(const char8* name) override { return getBinarySize(name); }

    // The object an entry stands for: its object or the CmObject behind its interface, a
    // stored object replaced by the object made from it. No reference added.
    static CmObject* resolveObject(const FAttributeValue& value);

private:
    FStringIDAttribute* entry(const char8* name) const
    {
        return name ? m_entries.find(name) : nullptr;
    }
    // The object of the name (not resolved), or null.
    CmObject* objectOf(const char8* name) const;
    // The low bits of the number.
    template<typename T>
    bool getInteger(const char8* name, T& value) const
    {
        int64 number = 0;
        if (!getInt64(name, number))
            return false;
        value = static_cast<T>(number);
        return true;
    }
    template<class List>
    List* listOf(const char8* name) const;
    // The list of the name, a new one (made from args) replacing any other entry.
    template<class List, typename... Args>
    List* makeList(const char8* name, Args... args);
    template<typename T>
    bool nextValueFrom(const char8* name, T& value);

    FAttributeEntries m_entries;
};

} // namespace Quillmark
