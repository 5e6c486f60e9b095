#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/containers/CmIDLinkedList.h"

namespace Quillmark {

class GTree;

// An entry of a GTree: a name or a data object, state flags, a tree-unique ID and an
// ordered list of children, which are the entries themselves linked through their CmIDLink
// links (so an entry is the child of one entry at a time). The child list owns its entries
// (kOwned). The parent is the parent entry, or the tree for the root.
class GTreeEntry : public CmIDLink {
    QM_CMOBJECT_CLASS(GTreeEntry, CmIDLink)
public:
    static constexpr uint16 kEntryOwnsData = 0x1;
    static constexpr uint16 kEntrySorted = 0x2;
    static constexpr uint16 kEntryMarked = 0x4;
    static constexpr uint16 kEntryOpen = 0x8;
    static constexpr uint16 kEntryExpanded = 0x10;
    static constexpr uint16 kEntryEditable = 0x20;
    static constexpr uint16 kEntryAcceptsChildren = 0x40;
    static constexpr uint16 kEntryFetched = 0x100;
    static constexpr uint16 kEntryMayHaveChildren = 0x200;
    static constexpr uint16 kEntryObservesData = 0x400;
    static constexpr uint16 kEntryStoresFetched = 0x800;
    static constexpr uint16 kEntryMoved = 0x1000;
    static constexpr uint16 kEntryRebuilding = 0x2000;
    static constexpr uint16 kNewEntryFlags = 0x260;
    // Children at most re-inserted one by one by sortChildren.
    static constexpr int32 kSortByInsertion = 40;

    // An entry that no tree influences: no data object, no parent, empty name.
    GTreeEntry();
    // An entry of tree below parent (null: the root, whose parent is the tree). Takes the
    // tree's flags, holds the data object as they say and observes it when asked to.
    GTreeEntry(GTree* tree, const char16* name, GTreeEntry* parent, CmObject* data);
    // Shares the child list; ID 0, row cache unknown, no sort key.
    GTreeEntry(const GTreeEntry& other);
    GTreeEntry& operator=(const GTreeEntry&) = delete;
    ~GTreeEntry() override;

    bool isEqual(const CmObject* other) const override;
    // A change of the data object, when the tree follows its data model.
    void notify(CmObject* changed, int32 message) override;
    [[nodiscard]] CmObject* clone() const override { return new GTreeEntry(*this); }
    // Data object, flags, children (unless fetched and not to be stored), name and ID.
    // A data object read back is held by the entry.
    bool writeToStream(CmStreamContext& context) override;
    bool readFromStream(CmStreamContext& context) override;
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;

    uint32 getId() const { return m_id; }
    void setId(uint32 id) { m_id = id; }
    CmObject* getDataObject() const { return m_data; }
    uint16 getFlags() const { return m_flags; }
    bool hasFlag(uint16 flag) const { return (m_flags & flag) != 0; }
    void setFlag(uint16 flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }
    int16 getSortKey() const { return m_sortKey; }
    void setSortKey(int16 key) { m_sortKey = key; }
    // The sort column, -1 without sort key.
    int32 getSortColumn() const;
    // Visible rows below the entry as a viewer counted them; -1 when unknown.
    int32 getRowCache() const { return m_rowCache; }
    void setRowCache(int32 rows) { m_rowCache = rows; }
    // Marks the row cache unknown here and on every ancestor entry; the tree counts a change
    // of its rows.
    void resetRowCaches();

    GTree* getTree() const;
    CmObject* getParent() const { return m_parent; }
    GTreeEntry* getParentEntry() const;
    void setParent(CmObject* parent) { m_parent = parent; }
    // The name; null for an entry with a data object.
    const char16* getName() const;
    // False for an entry with a data object.
    bool setName(const char16* name);
    const String& name() const { return m_name; }

    bool isFolder() const { return hasChildEntries() || hasFlag(kEntryMayHaveChildren); }
    bool isLastChild() const { return nextLink() == nullptr; }
    bool hasChildEntries() const { return m_children && m_children->count() > 0; }
    CmIDLinkedList* children() const { return m_children; }
    GTreeEntry* getFirstChild() const;
    GTreeEntry* getLastChild() const;
    GTreeEntry* getChildAt(int32 index) const;
    GTreeEntry* nextSibling() const { return static_cast<GTreeEntry*>(nextLink()); }
    GTreeEntry* previousSibling() const { return static_cast<GTreeEntry*>(previousLink()); }
    int32 getDepth() const;

    int32 countChildren(bool deep) const;
    int32 countDataObjects(bool deep) const;
    int32 countFolders(bool deep) const;
    bool hasDescendant(const GTreeEntry* entry, bool deep) const;
    bool containsDataObject(const CmObject* object, bool deep) const;
    GTreeEntry* findChildOfObject(const CmObject* object) const;

    // A new child with the next ID of tree; null when it could not be inserted.
    GTreeEntry* addChild(GTree* tree, const char16* name, CmObject* data, int32 index);
    // Takes over the caller's reference to entry: at index, else at its sorted place in a
    // sorted entry, else at the end.
    bool insertChild(GTree* tree, GTreeEntry* entry, int32 index);
    // Unlinks and releases entry; an emptied child list goes.
    bool removeChild(GTreeEntry* entry);
    // After every child that does not compare greater.
    bool insertSorted(GTree* tree, GTreeEntry* entry);
    void resortChild(GTree* tree, GTreeEntry* entry);
    void sortChildren(GTree* tree);
    // Negates the sort key and reverses the children of a sorted entry.
    void reverseOrder();
    // Releases the children and forgets that they were fetched.
    void dropChildren();

private:
    friend class GTree;

    CmIDLinkedList& ensureChildren();
    void releaseChildrenIfEmpty();
    void stopObservingData();
    // Stops observing the data object and drops it, releasing the entry's reference.
    void detachData();
    // Drops the data object held, then takes the flags and holds data read back from
    // storage, observing it when the flags say so.
    void adoptStoredData(OPtr<CmObject> data, uint16 flags);
    // Children fetched from the informer and not stored are fetched again on demand: the
    // entry read back is neither fetched nor expanded.
    void forgetUnstoredFetch();
    bool storesChildren() const
    {
        return hasFlag(kEntryStoresFetched) || !hasFlag(kEntryFetched);
    }
    // Reads the children of a stream entry of version; false to end the entry.
    bool readChildren(CmStreamContext& context, int32 version, bool& complete);
    // Takes over the reference to a child read from a stream and appends it. A stream names an
    // object it gave before by reference, so a crafted one can give one entry as a child twice:
    // a child that has a parent already is released and false answered, as a second list
    // would corrupt both. (The object streams refuse a reference to an object still being
    // read, so an entry never becomes its own descendant.)
    bool adoptReadChild(GTreeEntry* child);

    uint32 m_id = 0;
    CmObject* m_data = nullptr;
    // The entry's reference to m_data, held while it has kEntryOwnsData.
    IPtr<CmObject> m_dataReference;
    IPtr<CmIDLinkedList> m_children;
    CmObject* m_parent = nullptr;
    String m_name;
    int32 m_rowCache = -1;
    uint16 m_flags = kNewEntryFlags;
    int16 m_sortKey = 0;
};

} // namespace Quillmark
