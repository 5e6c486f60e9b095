#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/tree/GTreeEntry.h"

namespace Quillmark {

class CmObjectFilter;
class ITreeInformer;

// A hierarchy of GTreeEntry objects under one root: a plain tree of named entries, or a
// mirror of a data model whose children an informer (ITreeInformer) provides on demand.
// Walks go through GTreeIterator. A tree lives on the main thread; it sends no change
// messages of its own.
class GTree : public CmObject {
    QM_CMOBJECT_CLASS(GTree, CmObject)
public:
    static constexpr uint32 kTreeTakesOverData = 0x1;
    static constexpr uint32 kTreeSharesData = 0x2;
    static constexpr uint32 kTreeSorted = 0x4;
    static constexpr uint32 kTreeFollowsData = 0x8;
    static constexpr uint32 kTreeStoresFetched = 0x10;
    static constexpr uint32 kTreeModified = 0x100;

    // The root gets name and data object; its parent is the tree.
    explicit GTree(const char16* name = nullptr, CmObject* data = nullptr, uint32 flags = 0);
    // Shares the root.
    GTree(const GTree& other);
    GTree& operator=(const GTree&) = delete;
    ~GTree() override;

    [[nodiscard]] CmObject* clone() const override { return new GTree(*this); }
    // The root (unless its children were fetched and are not to be stored) and the flags.
    // Loading sets the ID counter to the largest ID; a tree read without root gets an
    // empty one.
    bool writeToStream(CmStreamContext& context) override;
    bool readFromStream(CmStreamContext& context) override;
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;

    uint32 getFlags() const { return m_flags; }
    void setFlags(uint32 flags) { m_flags = flags; }
    bool isModified() const { return (m_flags & kTreeModified) != 0; }
    void setModified(bool modified);
    int32 getNextId() const { return m_nextId; }
    void setNextId(int32 id) { m_nextId = id; }
    GTreeEntry* getRoot() const { return m_root; }
    ITreeInformer* getInformer() const { return m_informer; }
    // The informer sets and clears its own link; the tree holds no reference.
    void setInformer(ITreeInformer* informer) { m_informer = informer; }

    // The informer's title of the data object, else the entry's name.
    const char16* getTitle(GTreeEntry* entry) const;
    // Whether entry has children (folders), asking the informer before building any.
    virtual bool hasChildren(GTreeEntry* entry, bool foldersOnly);
    // Builds the children of a data-model entry from the informer.
    bool fetchChildren(GTreeEntry* entry);
    void fetchAll();
    // Expanding fetches the children first and fails without any.
    bool setExpanded(GTreeEntry* entry, bool expand);
    bool expandAll(bool expand);
    bool setOpen(GTreeEntry* entry, bool open);
    // Builds the children of entry anew.
    bool refreshEntry(GTreeEntry* entry);

    GTreeEntry* addChild(GTreeEntry* parent, CmObject* data, const char16* name, int32 index);
    GTreeEntry* addChild(GTreeEntry* parent, const char16* name, int32 index);
    bool addObjects(GTreeEntry* parent, CmContainer& objects);
    bool insertChild(GTreeEntry* parent, GTreeEntry* entry, int32 index);
    bool removeEntry(GTreeEntry* entry);
    bool removeEntries(CmContainer& entries);
    bool removeObject(CmObject* object);
    bool removeEntryOfObject(CmObject* object);
    // Empties the root.
    void clear();
    bool moveEntry(GTreeEntry* entry, GTreeEntry* target);
    bool moveEntries(CmContainer& entries, GTreeEntry* target);
    // A new root with data (or none); the ID counter starts again.
    GTreeEntry* resetRoot(CmObject* data);
    // Takes other's root, ID counter and flags, leaving other without root.
    void takeOver(GTree& other);

    bool canRemove(GTreeEntry* entry, bool deep);
    bool canCopy(GTreeEntry* entry, GTreeEntry* target);
    bool canMove(GTreeEntry* entry, GTreeEntry* target);
    bool canAccept(GTreeEntry* target, CmObject* object);

    // Sibling order: informer, folders last, editable last, then names; the parent's sort
    // key says the direction.
    int32 compareEntries(GTreeEntry* first, GTreeEntry* second) const;
    void sortAll();

    GTreeEntry* findEntry(const CmObject* object);
    GTreeEntry* findEntryOfObject(const CmObject* object);
    GTreeEntry* findParentOfObject(const CmObject* object);
    GTreeEntry* findEntryById(uint32 id);
    bool containsObject(const CmObject* object);
    bool collectEntries(CmObjectFilter& query, CmContainer& entries);
    bool collectSelectedEntries(CmContainer& entries);
    // Positions and counts in a walk from the root with iteration flags.
    int32 indexOfEntry(const GTreeEntry* entry, int32 flags);
    int32 countEntries(int32 flags);
    GTreeEntry* entryAtIndex(int32 index, int32 flags);
    CmObject* objectAtIndex(int32 index, int32 flags);
    int32 indexOfObject(const CmObject* object, int32 flags);

    // The titles from the root (or below top) down to entry, joined by separator.
    bool getPath(GTreeEntry* entry, String& path, char16 separator, GTreeEntry* top) const;
    GTreeEntry* findEntryByPath(const char16* path, char16 separator, GTreeEntry* start,
        bool noFetch);

    void invalidateRowCaches();
    // Counts the changes of the rows (an entry added, removed, moved, sorted, expanded or
    // collapsed, the row caches reset), so that a viewer can tell that its row table is stale.
    uint32 getRowGeneration() const { return m_rowGeneration; }
    void rowsChanged() { ++m_rowGeneration; }
    void dropFetchedChildren();
    // Numbers the entries below the root anew, level by level, depth first.
    bool renumberIds(bool keep);

protected:
    friend class GTreeEntry;

    // Takes over the caller's reference to root and makes this tree its parent.
    void setRoot(GTreeEntry* root);
    // Moves entry (held by the caller) from its parent into target, or back.
    bool moveHeldEntry(GTreeEntry* entry, GTreeEntry* parent, GTreeEntry* target);

    uint32 m_flags;
    int32 m_nextId = 0;
    uint32 m_rowGeneration = 0;
    IPtr<GTreeEntry> m_root;
    ITreeInformer* m_informer = nullptr;

private:
    bool storesRoot() const;
    void updateNextId();
    void renumberChildren(GTreeEntry* parent, bool keep);
    GTreeEntry* findFirst(int32 flags, bool (*test)(GTreeEntry*, const void*), const void* what);
};

} // namespace Quillmark
